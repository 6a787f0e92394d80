#include "engine/render/TrailRenderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/DrawList.hpp"

namespace engine {
namespace {

class TrailTest : public testing::Test {
 protected:
  TrailTest() {
    GameObject& object = GameObject::Create("Bullet");
    trail_ = &object.AddComponent<TrailRenderer>();
    trail_->SetTime(0.5f);
    trail_->SetMinVertexDistance(0.1f);
  }

  // Moves the object by `step` each frame for `frames` frames of 1/60 s.
  void Move(glm::vec3 step, int frames) {
    for (int i = 0; i < frames; ++i) {
      trail_->transform().Translate(step, true);
      engine_.RunFrames(1);
    }
  }

  Engine engine_;
  TrailRenderer* trail_ = nullptr;
};

TEST_F(TrailTest, RecordsPointsAsTheObjectMovesFarEnough) {
  Move({0.2f, 0, 0}, 10);
  EXPECT_EQ(trail_->PositionCount(), 10u);
  EXPECT_NEAR(trail_->GetPosition(9).x, 2.0f, 1e-4f);
  Move({0.01f, 0, 0}, 5);  // 0.05 in total: below the minimum distance
  EXPECT_EQ(trail_->PositionCount(), 10u);
}

TEST_F(TrailTest, PointsOlderThanTheTrailTimeAreDropped) {
  trail_->SetTime(0.51f);  // points are 1/60 s apart: keep clear of exact ties
  Move({0.2f, 0, 0}, 10);  // points at 1/60 .. 10/60 s
  Move({0, 0, 0}, 22);     // now 32/60 s: only the first point is over 0.51 s old
  EXPECT_EQ(trail_->PositionCount(), 9u);
  Move({0, 0, 0}, 20);
  // The trail has shrunk onto the object: one point where it stands.
  ASSERT_EQ(trail_->PositionCount(), 1u);
  EXPECT_NEAR(trail_->GetPosition(0).x, 2.0f, 1e-4f);
}

// A trail that keeps moving drops its oldest points while adding new ones for many lengths: at
// every frame it holds the points of the last half second, oldest first, one per step.
TEST_F(TrailTest, AMovingTrailKeepsItsRecentPointsInOrderOverManyLengths) {
  trail_->SetTime(0.51f);
  for (int frame = 1; frame <= 200; ++frame) {
    Move({0.2f, 0, 0}, 1);
    const std::size_t expected = static_cast<std::size_t>(std::min(frame, 31));
    ASSERT_EQ(trail_->PositionCount(), expected) << "frame " << frame;
    for (std::size_t i = 0; i < expected; ++i) {
      const float x = 0.2f * static_cast<float>(frame - static_cast<int>(expected - 1 - i));
      ASSERT_NEAR(trail_->GetPosition(i).x, x, 1e-3f) << "frame " << frame << " point " << i;
    }
  }
}

TEST_F(TrailTest, PausedGameTimeHoldsTheTrail) {
  Move({0.2f, 0, 0}, 10);
  Time::SetTimeScale(0.0f);
  Move({0, 0, 0}, 120);
  EXPECT_EQ(trail_->PositionCount(), 10u);
  Time::SetTimeScale(1.0f);
}

TEST_F(TrailTest, ClearEmptiesThePointsAndDrawsNothing) {
  Move({0.2f, 0, 0}, 10);
  ASSERT_GT(trail_->PositionCount(), 0u);
  trail_->Clear();
  EXPECT_EQ(trail_->PositionCount(), 0u);
  DrawList list;
  trail_->Draw(list, RenderView{});
  EXPECT_TRUE(list.Empty());
  // After a clear the trail starts afresh from where the object now is.
  trail_->transform().SetPosition({50, 0, 0});
  engine_.RunFrames(1);
  ASSERT_EQ(trail_->PositionCount(), 1u);
  EXPECT_EQ(trail_->GetPosition(0), glm::vec3(50, 0, 0));
}

TEST_F(TrailTest, WidthAndColourFollowTheAgeFromHeadToTail) {
  trail_->SetWidth(1.0f, 0.0f);
  trail_->SetColors(Color::kRed, {0, 0, 1, 0});
  Move({1.0f, 0, 0}, 45);  // only the last 0.5 s of points remain
  DrawList list;
  list.Begin(Letterbox::Fit({100, 100}, {100, 100}));
  trail_->Draw(list, RenderView{});
  list.Finish();
  ASSERT_GE(list.VertexCount(), 4u);
  // Two vertices per point, oldest first; the head (the object) comes last.
  const auto v = list.Vertices();
  const DrawVertex& oldest = v[0];
  const DrawVertex& head = v[v.size() - 1];
  EXPECT_GT(head.color.r, 250);
  EXPECT_EQ(head.color.b, 0);
  EXPECT_LT(oldest.color.a, 30);
  const float headWidth = glm::length(v[v.size() - 1].position - v[v.size() - 2].position);
  const float tailWidth = glm::length(v[1].position - v[0].position);
  EXPECT_NEAR(headWidth, 1.0f, 1e-3f);
  EXPECT_LT(tailWidth, 0.1f);
}

TEST_F(TrailTest, NotEmittingRecordsNothing) {
  trail_->SetEmitting(false);
  Move({0.2f, 0, 0}, 10);
  EXPECT_EQ(trail_->PositionCount(), 0u);
}

}  // namespace
}  // namespace engine
