#include "progression/tokens/ColliderSizeSetter.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "support/EngineFixture.hpp"

namespace {

class ColliderSizeSetterTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Eng().AddSystem<engine::PhysicsWorld2D>();
    engine::Random::InitState(7);
    object_ = &engine::GameObject::Create("Token");
    collider_ = &object_->AddComponent<engine::CircleCollider2D>(kRadius);
    setter_ = &object_->AddComponent<ColliderSizeSetter>();
  }
  void TearDown() override {
    engine::Random::Reset();
    EngineFixture::TearDown();
  }

  // Runs frames for `seconds` and counts the radius changes seen.
  int ChangesOver(double seconds) {
    int changes = 0;
    float last = collider_->Radius();
    const double end = engine::Time::GameTime() + seconds;
    while (engine::Time::GameTime() < end) {
      Frames(1);
      if (collider_->Radius() != last) {
        ++changes;
        last = collider_->Radius();
        EXPECT_GE(last, kRadius * ColliderSizeSetter::kMinFactor - 1e-6f);
        EXPECT_LE(last, kRadius * ColliderSizeSetter::kMaxFactor + 1e-6f);
      }
    }
    return changes;
  }

  static constexpr float kRadius = 0.5f;
  engine::GameObject* object_ = nullptr;
  engine::CircleCollider2D* collider_ = nullptr;
  ColliderSizeSetter* setter_ = nullptr;
};

TEST_F(ColliderSizeSetterTest, HoldsTheAuthoredRadiusForAtLeastFourSeconds) {
  Frames(1);
  EXPECT_FLOAT_EQ(setter_->colliderSize, kRadius);
  EXPECT_EQ(ChangesOver(3.9), 0);
  EXPECT_FLOAT_EQ(collider_->Radius(), kRadius);
}

TEST_F(ColliderSizeSetterTest, JittersAroundTheAuthoredRadiusEveryFourToSevenSeconds) {
  Frames(1);
  // 70 s hold between 10 and 17 waits; the factor never compounds (checked per change).
  const int changes = ChangesOver(70.0);
  EXPECT_GE(changes, 9);
  EXPECT_LE(changes, 17);
}

TEST_F(ColliderSizeSetterTest, StandsStillWhileGameTimeIsStopped) {
  Frames(1);
  engine::Time::SetTimeScale(0.0f);
  const double realEnd = engine::Time::RealTime() + 20.0;
  while (engine::Time::RealTime() < realEnd) Frames(10);
  EXPECT_FLOAT_EQ(collider_->Radius(), kRadius);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(ColliderSizeSetterTest, StartsAgainWhenAPooledObjectComesBack) {
  Frames(1);
  object_->SetActive(false);
  Frames(1);
  object_->SetActive(true);
  EXPECT_EQ(ChangesOver(3.9), 0) << "a fresh wait after re-activation";
  EXPECT_GE(ChangesOver(3.2), 1);
}

}  // namespace
