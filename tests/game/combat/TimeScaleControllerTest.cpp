/*
 * Checks that stop requests for game time are counted, so that time runs again only when the last
 * one is released. Requests travel through the hub's ChangeTimeScaleStatus, true to stop and false
 * to release, and the controller turns the count into a time scale of 0 or 1. The hub and the time
 * scale are both global, so they are reset between cases as well as between tests.
 */
#include "combat/TimeScaleController.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "support/EngineFixture.hpp"

namespace {

class TimeScaleControllerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ActionManager::ClearActionManagerData();
  }
  void TearDown() override {
    ActionManager::ClearActionManagerData();
    EngineFixture::TearDown();
  }
};

// Counts game-time frames: stands still while game time is stopped.
class GameClockProbe final : public engine::Component {
 public:
  // A sum of seconds, not a number of frames.
  double gameSeconds = 0.0;

 protected:
  void Update() override { gameSeconds += engine::Time::DeltaTime(); }
};

TEST_F(TimeScaleControllerTest, GameTimeRunsOnlyWhenEveryStopHasBeenReleased) {
  // One request, followed by the time scale and the number of outstanding stops expected right
  // after it.
  struct Step {
    bool stop;
    float scale;
    int count;
  };
  struct Case {
    std::string name;
    std::vector<Step> steps;
  };
  // The count never drops below zero: in the second case the early release leaves it at 0, so the
  // stop that follows reaches 1 and needs just one release.
  const std::vector<Case> cases = {
      {"two stops, one release: still stopped; the second release restarts; a third does nothing",
       {{true, 0, 1}, {true, 0, 2}, {false, 0, 1}, {false, 1, 0}, {false, 1, 0}}},
      {"a release without a stop is ignored", {{false, 1, 0}, {true, 0, 1}, {false, 1, 0}}},
      {"a stop while stopped needs its own release", {{true, 0, 1}, {true, 0, 2}, {false, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The third case leaves time stopped, and a handler of an earlier controller would answer as
    // well, so each case starts with normal time and an empty hub.
    engine::Time::SetTimeScale(1.0f);
    ActionManager::ClearActionManagerData();
    auto& controller =
        engine::GameObject::Create("TimeScaleController").AddComponent<TimeScaleController>();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      ActionManager::ChangeTimeScaleStatus.Invoke(c.steps[i].stop);
      EXPECT_EQ(engine::Time::TimeScale(), c.steps[i].scale);
      EXPECT_EQ(controller.stopRequestCount, c.steps[i].count);
    }
    World().DestroyImmediate(controller.gameObject());
  }
}

TEST_F(TimeScaleControllerTest, StoppedTimeHoldsGameTimeButNotRealTime) {
  engine::GameObject::Create("TimeScaleController").AddComponent<TimeScaleController>();
  auto& probe = engine::GameObject::Create("Probe").AddComponent<GameClockProbe>();
  Frames(1);
  ActionManager::ChangeTimeScaleStatus.Invoke(true);
  const double real = engine::Time::RealTime();
  const double game = engine::Time::GameTime();
  const double before = probe.gameSeconds;
  // Thirty frames are half a second of real time, and frames go on being run while game time
  // stands still.
  Frames(30);
  EXPECT_DOUBLE_EQ(engine::Time::GameTime(), game);
  EXPECT_DOUBLE_EQ(probe.gameSeconds, before);
  EXPECT_NEAR(engine::Time::RealTime() - real, 0.5, 1e-3);
  ActionManager::ChangeTimeScaleStatus.Invoke(false);
  Frames(30);
  EXPECT_NEAR(probe.gameSeconds - before, 0.5, 1e-3);
}

}  // namespace
