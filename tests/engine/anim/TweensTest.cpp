/*
 * Runs single tweens against an Engine with a TweenSystem and checks values, callbacks and handles
 * after each frame. A tween is created by a Tweens call, shaped by chained setters, moved on by
 * RunFrame, and then ended by time, by its handle, by an id or by its target. The first tests
 * cover values: loops, delays, eases, rotations, paths and shakes. Later ones cover control and
 * lifetime, then game, real and physics clocks. Getters, setters and callbacks capture test
 * variables by reference or through `this`, so those have to live as long as frames are run.
 */
#include "engine/anim/Tweens.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Frames of a quarter second: exact in binary, so worked values compare tightly.
constexpr float kFrame = 0.25f;

// GoogleTest builds a new fixture for each test, so no tween, id or `value` carries over from one
// test to the next.
class TweensTest : public ::testing::Test {
 protected:
  TweensTest() : tweens(engine.AddSystem<TweenSystem>()) {}

  // A float the tweens under test animate through a getter and a setter.
  TweenHandle TweenValue(float to, float duration) {
    // `to` is an absolute end unless SetRelative is chained on. Several tweens may drive the same
    // `value`, which some tests use when only ids or counts matter.
    return Tweens::ToFloat([this] { return value; }, [this](float v) { value = v; }, to, duration);
  }

  // Runs `frames` frames and records `value` after each one.
  std::vector<float> Sample(int frames, float dt = kFrame) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(dt);
      out.push_back(value);
    }
    return out;
  }

  // Declared before `tweens` because the constructor asks this engine for the system that the
  // reference is bound to.
  Engine engine;
  TweenSystem& tweens;
  float value = 0.0f;
};

// Direction of the object's right axis in the x-y plane, in degrees (-180, 180].
float AngleZ(const Transform& t) {
  // Reading the axis instead of Euler angles gives one answer per orientation. It also wraps: a
  // turn of 315 degrees reads as -45.
  const glm::vec3 r = t.Right();
  return glm::degrees(std::atan2(r.y, r.x));
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  Ease ease;
  std::vector<float> expected;  // value after each quarter-second frame
  // Whether the handle is still active after the last listed frame. A finite case therefore has to
  // list frames up to the end of its last loop.
  bool activeAfter;
};

class TweenLoopTest : public TweensTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesFrameByFrame) {
  const LoopCase& c = GetParam();
  // Ten units in one second is 2.5 per frame with a linear ease, which is the step the linear rows
  // are built from.
  TweenHandle h = TweenValue(10.0f, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type);
  const std::vector<float> got = Sample(static_cast<int>(c.expected.size()));
  // The loop below indexes both vectors, so a length mismatch has to stop the test here.
  ASSERT_EQ(got.size(), c.expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << "after frame " << i + 1;
  }
  EXPECT_EQ(h.IsActive(), c.activeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        LoopCase{
            "Once", 1, LoopType::Restart, Ease::Linear, {2.5f, 5.0f, 7.5f, 10.0f, 10.0f}, false},
        // The end of one loop is the start of the next.
        LoopCase{"RestartTwice",
                 2,
                 LoopType::Restart,
                 Ease::Linear,
                 {2.5f, 5.0f, 7.5f, 0.0f, 2.5f, 5.0f, 7.5f, 10.0f},
                 false},
        LoopCase{"YoyoTwiceEndsAtStart",
                 2,
                 LoopType::Yoyo,
                 Ease::Linear,
                 {2.5f, 5.0f, 7.5f, 10.0f, 7.5f, 5.0f, 2.5f, 0.0f},
                 false},
        // The way back is the way out played backwards in time: OutQuad leaves the end slowly.
        LoopCase{"YoyoOutQuadIsTimeReversed",
                 2,
                 LoopType::Yoyo,
                 Ease::OutQuad,
                 {4.375f, 7.5f, 9.375f, 10.0f, 9.375f, 7.5f, 4.375f, 0.0f},
                 false},
        LoopCase{"IncrementalCarriesOn",
                 3,
                 LoopType::Incremental,
                 Ease::Linear,
                 {2.5f, 5.0f, 7.5f, 10.0f, 12.5f, 15.0f, 17.5f, 20.0f, 22.5f, 25.0f, 27.5f, 30.0f},
                 false},
        LoopCase{"EndlessYoyoKeepsGoing",
                 -1,
                 LoopType::Yoyo,
                 Ease::Linear,
                 {2.5f, 5.0f, 7.5f, 10.0f, 7.5f, 5.0f, 2.5f, 0.0f, 2.5f, 5.0f},
                 true}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(TweensTest, DelayHoldsTheStartAndReadsStartValuesWhenItEnds) {
  int starts = 0;
  TweenHandle h =
      TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
  value = 4.0f;  // changed during the delay: the tween starts from here
  // The second frame uses up the delay exactly. The tween starts in it, so OnStart has run, but
  // its progress is still 0 and the value stays at 4.
  EXPECT_THAT(Sample(2), ElementsAre(4.0f, 4.0f));
  EXPECT_EQ(starts, 1);
  // From 4 to 10 in one second is 1.5 per frame. Had the start been read on creation, it would be
  // 0 and these samples would be 2.5 and 5.
  EXPECT_THAT(Sample(2), ElementsAre(5.5f, 7.0f));
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(h.IsActive());
}

TEST_F(TweensTest, RelativeEndIsAnOffsetFromTheStart) {
  value = 3.0f;
  TweenValue(2.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
  // The end is 3 + 2 = 5, so each frame adds 0.5.
  EXPECT_THAT(Sample(4), ElementsAre(3.5f, 4.0f, 4.5f, 5.0f));
}

TEST_F(TweensTest, FromIsAppliedAtOnceAndHeldThroughTheDelay) {
  GameObject& panel = GameObject::Create("panel");
  panel.transform().SetLocalScale(glm::vec3(2.0f));
  Tweens::Scale(panel.transform(), 2.0f, 1.0f).From(0.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  // From writes its value on creation, before any frame. Otherwise the panel would show at scale 2
  // during the delay and then jump to 0.
  EXPECT_EQ(panel.transform().LocalScale(), glm::vec3(0.0f));
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(panel.transform().LocalScale(), glm::vec3(0.0f));
  engine.RunFrames(2, kFrame);
  // Half a second after the delay, halfway from 0 to 2.
  EXPECT_EQ(panel.transform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweensTest, OutBackOvershootsAndLandsOnTheTarget) {
  float peakDefault = 0.0f;
  float peakNone = 0.0f;
  float a = 0.0f;
  float b = 0.0f;
  Tweens::ToFloat([&] { return a; },
                  [&](float v) { a = v, peakDefault = std::max(peakDefault, v); }, 1.0f, 1.0f)
      .SetEase(Ease::OutBack);
  Tweens::ToFloat([&] { return b; }, [&](float v) { b = v, peakNone = std::max(peakNone, v); },
                  1.0f, 1.0f)
      .SetEase(Ease::OutBack, 0.0f);
  // Two seconds in all, twice the duration, so rounding in the 0.05 steps cannot leave either
  // tween short of its end.
  engine.RunFrames(40, 0.05f);
  // Well below the true peak of about 1.1, because the frames only sample the curve and may step
  // over its top.
  EXPECT_GT(peakDefault, 1.05f);
  // With no overshoot the curve is OutCubic, which does not pass one. The margin only covers
  // rounding.
  EXPECT_LE(peakNone, 1.0f + 1e-6f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(TweensTest, DefaultEaseIsOutQuad) {
  TweenValue(1.0f, 1.0f);
  engine.RunFrames(2, kFrame);
  // Two quarter-second frames are half of the duration. OutQuad gives 0.75 there, where a linear
  // ease would give 0.5.
  EXPECT_FLOAT_EQ(value, EaseValue(Ease::OutQuad, 0.5f));
}

TEST_F(TweensTest, CustomEaseCurve) {
  TweenValue(10.0f, 1.0f).SetEase([](float t) { return t * t * t; });
  engine.RunFrames(2, kFrame);
  // The function gets progress from 0 to 1 and its result scales the distance: 0.5^3 = 0.125,
  // times 10.
  EXPECT_FLOAT_EQ(value, 1.25f);
}

TEST_F(TweensTest, PositionTweensMoveWorldOrLocalCoordinates) {
  GameObject& parent = GameObject::Create("parent");
  parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
  GameObject& child = GameObject::Create("child", &parent.transform());
  Tweens::LocalMove(child.transform(), {0.0f, 1.7f, 0.0f}, 0.6f);
  GameObject& coin = GameObject::Create("coin");
  Tweens::Move(coin.transform(), {3.0f, 4.0f, 0.0f}, 0.8f);
  GameObject& ghost = GameObject::Create("ghost");
  ghost.transform().SetPosition({5.0f, 1.0f, 0.0f});
  Tweens::MoveY(ghost.transform(), 2.0f, 0.5f).SetRelative();
  // One second, longer than the slowest of the three tweens, so all of them have landed.
  engine.RunFrames(10, 0.1f);
  EXPECT_NEAR(child.transform().LocalPosition().y, 1.7f, 1e-6f);
  // The child went up in its parent's space and kept the parent's offset of 10 in x.
  EXPECT_NEAR(child.transform().Position().x, 10.0f, 1e-6f);
  EXPECT_EQ(coin.transform().Position(), glm::vec3(3.0f, 4.0f, 0.0f));
  // Relative to a start of 1, the end is 1 + 2 = 3. MoveY leaves the other two coordinates alone.
  EXPECT_EQ(ghost.transform().Position(), glm::vec3(5.0f, 3.0f, 0.0f));
}

struct RotationCase {
  const char* name;
  float startZ;
  float toZ;
  RotateMode mode;
  // A relative turn adds the whole angle even in Shortest mode: 270 stays 270 and is not shortened
  // to -90.
  bool relative;
  std::vector<float> expectedZ;  // AngleZ after each quarter second
};

class TweenRotationTest : public TweensTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(TweenRotationTest, AngleFrameByFrame) {
  const RotationCase& c = GetParam();
  GameObject& pivot = GameObject::Create("pivot");
  pivot.transform().SetLocalEulerAngles({0.0f, 0.0f, c.startZ});
  Tweens::LocalRotate(pivot.transform(), {0.0f, 0.0f, c.toZ}, 1.0f, c.mode)
      .SetEase(Ease::Linear)
      .SetRelative(c.relative);
  for (std::size_t i = 0; i < c.expectedZ.size(); ++i) {
    engine.RunFrame(kFrame);
    // Angles are compared after wrapping. Beyond360KeepsTurning moves 157.5 degrees a frame, so
    // 315 reads -45, 472.5 reads 112.5 and 630 reads -90. RelativeTurnsFromWhereItIs moves 67.5 a
    // frame from 30, so 232.5 reads -127.5 and 300 reads -60.
    EXPECT_NEAR(AngleZ(pivot.transform()), c.expectedZ[i], 1e-3f) << "after frame " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, TweenRotationTest,
    ::testing::Values(
        // 350 to 10 goes forward through 0, not back around.
        RotationCase{"ShortestAcrossZero",
                     350.0f,
                     10.0f,
                     RotateMode::Shortest,
                     false,
                     {-5.0f, 0.0f, 5.0f, 10.0f}},
        RotationCase{"ShortestBackwards",
                     0.0f,
                     -90.0f,
                     RotateMode::Shortest,
                     false,
                     {-22.5f, -45.0f, -67.5f, -90.0f}},
        // 630 degrees: one and three quarter turns, passing every angle on the way.
        RotationCase{"Beyond360KeepsTurning",
                     0.0f,
                     630.0f,
                     RotateMode::Beyond360,
                     false,
                     {157.5f, -45.0f, 112.5f, -90.0f}},
        RotationCase{"RelativeTurnsFromWhereItIs",
                     30.0f,
                     270.0f,
                     RotateMode::Shortest,
                     true,
                     {97.5f, 165.0f, -127.5f, -60.0f}}),
    [](const ::testing::TestParamInfo<RotationCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(TweensTest, IncrementalRelativeSpinMakesFullTurns) {
  // 30 degrees a second about y, each loop adding the same turn: one turn every 12 seconds.
  GameObject& wheel = GameObject::Create("wheel");
  Tweens::LocalRotate(wheel.transform(), {0.0f, 30.0f, 0.0f}, 1.0f)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  engine.RunFrames(12, kFrame);  // 3 s: a quarter turn
  const glm::vec3 forward = wheel.transform().Forward();
  // The rest direction is +z, and 90 degrees about y carries it to +x.
  EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
  engine.RunFrames(36, kFrame);  // 12 s: a full turn
  EXPECT_NEAR(wheel.transform().Forward().z, 1.0f, 1e-4f);
  // A small angle error shows up in x at full size but in z only as its square, hence the wider
  // tolerance here.
  EXPECT_NEAR(wheel.transform().Forward().x, 0.0f, 1e-3f);
}

TEST_F(TweensTest, YoyoRotationSwingsBetweenStartAndTarget) {
  GameObject& pivot = GameObject::Create("pivot");
  Tweens::LocalRotate(pivot.transform(), {0.0f, 0.0f, 45.0f}, 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo);
  std::vector<float> angles;
  for (int i = 0; i < 8; ++i) {
    engine.RunFrame(0.5f);
    // The angle comes out of atan2 with rounding noise, while ElementsAre compares exactly. Three
    // decimals remove the noise, and a negative zero still equals 0.
    angles.push_back(std::round(AngleZ(pivot.transform()) * 1000.0f) / 1000.0f);
  }
  EXPECT_THAT(angles, ElementsAre(22.5f, 45.0f, 22.5f, 0.0f, 22.5f, 45.0f, 22.5f, 0.0f));
}

TEST_F(TweensTest, CollinearPathMovesAtConstantSpeedFromTheStartPosition) {
  GameObject& coin = GameObject::Create("coin");
  coin.transform().SetPosition({-1.0f, 0.0f, 0.0f});
  // The start position is prepended: the path is -1 -> 0 -> 1 -> 3 (uneven spacing).
  TweenHandle h =
      Tweens::Path(coin.transform(), {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}},
                   1.0f, 10)
          .SetEase(Ease::Linear);
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    engine.RunFrame(kFrame);
    xs.push_back(coin.transform().Position().x);
  }
  // The path is 1 + 1 + 2 = 4 long, so constant speed covers one unit per frame. If each leg took
  // a third of the time instead, the coin would still be short of 0 after this frame.
  EXPECT_NEAR(xs[0], 0.0f, 0.02f);
  EXPECT_NEAR(xs[1], 1.0f, 0.02f);
  EXPECT_NEAR(xs[2], 2.0f, 0.02f);
  // The last point is reached to float precision, unlike the points on the way, which have a
  // tolerance of 0.02.
  EXPECT_FLOAT_EQ(xs[3], 3.0f);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweensTest, CurvedPathPassesThroughEveryPoint) {
  GameObject& coin = GameObject::Create("coin");
  const std::vector<glm::vec3> points{
      {0.0f, 0.0f, 0.0f}, {0.5f, -0.5f, 0.0f}, {2.5f, 2.0f, 0.0f}, {4.0f, 4.0f, 0.0f}};
  Tweens::Path(coin.transform(), points, 1.0f, 10).SetEase(Ease::InOutSine);
  // Larger than any distance on this path, so the first frame replaces it.
  std::vector<float> nearest(points.size(), 1e9f);
  for (int i = 0; i < 520; ++i) {
    // Small steps let some frame fall close to each point. The path is about 6.4 long and
    // InOutSine peaks at pi/2 times the average speed, so a frame moves up to about 0.02. The
    // nearest frame is then about 0.01 away, inside the 0.015 limit.
    engine.RunFrame(0.002f);
    for (std::size_t p = 0; p < points.size(); ++p) {
      nearest[p] = std::min(nearest[p], glm::distance(coin.transform().Position(), points[p]));
    }
  }
  for (std::size_t p = 0; p < points.size(); ++p) EXPECT_LT(nearest[p], 0.015f) << "point " << p;
  // The final position is the last point itself, with no tolerance.
  EXPECT_EQ(coin.transform().Position(), points.back());
}

TEST_F(TweensTest, ShakeStaysWithinItsStrengthAndReturnsHome) {
  GameObject& camera = GameObject::Create("camera");
  camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
  Tweens::ShakePosition(camera.transform(), 0.3f, 0.1f, 10, 90.0f, true);
  float farthest = 0.0f;
  // 0.4 s in all, longer than the shake of 0.3 s, so the last frames see the camera at rest.
  for (int i = 0; i < 40; ++i) {
    engine.RunFrame(0.01f);
    const glm::vec3 off = camera.transform().Position() - glm::vec3(0.0f, 0.0f, -10.0f);
    // The shake stays in the x-y plane, so the distance of the camera in z does not change.
    EXPECT_FLOAT_EQ(off.z, 0.0f);
    farthest = std::max(farthest, glm::length(off));
  }
  // A shake that moved nothing would pass the upper limit and the return home, so some movement is
  // required too.
  EXPECT_GT(farthest, 0.01f);
  EXPECT_LE(farthest, 0.1f + 1e-5f);
  // Compared exactly: the offset has to be gone at the end, since any remainder would add up over
  // repeated shakes.
  EXPECT_EQ(camera.transform().Position(), glm::vec3(0.0f, 0.0f, -10.0f));
}

TEST_F(TweensTest, ColorAndVectorValueTweens) {
  Color tint = Color::kWhite;
  glm::vec2 anchored{0.0f, 0.0f};
  Tweens::ToColor([&] { return tint; }, [&](Color c) { tint = c; }, Color::kClear, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::ToVec2([&] { return anchored; }, [&](glm::vec2 v) { anchored = v; }, {-400.0f, 10.0f},
                 1.0f)
      .SetEase(Ease::Linear);
  engine.RunFrames(2, kFrame);
  // Alpha is blended along with the other three channels, each halfway from 1 to 0.
  EXPECT_EQ(tint, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(anchored, glm::vec2(-200.0f, 5.0f));
}

// ---- Control by id, target and handle ----

TEST_F(TweensTest, KillByIdStopsOnlyThatIdAndCallsOnKill) {
  std::vector<std::string> log;
  float other = 0.0f;
  TweenValue(10.0f, 1.0f).SetId("drain").OnComplete([&] { log.push_back("complete"); }).OnKill([&] {
    log.push_back("kill");
  });
  TweenHandle keep =
      Tweens::ToFloat([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetId("x");
  engine.RunFrame(kFrame);
  // Stored rather than written as a number, since the default ease applies here and only standing
  // still matters.
  const float reached = value;
  // Without the second argument a kill leaves the value where it is and calls OnKill but not
  // OnComplete.
  EXPECT_EQ(Tweens::Kill("drain"), 1);
  EXPECT_THAT(log, ElementsAre("kill"));
  EXPECT_FALSE(Tweens::IsTweening("drain"));
  EXPECT_TRUE(keep.IsActive());
  engine.RunFrames(8, kFrame);
  EXPECT_EQ(value, reached);
  // The id matches nothing any more, which is a count of 0 and not an error.
  EXPECT_EQ(Tweens::Kill("drain"), 0);
}

struct CompleteCase {
  const char* name;
  int loops;
  LoopType type;
  float delay;
  int framesBeforeKill;
  // Where the value lands when killed with complete, after all remaining loops or, for an endless
  // tween, after the current one.
  float expectedValue;
  std::vector<std::string> expectedLog;
};

class TweenKillCompleteTest : public TweensTest,
                              public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(TweenKillCompleteTest, JumpsToTheEndAndCallsOnComplete) {
  const CompleteCase& c = GetParam();
  std::vector<std::string> log;
  TweenHandle h = TweenValue(10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .SetDelay(c.delay)
                      .SetId("panel")
                      .OnStart([&] { log.push_back("start"); })
                      .OnComplete([&] { log.push_back("complete"); })
                      .OnKill([&] { log.push_back("kill"); });
  // Five frames put the endless case at 1.25 s, a quarter into its second loop. That loop runs
  // from 10 back to 0, so completing it gives 0.
  engine.RunFrames(c.framesBeforeKill, kFrame);
  EXPECT_EQ(Tweens::Kill("panel", true), 1);
  EXPECT_FLOAT_EQ(value, c.expectedValue);
  // "start" comes first even for the tween still in its delay: completing it has to start it
  // before it can end. The callbacks therefore keep one order in all cases.
  EXPECT_EQ(log, c.expectedLog);
  EXPECT_FALSE(h.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Complete, TweenKillCompleteTest,
    ::testing::Values(
        CompleteCase{
            "Running", 1, LoopType::Restart, 0.0f, 1, 10.0f, {"start", "complete", "kill"}},
        CompleteCase{
            "StillInItsDelay", 1, LoopType::Restart, 2.0f, 1, 10.0f, {"start", "complete", "kill"}},
        CompleteCase{
            "YoyoEndsAtItsStart", 2, LoopType::Yoyo, 0.0f, 1, 0.0f, {"start", "complete", "kill"}},
        CompleteCase{"IncrementalEndsAfterAllLoops",
                     3,
                     LoopType::Incremental,
                     0.0f,
                     1,
                     30.0f,
                     {"start", "complete", "kill"}},
        // An endless tween completes the loop it is in (here the second, played backwards).
        CompleteCase{"EndlessYoyoEndsItsCurrentLoop",
                     -1,
                     LoopType::Yoyo,
                     0.0f,
                     5,
                     0.0f,
                     {"start", "complete", "kill"}}),
    [](const ::testing::TestParamInfo<CompleteCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(TweensTest, PauseAndPlayById) {
  TweenHandle icon = TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetId("icon");
  engine.RunFrame(kFrame);
  // Returns the number of tweens it paused.
  EXPECT_EQ(Tweens::Pause("icon"), 1);
  EXPECT_FALSE(icon.IsPlaying());
  EXPECT_TRUE(Tweens::IsTweening("icon"));
  // A paused tween still counts as tweening. The second argument narrows the question to those
  // that are playing.
  EXPECT_FALSE(Tweens::IsTweening("icon", true));
  engine.RunFrames(4, kFrame);
  // The four paused frames add up to a second, enough to have finished the tween if its time had
  // gone on.
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_EQ(Tweens::Play("icon"), 1);
  EXPECT_EQ(Tweens::Play("icon"), 0);  // already playing
  engine.RunFrame(kFrame);
  // Carries on from 2.5 with no catching up for the paused time.
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweensTest, ObjectIdsMatchByAddress) {
  // The two objects have equal contents, so only their addresses can tell the ids apart.
  struct Owner {
    int unused = 0;
  } a, b;
  TweenValue(1.0f, 1.0f).SetId(&a);
  TweenValue(1.0f, 1.0f).SetId(&a);
  TweenValue(1.0f, 1.0f).SetId(&b);
  EXPECT_EQ(Tweens::Pause(&a), 2);
  EXPECT_EQ(Tweens::Kill(&b), 1);
  // Both tweens with this id are paused, and a paused tween still answers to its id.
  EXPECT_TRUE(Tweens::IsTweening(&a));
  EXPECT_FALSE(Tweens::IsTweening(&b));
  EXPECT_FALSE(Tweens::IsTweening(TweenId{}));  // "none" matches nothing
  // The two paused tweens are still held, and only the one with the other id has gone.
  EXPECT_EQ(tweens.ActiveCount(), 2u);
}

TEST_F(TweensTest, HandleOperationsAfterTheTweenIsGoneDoNothing) {
  // A default handle names no tween, and calls on it have no effect.
  TweenHandle none;
  EXPECT_FALSE(none.IsActive());
  none.Kill();
  TweenHandle h = TweenValue(1.0f, 0.5f).SetEase(Ease::Linear);
  engine.RunFrames(2, kFrame);
  EXPECT_FALSE(h.IsActive());
  // A setter on a handle whose tween has ended still returns a handle, so a chain can go on.
  // Asking for endless loops does not bring the tween back, and its elapsed time reads 0.
  EXPECT_FLOAT_EQ(h.SetLoops(-1).Elapsed(), 0.0f);
  engine.RunFrames(2, kFrame);
  EXPECT_FLOAT_EQ(value, 1.0f);
  // A freed slot is reused by a new tween; the old handle still names the old one.
  TweenHandle next = TweenValue(2.0f, 1.0f);
  EXPECT_TRUE(next.IsActive());
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(h == next);
}

// A freed tween's memory serves the next one: what it held goes when it is freed, and the next
// tween starts from the defaults, not from the settings of the one before.
TEST_F(TweensTest, ATweenMadeFromAFreedOneStartsFromTheDefaults) {
  auto held = std::make_shared<int>(0);
  TweenHandle first = TweenValue(10.0f, 1.0f)
                          .SetEase(Ease::InQuad)
                          .SetDelay(0.5f)
                          .SetLoops(3, LoopType::Yoyo)
                          .SetRelative()
                          .OnComplete([held] { ++*held; });
  // One owner is the local pointer, the other is the copy inside the stored callback. The count
  // therefore shows when the tween lets go of what it captured.
  EXPECT_EQ(held.use_count(), 2);
  first.Kill();
  // The kill only ends the tween. The count is checked after a frame, by which time the callback
  // has been released.
  engine.RunFrame(kFrame);
  EXPECT_EQ(held.use_count(), 1);
  // A plain kill does not complete, so the callback was dropped without being run.
  EXPECT_EQ(*held, 0);

  value = 0.0f;
  // A leftover delay of 0.5 s would hold the first two samples at 0, and leftover loops would keep
  // the tween active after the fifth.
  TweenHandle next = TweenValue(4.0f, 1.0f).SetEase(Ease::Linear);
  // No delay, one loop, absolute end: 1, 2, 3, 4 and then done.
  EXPECT_THAT(Sample(5), ElementsAre(1.0f, 2.0f, 3.0f, 4.0f, 4.0f));
  EXPECT_FALSE(next.IsActive());
  EXPECT_FALSE(first.IsActive());
}

TEST_F(TweensTest, KillFromItsOwnUpdateStopsBeforeCompleting) {
  int updates = 0;
  int completes = 0;
  int kills = 0;
  // Declared ahead of the tween so that the callback can capture it by reference. It is assigned
  // before the first frame, when the callback first runs.
  TweenHandle h;
  h = TweenValue(10.0f, 1.0f)
          .OnUpdate([&] {
            if (++updates == 2) h.Kill();
          })
          .OnComplete([&] { ++completes; })
          .OnKill([&] { ++kills; });
  // Two seconds, twice the duration, so a tween that had survived its kill would have completed by
  // now.
  engine.RunFrames(8, kFrame);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completes, 0);
  // A kill from inside the tween's own callback still reports OnKill, exactly once.
  EXPECT_EQ(kills, 1);
}

TEST_F(TweensTest, CompleteFromItsOwnUpdateFinishesAfterTheCallback) {
  std::vector<std::string> log;
  TweenHandle h;
  h = TweenValue(10.0f, 1.0f)
          .SetEase(Ease::Linear)
          .OnUpdate([&] {
            log.push_back("update");
            // Jumping to the end makes another update, which runs this callback again. The size
            // check limits the request to the first call.
            if (log.size() == 1) h.Kill(true);
          })
          .OnComplete([&] { log.push_back("complete"); })
          .OnKill([&] { log.push_back("kill"); });
  engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(value, 10.0f);
  // The second "update" comes from the jump to 10, after the callback that asked for it.
  // Completion and kill then follow in their usual order.
  EXPECT_THAT(log, ElementsAre("update", "update", "complete", "kill"));
}

TEST_F(TweensTest, TweenCreatedInACallbackStartsAtTheNextAdvance) {
  float second = 0.0f;
  // The outer tween lasts exactly one frame, so the inner one is created while the system is in
  // the middle of an advance.
  TweenValue(1.0f, 0.25f).OnComplete([&] {
    Tweens::ToFloat([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear);
  });
  engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(value, 1.0f);
  // The new tween gets no share of the frame it was created in.
  EXPECT_FLOAT_EQ(second, 0.0f);
  engine.RunFrame(kFrame);
  // One frame of 0.25 s is half of its duration of 0.5 s.
  EXPECT_FLOAT_EQ(second, 0.5f);
}

// Counts the callbacks a tween makes on behalf of the component that owns it.
class Blinker : public Component {
 public:
  float alpha = 1.0f;
  int updates = 0;
  int completes = 0;
  int kills = 0;
  // A getter and a setter say nothing about who owns the value, so SetTarget ties the tween to
  // this component. The lambdas hold a plain `this`, and it is the target that makes the tween go
  // when the component does.
  TweenHandle Fade() {
    return Tweens::ToFloat([this] { return alpha; }, [this](float v) { alpha = v; }, 0.0f, 1.0f)
        .SetTarget(*this)
        .OnUpdate([this] { ++updates; })
        .OnComplete([this] { ++completes; })
        .OnKill([this] { ++kills; });
  }
};

TEST_F(TweensTest, DestroyedTargetDropsItsTweensWithoutCallbacks) {
  GameObject& ghost = GameObject::Create("ghost");
  TweenHandle move = Tweens::LocalMove(ghost.transform(), {0.0f, 5.0f, 0.0f}, 1.0f);
  int moveCallbacks = 0;
  // Both callbacks feed one counter, so either of them running after the object has gone would
  // show.
  move.OnUpdate([&] { ++moveCallbacks; }).OnKill([&] { ++moveCallbacks; });
  GameObject& holder = GameObject::Create("holder");
  Blinker& blinker = holder.AddComponent<Blinker>();
  TweenHandle fade = blinker.Fade();
  int updatesSeen = 0;
  engine.RunFrame(kFrame);
  EXPECT_EQ(moveCallbacks, 1);
  // Copied out while the component exists. After the holder is destroyed, the test looks only at
  // the handle and no longer at the component.
  updatesSeen = blinker.updates;
  EXPECT_EQ(updatesSeen, 1);

  engine.world().Destroy(ghost);
  engine.world().Destroy(holder);
  engine.RunFrame(kFrame);  // both are still alive during this frame, gone at its end
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  // Taken after the last frame of the objects, since that frame may still make an update. From
  // here on the count must stand still.
  const int callbacksAtDeath = moveCallbacks;
  engine.RunFrames(8, kFrame);
  EXPECT_EQ(moveCallbacks, callbacksAtDeath);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, KillTargetEndsTheTweensOfAnObjectAndItsComponents) {
  GameObject& pooled = GameObject::Create("pooled");
  Blinker& blinker = pooled.AddComponent<Blinker>();
  GameObject& other = GameObject::Create("other");
  Tweens::Scale(pooled.transform(), 2.0f, 1.0f);
  TweenHandle fade = blinker.Fade();
  TweenHandle keep = Tweens::Scale(other.transform(), 2.0f, 1.0f);
  engine.RunFrame(kFrame);
  // One tween targets the transform and one the component, and both count as belonging to the
  // object.
  EXPECT_EQ(Tweens::KillTarget(pooled), 2);
  EXPECT_EQ(blinker.kills, 1);
  // A kill by target does not complete unless asked, just like a kill by id.
  EXPECT_EQ(blinker.completes, 0);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(keep.IsActive());
  // With complete, the values land at their ends.
  Tweens::Scale(pooled.transform(), 3.0f, 1.0f);
  // Counts only the new tween, since the two killed above are no longer found.
  EXPECT_EQ(Tweens::KillTarget(pooled, true), 1);
  EXPECT_EQ(pooled.transform().LocalScale(), glm::vec3(3.0f));
}

// Kill by target skips objects no tween animates; that tally must follow re-targeting, freed
// tweens, and objects made in the registry slots of destroyed ones.
TEST_F(TweensTest, KillTargetFollowsRetargetingFreedTweensAndNewObjects) {
  GameObject& first = GameObject::Create("first");
  GameObject& second = GameObject::Create("second");
  TweenHandle moved = TweenValue(1.0f, 0.5f).SetTarget(first);
  // Setting a target replaces the earlier one, so the tween is then found under the second object
  // only.
  moved.SetTarget(second);
  EXPECT_EQ(Tweens::KillTarget(first), 0);
  EXPECT_EQ(Tweens::KillTarget(second), 1);
  engine.RunFrame(kFrame);  // freed
  // Made after a freed tween, and found only under its own target, not under that of the tween
  // before it.
  TweenValue(1.0f, 0.5f).SetTarget(first);
  EXPECT_EQ(Tweens::KillTarget(second), 0);
  EXPECT_EQ(Tweens::KillTarget(first), 1);

  // Destroyed objects leave their slots to new ones: a new object's tweens are found, also
  // while a tween of the old one in the same slot is still waiting to be dropped.
  for (int round = 0; round < 3; ++round) {
    GameObject& old = GameObject::Create("old");
    Tweens::Scale(old.transform(), 2.0f, 1.0f);
    // The tween on this object is left running on purpose, so it is up to the system to drop it.
    engine.world().Destroy(old);
    engine.RunFrame(kFrame);
    GameObject& fresh = GameObject::Create("fresh");
    Tweens::Scale(fresh.transform(), 2.0f, 1.0f);
    TweenValue(1.0f, 1.0f).SetTarget(fresh);
    // Two: the scale tween, which has its target from the transform, and the value tween, whose
    // target was set by hand. A tween left from the old object would raise the count.
    EXPECT_EQ(Tweens::KillTarget(fresh), 2) << "round " << round;
    // Frees the place again for the object of the next round.
    engine.world().Destroy(fresh);
    engine.RunFrame(kFrame);
  }
}

// Kills by target run in the order the tweens were made, however their targets were set.
TEST_F(TweensTest, KillTargetEndsTweensInTheOrderTheyWereMade) {
  GameObject& target = GameObject::Create("target");
  GameObject& elsewhere = GameObject::Create("elsewhere");
  std::vector<int> killed;
  std::vector<TweenHandle> made;
  for (int i = 0; i < 4; ++i) {
    // The index is captured by value, so each callback logs the place its own tween was created
    // in.
    made.push_back(TweenValue(1.0f, 1.0f).OnKill([&killed, i] { killed.push_back(i); }));
  }
  // Targets set out of order, and the first one moved away and back.
  for (const int i : {2, 0, 3, 1}) made[static_cast<std::size_t>(i)].SetTarget(target);
  // Moving it away and back makes this the last tween to be given the target, yet it still has to
  // be killed first.
  made[0].SetTarget(elsewhere);
  made[0].SetTarget(target);
  EXPECT_EQ(Tweens::KillTarget(target), 4);
  EXPECT_EQ(killed, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TweensTest, InactiveTargetPausesOnlyWhenAsked) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  Tweens::MoveX(a.transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::MoveX(b.transform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetPauseWhileInactive();
  a.SetActive(false);
  b.SetActive(false);
  engine.RunFrames(2, kFrame);
  // By default a tween runs on while its object is inactive.
  EXPECT_FLOAT_EQ(a.transform().Position().x, 0.5f);
  EXPECT_FLOAT_EQ(b.transform().Position().x, 0.0f);
  b.SetActive(true);
  engine.RunFrame(kFrame);
  // The tween stood still, so it moves one frame's worth from 0. Had its time run on while
  // inactive, x would be 0.75.
  EXPECT_FLOAT_EQ(b.transform().Position().x, 0.25f);
}

// ---- Clocks ----

TEST_F(TweensTest, RealTimeTweenMovesAtTimeScaleZeroAndGameTimeDoesNot) {
  float game = 0.0f;
  float real = 0.0f;
  int gameUpdates = 0;
  Tweens::ToFloat([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .OnUpdate([&] { ++gameUpdates; });
  Tweens::ToFloat([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetTime(TimeKind::Real);
  Time::SetTimeScale(0.0f);
  // Half a second of real time in all, and no game time.
  engine.RunFrames(4, kFrame / 2.0f);
  EXPECT_FLOAT_EQ(game, 0.0f);
  EXPECT_EQ(gameUpdates, 1);  // it starts, then stands still without callbacks
  EXPECT_FLOAT_EQ(real, 0.5f);
  Time::SetTimeScale(0.5f);
  engine.RunFrames(2, kFrame);
  // Two frames of 0.25 s at half speed give 0.25 s of game time, while the real clock adds the
  // full 0.5 s and finishes its tween.
  EXPECT_FLOAT_EQ(game, 0.25f);
  EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweensTest, PhysicsStepTweensFollowTheirClock) {
  // Half of kFrame, so at normal speed a frame holds exactly two physics steps.
  Time::SetFixedDeltaTime(0.125f);
  float game = 0.0f;
  float real = 0.0f;
  int gameUpdatesInStep = 0;
  Tweens::ToFloat([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(TweenUpdate::Physics)
      .OnUpdate([&] { gameUpdatesInStep += Time::InFixedStep() ? 1 : 0; });
  Tweens::ToFloat([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(TweenUpdate::Physics, TimeKind::Real);
  engine.RunFrame(kFrame);  // two physics steps
  EXPECT_FLOAT_EQ(game, 0.25f);
  EXPECT_FLOAT_EQ(real, 0.25f);
  // The callback adds to this only during a physics step, so 2 means one update in each step
  // rather than one for the frame.
  EXPECT_EQ(gameUpdatesInStep, 2);
  Time::SetTimeScale(0.5f);  // one step per frame, each standing for a quarter of real time
  engine.RunFrame(kFrame);
  // Half speed turns 0.25 s into 0.125 s of game time, one step. The real clock still moves on by
  // the whole 0.25 s.
  EXPECT_FLOAT_EQ(game, 0.375f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  Time::SetTimeScale(0.0f);  // no steps: real time carries on in the frame update
  engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(game, 0.375f);
  EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(TweensTest, DelayedCallRunsOnceOnItsClock) {
  int gameCalls = 0;
  int realCalls = 0;
  Tweens::DelayedCall(0.5f, [&] { ++gameCalls; });
  Tweens::DelayedCall(
      0.5f, [&] { ++realCalls; }, TimeKind::Real);
  engine.RunFrame(kFrame);
  // A quarter second has passed on both clocks, half of the wait.
  EXPECT_EQ(gameCalls + realCalls, 0);
  Time::SetTimeScale(0.0f);
  // A second of real time with the game stopped. The real call comes due after the first of these
  // frames and is not repeated in the others.
  engine.RunFrames(4, kFrame);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_EQ(realCalls, 1);
  Time::SetTimeScale(1.0f);
  // The game clock kept its first quarter second, so that call comes due in the first of these
  // frames and stays at one.
  engine.RunFrames(4, kFrame);
  EXPECT_EQ(gameCalls, 1);
  EXPECT_EQ(realCalls, 1);
}

TEST_F(TweensTest, DelayedCallCanBeKilledBeforeItFires) {
  int calls = 0;
  // A delayed call returns a handle like other tweens and can be given an id, so it can be
  // cancelled the same way.
  Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetId("click_wait");
  engine.RunFrame(kFrame);
  EXPECT_EQ(Tweens::Kill("click_wait"), 1);
  engine.RunFrames(4, kFrame);
  EXPECT_EQ(calls, 0);
}

// Uses a bare Engine because the fixture would already have added the system.
TEST(TweenSystemTest, AddsItselfToTheEngineOnFirstUse) {
  Engine engine;
  EXPECT_EQ(engine.GetSystem<TweenSystem>(), nullptr);
  float v = 0.0f;
  // With a duration of zero the tween has no time to divide into progress, and it lands on its end
  // in the first frame.
  Tweens::ToFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.0f);
  // Creating a tween is enough to add the system, before any frame has run.
  EXPECT_NE(engine.GetSystem<TweenSystem>(), nullptr);
  engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST(TweenSystemTest, HandlesFromAnEarlierEngineStayGone) {
  // Declared outside the block so that it outlives the engine its tween belongs to.
  TweenHandle old;
  {
    Engine engine;
    float v = 0.0f;
    // Five seconds and no frame run, so the tween ends with its engine and not by reaching its
    // end.
    old = Tweens::ToFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 5.0f);
    EXPECT_TRUE(old.IsActive());
  }
  Engine engine;
  float w = 0.0f;
  TweenHandle fresh = Tweens::ToFloat([&] { return w; }, [&](float x) { w = x; }, 1.0f, 5.0f);
  EXPECT_TRUE(fresh.IsActive());
  // Both tweens are the first of their engine. A handle that told tweens apart by place alone
  // would take the new one for its own.
  EXPECT_FALSE(old.IsActive());
}

}  // namespace
}  // namespace engine
