#include <gtest/gtest.h>

#include "combat/CanonController.hpp"
#include "combat/RayCastManager.hpp"
#include "combat/TimeScaleController.hpp"
#include "game/combat/CombatTestFixture.hpp"
#include "scenes/CombatScene.hpp"

namespace {

using combat_testing::CombatTest;
using engine::TouchPhase;

class CombatFlowTest : public CombatTest {};

// The cannon side as the game scene builds it: the cannon comes into play at the start, follows
// the finger, fires up the field at the interval of the FireRate power, its bullets hit what they
// meet, and a pause request holds everything.
TEST_F(CombatFlowTest, TheBuiltCannonFollowsTheFingerAndShootsWhatIsAboveIt) {
  BuildScene(100.0f);
  engine::GameObject& canon = CombatScene::BuildWorld();
  auto& above = MakeTarget({1.0f, 0.0f});
  auto& aside = MakeTarget({-3.0f, 0.0f});
  Frames(1);
  EXPECT_FALSE(canon.ActiveSelf());
  StartGame();

  // Drag the cannon one unit to the right, under the first target.
  const float y = CombatTemplates::kCanonHeight + 1.0f;
  Touch(TouchPhase::Began, Screen({0.0f, y}));
  Touch(TouchPhase::Moved, Screen({1.0f, y}));
  Touch(TouchPhase::Ended, Screen({1.0f, y}));
  EXPECT_NEAR(canon.transform().Position().x, 1.0f, 1e-4f);

  Seconds(1.3);
  ASSERT_EQ(above.hits.size(), 1u);
  EXPECT_NEAR(above.hits[0], 10.0f, 1e-4f);
  EXPECT_TRUE(aside.hits.empty());
  if (combat_testing::kPooling) {
    EXPECT_EQ(pool_->IdleCount(PoolType::StandardBullet),
              static_cast<std::size_t>(CombatTemplates::kStandardPoolSize))
        << "the bullet is back in its pool";
  }

  // A pause request holds the next volley until it is released.
  ActionManager::ChangeTimeScaleStatus.Invoke(true);
  Seconds(3.0);
  EXPECT_EQ(above.hits.size(), 1u);
  ActionManager::ChangeTimeScaleStatus.Invoke(false);
  Seconds(1.0);
  EXPECT_EQ(above.hits.size(), 2u);

  GameManager::Instance()->GameFail.Invoke();
  Seconds(3.0);
  EXPECT_EQ(above.hits.size(), 2u);
}

TEST_F(CombatFlowTest, BulletsPassTokensAndEachOtherWhenTheSceneSetsItsLayers) {
  BuildScene(100.0f);
  CombatScene::BuildWorld();
  EXPECT_FALSE(
      physics_->GetLayerCollision(CombatTemplates::kBulletLayer, CombatTemplates::kBulletLayer));
  EXPECT_FALSE(
      physics_->GetLayerCollision(CombatTemplates::kBulletLayer, CombatTemplates::kCanonLayer));
  EXPECT_TRUE(physics_->GetLayerCollision(CombatTemplates::kBulletLayer, 0));
}

}  // namespace
