#include "engine/core/Time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.hpp"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A frame step is at most the maximum delta time, and none when it is no number or negative:
// no routine, tween or animation ever sees an absurd step, and the clocks stay finite.
TEST(TimeTest, AFrameStepIsCutToTheMaximumDeltaTime) {
  const struct {
    float step;
    float taken;
  } cases[] = {
      {1.0f / 60.0f, 1.0f / 60.0f},
      {Time::kDefaultMaximumDeltaTime, Time::kDefaultMaximumDeltaTime},
      {5.0f, Time::kDefaultMaximumDeltaTime},
      {1e9f, Time::kDefaultMaximumDeltaTime},
      {kInf, Time::kDefaultMaximumDeltaTime},
      {kNaN, 0.0f},
      {-1.0f, 0.0f},
      {-kInf, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    Engine engine;
    engine.RunFrame(c.step);
    EXPECT_EQ(Time::UnscaledDeltaTime(), c.taken);
    EXPECT_EQ(Time::DeltaTime(), c.taken);
    EXPECT_EQ(Time::RealTime(), static_cast<double>(c.taken));
    EXPECT_EQ(Time::GameTime(), static_cast<double>(c.taken));
  }
}

TEST(TimeTest, TheMaximumDeltaTimeCanBeSetAndSurvivesNoNonsense) {
  Engine engine;
  Time::SetMaximumDeltaTime(0.25f);
  engine.RunFrame(0.5f);
  EXPECT_EQ(Time::UnscaledDeltaTime(), 0.25f);
  for (const float bad : {kNaN, -1.0f, 0.0f}) {
    SCOPED_TRACE(bad);
    Time::SetMaximumDeltaTime(bad);
    EXPECT_GT(Time::MaximumDeltaTime(), 0.0f);
    EXPECT_TRUE(std::isfinite(Time::MaximumDeltaTime()));
  }
}

TEST(TimeTest, TheTimeScaleStaysWithinItsRange) {
  const struct {
    float scale;
    float kept;
  } cases[] = {{2.0f, 2.0f},
               {-5.0f, 0.0f},
               {kNaN, 0.0f},
               {1e9f, Time::kMaxTimeScale},
               {kInf, Time::kMaxTimeScale}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    Engine engine;
    Time::SetTimeScale(c.scale);
    EXPECT_EQ(Time::TimeScale(), c.kept);
    engine.RunFrame(0.5f);
    EXPECT_EQ(Time::DeltaTime(), 0.5f * c.kept);
  }
}

// A step that advances no time would make the loop run for ever.
TEST(TimeTest, RunningForSecondsWithAStepOfNoTimeReturns) {
  for (const float step : {0.0f, -1.0f, kNaN}) {
    SCOPED_TRACE(step);
    Engine engine;
    engine.RunSeconds(1.0, step);
    EXPECT_EQ(Time::FrameCount(), 0u);
  }
}

}  // namespace
}  // namespace engine
