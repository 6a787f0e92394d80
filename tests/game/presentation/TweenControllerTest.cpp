/*
 * Tests the looping decorative motions of TweenController (movement, turning, swinging, scaling)
 * and the pose holder HalvTransform. Each test makes an object, sets its fields before the first
 * frame, then advances the engine in fixed 0.02 s frames and samples the transform. Angles are
 * recovered from the rotation quaternion, so expected values can be written in degrees. Killing
 * tweens and pausing the game are covered as well.
 */
#include "presentation/TweenController.hpp"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "presentation/HalvTransform.hpp"

namespace {

// A quarter of the fixed step's default (1/50 s) would not divide 12 s evenly; frames of 1/50 s
// keep one physics step per frame.
constexpr float kFrame = 0.02f;

// The engine is a member, so it is already constructed when the constructor body sets the fixed
// step.
class TweenControllerTest : public ::testing::Test {
 protected:
  TweenControllerTest() { engine::Time::SetFixedDeltaTime(kFrame); }

  // No frame runs here, so a test can still change fields on the returned controller before its
  // motion begins.
  TweenController& Make(MovementType type) {
    engine::GameObject& object = engine::GameObject::Create("Decor");
    auto& controller = object.AddComponent<TweenController>();
    controller.type = type;
    return controller;
  }
  void Run(double seconds) { engine_.RunSeconds(seconds, kFrame); }
  void Frames(int n) { engine_.RunFrames(n, kFrame); }
  static glm::vec3 Position(TweenController& c) { return c.transform().Position(); }
  // The turn of the object about `axis`, in degrees (signed, -180..180).
  static float AngleAbout(TweenController& c, glm::vec3 axis) {
    const glm::quat q = c.transform().LocalRotation();
    // For a turn about the axis, the vector part along it is sin(angle / 2) and w is cos(angle /
    // 2), so twice the atan2 gives the angle.
    const float angle =
        glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), axis), q.w));
    // Doubling can give up to 360 degrees either way, and q and -q are the same rotation. A
    // 90-degree turn stored as -q gives 2 * -135 = -270, which folds back to 90.
    return angle > 180.0f ? angle - 360.0f : (angle < -180.0f ? angle + 360.0f : angle);
  }

  engine::Engine engine_;
};

TEST_F(TweenControllerTest, DirectionsAndAxesAreUnitVectorsAndOppositesAreNegatives) {
  struct Case {
    MovementDirection direction;
    glm::vec3 vector;
  };
  for (const Case& c :
       {Case{MovementDirection::Up, {0, 1, 0}}, Case{MovementDirection::Right, {1, 0, 0}},
        Case{MovementDirection::Forth, {0, 0, 1}}}) {
    EXPECT_EQ(DirectionVector(c.direction), c.vector);
    // Opposite directions have enum values of opposite sign, so negating the number must give the
    // reversed vector. Renumbering the enum would break this.
    EXPECT_EQ(DirectionVector(static_cast<MovementDirection>(-static_cast<int>(c.direction))),
              -c.vector);
  }
  EXPECT_EQ(AxisVector(RotationAxis::X), glm::vec3(1, 0, 0));
  EXPECT_EQ(AxisVector(RotationAxis::Y), glm::vec3(0, 1, 0));
  EXPECT_EQ(AxisVector(RotationAxis::Z), glm::vec3(0, 0, 1));
}

TEST_F(TweenControllerTest, SymmetricalMovementSwingsBetweenMinusAndPlusTheRange) {
  TweenController& c = Make(MovementType::BasicMovement);
  c.movementDirection = MovementDirection::Right;
  c.movementRange = 2.0f;
  c.symmetrical = true;
  c.tweenTime = 1.0f;
  // The extremes start far out on the wrong side, so the first sample replaces both.
  float low = 1e9f;
  float high = -1e9f;
  // 200 frames of 0.02 s are 4 s, enough to reach both ends and finish at the starting one.
  for (int i = 0; i < 200; ++i) {
    Run(kFrame);
    low = std::min(low, Position(c).x);
    high = std::max(high, Position(c).x);
    EXPECT_FLOAT_EQ(Position(c).y, 0.0f);
  }
  EXPECT_NEAR(low, -2.0f, 1e-3f);
  EXPECT_NEAR(high, 2.0f, 1e-3f);
  // Back and forth: after two legs it is where it started its travel.
  EXPECT_NEAR(Position(c).x, -2.0f, 1e-3f);
}

TEST_F(TweenControllerTest, CircularWithTheDefaultsTurnsOnceAboutYEveryTwelveSeconds) {
  TweenController& c = Make(MovementType::Circular);
  Frames(1);
  const float first = AngleAbout(c, {0, 1, 0});
  // One turn in 12 s is 30 degrees a second, or 0.6 degrees in the first frame. Later angles are
  // compared with this one.
  EXPECT_NEAR(first, 30.0f * kFrame, 1e-3f);
  Frames(150);  // 3 s
  EXPECT_NEAR(AngleAbout(c, {0, 1, 0}) - first, 90.0f, 0.05f);
  Frames(450);  // 12 s in all: a full turn, and it goes on turning the same way
  EXPECT_NEAR(AngleAbout(c, {0, 1, 0}), first, 0.05f);
  EXPECT_NEAR(AngleAbout(c, {1, 0, 0}), 0.0f, 0.05f);
  // A quarter turn beyond the full circle. A motion that swung back instead would show -90 here.
  Frames(150);
  EXPECT_NEAR(AngleAbout(c, {0, 1, 0}) - first, 90.0f, 0.05f);
}

TEST_F(TweenControllerTest, SetDelayTimeBeforeTheFirstFrameReplacesTheRandomDelay) {
  TweenController& c = Make(MovementType::Scale);
  c.randomDelay = true;
  // Any delay drawn from this range would hold the scale at 1 for the whole test, so the growth
  // seen below proves that the 0.5 s delay is used.
  c.randomDelayLimits = {5.0f, 9.0f};
  c.scale = {2.0f, 2.0f, 2.0f};
  c.SetDelayTime(0.5f);
  EXPECT_FALSE(c.randomDelay);
  Frames(25);  // 0.5 s: the delay has just run out
  EXPECT_FLOAT_EQ(c.transform().LocalScale().x, 1.0f);
  Frames(1);
  // Growing from 1 to 2 in one second adds 0.02 in a frame.
  EXPECT_NEAR(c.transform().LocalScale().x, 1.0f + kFrame, 1e-4f);
  EXPECT_FLOAT_EQ(c.delay, 0.5f);
}

TEST_F(TweenControllerTest, KillingTheFirstOscillationLegStopsTheObjectAndNoSecondLegStarts) {
  TweenController& c = Make(MovementType::Oscillation);
  c.rotationAxis = RotationAxis::Z;
  c.maxDegree = 40.0f;
  c.tweenTime = 2.0f;
  // With a tweenTime of 2 the first swing outwards lasts 1 s, so the kill comes halfway through
  // it.
  Run(0.5);
  const float during = AngleAbout(c, {0, 0, 1});
  EXPECT_GT(during, 0.0f);
  EXPECT_LT(during, 40.0f);
  c.KillTweens();
  // Long enough for the first leg to have ended and the next to have begun. The unchanged angle
  // shows that killing a leg does not count as finishing it.
  Run(3.0);
  EXPECT_FLOAT_EQ(AngleAbout(c, {0, 0, 1}), during);
  ASSERT_NE(engine::TweenSystem::Current(), nullptr);
  EXPECT_EQ(engine::TweenSystem::Current()->ActiveCount(), 0u);
}

TEST_F(TweenControllerTest, OscillationSwingsOutHalfALegThenBetweenBothSides) {
  TweenController& c = Make(MovementType::Oscillation);
  c.rotationAxis = RotationAxis::Z;
  c.maxDegree = 30.0f;
  c.tweenTime = 1.0f;
  float high = -1e9f;
  for (int i = 0; i < 25; ++i) {  // the first half leg, 0.5 s
    Frames(1);
    // The angle may only grow on the way out; 25 frames cover the 0.5 s half leg and end at the
    // full 30 degrees.
    EXPECT_GE(AngleAbout(c, {0, 0, 1}), high);
    high = AngleAbout(c, {0, 0, 1});
  }
  EXPECT_NEAR(high, 30.0f, 0.05f);
  float low = 1e9f;
  // Two seconds, or two full legs: across to -30 and back.
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    low = std::min(low, AngleAbout(c, {0, 0, 1}));
    EXPECT_LE(AngleAbout(c, {0, 0, 1}), 30.05f);
  }
  EXPECT_NEAR(low, -30.0f, 0.05f);
}

TEST_F(TweenControllerTest, SliceSwingsOnOneSideAndScaleReturnsToItsStart) {
  TweenController& slice = Make(MovementType::Slice);
  slice.rotationAxis = RotationAxis::Z;
  slice.maxDegree = 20.0f;
  TweenController& pulse = Make(MovementType::Scale);
  pulse.scale = {1.5f, 1.5f, 1.0f};
  float lowest = 1e9f;
  float highest = -1e9f;
  for (int i = 0; i < 100; ++i) {
    Run(kFrame);
    lowest = std::min(lowest, AngleAbout(slice, {0, 0, 1}));
    highest = std::max(highest, AngleAbout(slice, {0, 0, 1}));
  }
  // Slice stays between 0 and maxDegree and does not cross to the other side as Oscillation does.
  // The half-degree tolerance allows for samples that miss the exact turning points.
  EXPECT_NEAR(lowest, 0.0f, 0.5f);
  EXPECT_NEAR(highest, 20.0f, 0.5f);
  // Brings the total to 2 s, when the pulse has grown and shrunk back to its starting scale.
  Run(2.0 - 100 * kFrame);
  EXPECT_NEAR(pulse.transform().LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(TweenControllerTest, TheMotionsKeepGoingWhileTheGameIsPaused) {
  TweenController& c = Make(MovementType::Circular);
  engine::Time::SetTimeScale(0.0f);
  // 3 s of frames at 30 degrees a second give 90 degrees, although game time stands still.
  Frames(150);
  EXPECT_NEAR(AngleAbout(c, {0, 1, 0}), 90.0f, 0.05f);
  // The time scale was changed through a static call and not on this test's own object, so it is
  // put back to normal.
  engine::Time::SetTimeScale(1.0f);
}

TEST(HalvTransformTest, ThePoseConstructorFillsWorldPoseAndLocalScale) {
  const glm::quat turn = glm::angleAxis(1.0f, glm::vec3(0, 0, 1));
  const HalvTransform pose({1, 2, 3}, turn, {4, 5, 6});
  EXPECT_EQ(pose.globalPosition, glm::vec3(1, 2, 3));
  EXPECT_EQ(pose.globalRotation, turn);
  EXPECT_EQ(pose.localScale, glm::vec3(4, 5, 6));
  // The short constructor leaves the local position at zero; it is not derived from the world
  // position.
  EXPECT_EQ(pose.localPosition, glm::vec3(0));
  // Different numbers in each place reveal swapped arguments: the second goes to localPosition,
  // the third to localRotation and the last to lossyScale.
  const HalvTransform all({1, 1, 1}, {2, 2, 2}, turn, glm::quat(1, 0, 0, 0), {3, 3, 3}, {4, 4, 4});
  EXPECT_EQ(all.localPosition, glm::vec3(2, 2, 2));
  EXPECT_EQ(all.localRotation, turn);
  EXPECT_EQ(all.lossyScale, glm::vec3(4, 4, 4));
}

}  // namespace
