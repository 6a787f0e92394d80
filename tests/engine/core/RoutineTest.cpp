#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "support/EngineFixture.hpp"

namespace {

using testing_support::EngineFixture;

class Runner : public engine::Component {
 public:
  std::vector<std::string> log;

  engine::Routine Ticker(engine::TimeKind kind, float period) {
    for (int i = 0;; ++i) {
      if (kind == engine::TimeKind::Game) {
        co_await engine::WaitForSeconds(period);
      } else {
        co_await engine::WaitForSecondsRealtime(period);
      }
      log.push_back("tick" + std::to_string(i));
    }
  }
  engine::Routine Inner() {
    log.push_back("inner-begin");
    co_await engine::NextFrame();
    log.push_back("inner-end");
  }
  engine::Routine Outer() {
    log.push_back("outer-begin");
    co_await Inner();
    log.push_back("outer-end");
  }
  engine::Routine StopsItself() {
    log.push_back("before");
    StopAllRoutines();
    co_await engine::NextFrame();
    log.push_back("after");  // never reached
  }
  engine::Routine Until(const bool& flag) {
    co_await engine::WaitUntil([&flag] { return flag; });
    log.push_back("until");
  }
};

class RoutineTest : public EngineFixture {
 protected:
  Runner& MakeRunner() { return engine::GameObject::Create("runner").AddComponent<Runner>(); }
};

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  Runner& game = MakeRunner();
  Runner& real = MakeRunner();
  game.StartRoutine(game.Ticker(engine::TimeKind::Game, 0.5f));
  real.StartRoutine(real.Ticker(engine::TimeKind::Real, 0.5f));
  // Each wait starts when the previous one resumed, so ticks may be up to a frame late:
  // the checkpoints sit between the ticks.
  Seconds(1.1, 0.01f);
  EXPECT_EQ(game.log.size(), 2u);
  EXPECT_EQ(real.log.size(), 2u);
  engine::Time::SetTimeScale(0.0f);
  Seconds(1.0, 0.01f);
  EXPECT_EQ(game.log.size(), 2u);
  EXPECT_EQ(real.log.size(), 4u);
  engine::Time::SetTimeScale(2.0f);
  Seconds(1.0, 0.01f);
  EXPECT_EQ(game.log.size(), 6u);
  EXPECT_EQ(real.log.size(), 6u);
}

TEST_F(RoutineTest, RoutinesEndWithDeactivationAndDestructionButNotWithDisable) {
  Runner& r = MakeRunner();
  engine::RoutineId id = r.StartRoutine(r.Ticker(engine::TimeKind::Game, 0.1f));
  r.SetEnabled(false);
  Seconds(0.25, 0.01f);
  EXPECT_EQ(r.log.size(), 2u);  // a disabled component's routines keep running
  r.gameObject().SetActive(false);
  EXPECT_FALSE(Eng().scheduler().IsRunning(id));
  r.gameObject().SetActive(true);
  Seconds(0.5, 0.01f);
  EXPECT_EQ(r.log.size(), 2u);  // reactivation does not restart them

  r.StartRoutine(r.Ticker(engine::TimeKind::Game, 0.1f));
  r.Invoke(0.05f, [&r] { r.log.push_back("late"); });
  EXPECT_EQ(Eng().scheduler().Count(), 2u);
  World().Destroy(r.gameObject());
  Frames(1);
  EXPECT_EQ(Eng().scheduler().Count(), 0u);
  Seconds(1.0);  // nothing resumes on the freed owner (ASan would see it)
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndResumesItsCaller) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.Outer());
  EXPECT_EQ(r.log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  Frames(1);
  EXPECT_EQ(r.log,
            (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
  EXPECT_EQ(Eng().scheduler().Count(), 0u);
}

TEST_F(RoutineTest, StopFromInsideAndStopByIdAndWaitUntil) {
  Runner& r = MakeRunner();
  r.StartRoutine(r.StopsItself());
  Frames(3);
  EXPECT_EQ(r.log, (std::vector<std::string>{"before"}));

  bool flag = false;
  r.log.clear();
  r.StartRoutine(r.Until(flag));
  engine::RoutineId ticker = r.StartRoutine(r.Ticker(engine::TimeKind::Game, 0.01f));
  Frames(3);
  r.StopRoutine(ticker);
  const std::size_t ticks = r.log.size();
  EXPECT_GE(ticks, 2u);
  flag = true;
  Frames(2);
  EXPECT_EQ(r.log.size(), ticks + 1);
  EXPECT_EQ(r.log.back(), "until");
}

TEST_F(RoutineTest, DelayedCallsOnBothClocksAndCancellation) {
  Runner& r = MakeRunner();
  r.Invoke(0.5f, [&r] { r.log.push_back("game"); });
  r.Invoke(
      0.5f, [&r] { r.log.push_back("real"); }, engine::TimeKind::Real);
  engine::RoutineId cancelled = r.Invoke(0.2f, [&r] { r.log.push_back("cancelled"); });
  r.StopRoutine(cancelled);
  engine::Time::SetTimeScale(0.0f);
  Seconds(0.6, 0.01f);
  EXPECT_EQ(r.log, (std::vector<std::string>{"real"}));
  engine::Time::SetTimeScale(1.0f);
  engine::RoutineId repeat = r.InvokeRepeating(0.0f, 0.25f, [&r] { r.log.push_back("rep"); });
  Seconds(0.6, 0.01f);
  r.StopRoutine(repeat);
  Seconds(1.0, 0.01f);
  // The repeating call fired at 0, 0.25 and 0.5 s after it was set up; the game call once.
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "rep"), 3);
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "game"), 1);
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "cancelled"), 0);
}

}  // namespace

namespace {

// Ended routines leave their scheduler entry and frame memory for later ones: an id kept from
// an ended routine must not name, stop or report the routine that reuses them, and lookups by id
// must find every live routine among many short ones.
TEST_F(RoutineTest, IdsOfEndedRoutinesStayStaleWhenTheirEntriesAreReused) {
  Runner& r = MakeRunner();
  std::vector<engine::RoutineId> ended;
  for (int i = 0; i < 20; ++i) ended.push_back(r.Invoke(0.0f, [&r] { r.log.push_back("once"); }));
  Frames(2);
  ASSERT_EQ(r.log.size(), 20u);
  engine::Scheduler& scheduler = World().scheduler();
  for (engine::RoutineId id : ended) EXPECT_FALSE(scheduler.IsRunning(id));

  r.log.clear();
  std::vector<engine::RoutineId> live;
  for (int i = 0; i < 20; ++i)
    live.push_back(r.StartRoutine(r.Ticker(engine::TimeKind::Game, 0.01f)));
  for (engine::RoutineId id : ended) r.StopRoutine(id);  // stale: changes nothing
  EXPECT_EQ(scheduler.Count(), 20u);
  for (engine::RoutineId id : live) EXPECT_TRUE(scheduler.IsRunning(id));
  // Stop every other one by id; the rest keep ticking.
  for (std::size_t i = 0; i < live.size(); i += 2) r.StopRoutine(live[i]);
  EXPECT_EQ(scheduler.Count(), 10u);
  for (std::size_t i = 0; i < live.size(); ++i) EXPECT_EQ(scheduler.IsRunning(live[i]), i % 2 == 1);
  Frames(2, 0.02f);
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "tick0"), 10);
}

}  // namespace
