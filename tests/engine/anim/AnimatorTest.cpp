/*
 * Drives an Animator through whole engine frames and checks which clip plays, how far it is and in
 * which order its events arrive. The fixture's clips write to one shared log: an event's own hook
 * runs first, then the OnClipEvent listener adds "clip.event". Play, SetTrigger and SetBool can
 * switch the clip at once, between frames, while RunFrame moves it on by the frame time multiplied
 * by its speed. A test therefore sets the state, runs a counted number of frames and then reads
 * the log.
 */
#include "engine/anim/Animator.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One eighth is exact in binary, so frames add up without rounding: two reach an event at 0.25 and
// four the end of a clip of 0.5.
constexpr float kFrame = 0.125f;

// An animator with an idle loop and a short recoil clip that the "Fire" trigger starts from any
// clip; the recoil's sample and events are logged.
class AnimatorTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so engine has to stay above anim: it then
  // exists before the game object is created.
  AnimatorTest() : anim(GameObject::Create("cannon").AddComponent<Animator>()) {
    // Name, length and whether it loops. As the first clip added, it is the one the animator
    // starts in.
    anim.AddClip({"Idle", 1.0f, true});
    // Plays once and then goes on to "Idle". "End" has no hook, so it reaches the log only through
    // the listener below, while "Peak" leaves two entries.
    anim.AddClip({"Fire",
                  0.5f,
                  false,
                  "Idle",
                  {{0.25f, "Peak", [this] { log.push_back("peak callback"); }}, {0.5f, "End", {}}},
                  [this](float u) { recoil = u; }});
    // The empty source name matches whichever clip is playing, "Fire" included, which is what lets
    // a second trigger restart it.
    anim.AddTriggerTransition("", "Fire", "Fire");
    anim.OnClipEvent.Add([this](std::string_view clip, std::string_view event) {
      log.push_back(std::string(clip) + "." + std::string(event));
    });
  }

  Engine engine;
  Animator& anim;
  std::vector<std::string> log;
  // Outside the range 0 to 1 of a sample, so a sample at 0 can be told from none at all.
  float recoil = -1.0f;
};

TEST_F(AnimatorTest, StartsInTheFirstClip) {
  engine.RunFrame(kFrame);
  EXPECT_EQ(anim.CurrentClip(), "Idle");
  EXPECT_FLOAT_EQ(anim.ClipTime(), kFrame);
}

// Setting the trigger switches the clip and samples it at 0 before a frame has run. The first
// frame gives 0.125 / 0.5 = 0.25, the second reaches "Peak" at 0.25, and two more reach "End" at
// 0.5 and hand over to "Idle".
TEST_F(AnimatorTest, TriggerRunsTheClipItsEventsAndGoesOn) {
  engine.RunFrame(kFrame);
  anim.SetTrigger("Fire");
  EXPECT_EQ(anim.CurrentClip(), "Fire");
  EXPECT_FALSE(anim.IsTriggerSet("Fire"));  // consumed by the transition
  EXPECT_FLOAT_EQ(recoil, 0.0f);
  engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(recoil, 0.25f);
  EXPECT_THAT(log, IsEmpty());
  engine.RunFrame(kFrame);
  EXPECT_THAT(log, ElementsAre("peak callback", "Fire.Peak"));
  engine.RunFrames(2, kFrame);
  EXPECT_THAT(log, ElementsAre("peak callback", "Fire.Peak", "Fire.End"));
  EXPECT_EQ(anim.CurrentClip(), "Idle");
}

// Three frames reach 0.375, past "Peak" but short of "End". The restart goes back to 0, so "Peak"
// comes a second time and "End" only once, from the second run.
TEST_F(AnimatorTest, TriggerDuringTheClipRestartsIt) {
  anim.SetTrigger("Fire");
  engine.RunFrames(3, kFrame);
  EXPECT_FLOAT_EQ(anim.ClipTime(), 0.375f);
  anim.SetTrigger("Fire");
  EXPECT_FLOAT_EQ(anim.ClipTime(), 0.0f);
  engine.RunFrames(4, kFrame);
  EXPECT_THAT(log,
              ElementsAre("peak callback", "Fire.Peak", "peak callback", "Fire.Peak", "Fire.End"));
}

// A trigger with no transition out of the current clip stays set instead of being lost, and is
// taken once "Ready" plays. ResetTrigger withdraws it, so the later return to "Ready" stays there.
TEST_F(AnimatorTest, TriggerWaitsForAMatchingTransitionAndCanBeReset) {
  anim.AddClip({"Ready", 1.0f, true});
  anim.AddClip({"Shot", 0.25f, false, "Ready"});
  anim.AddTriggerTransition("Ready", "Shoot", "Shot");
  anim.SetTrigger("Shoot");
  engine.RunFrame(kFrame);
  EXPECT_EQ(anim.CurrentClip(), "Idle");
  EXPECT_TRUE(anim.IsTriggerSet("Shoot"));
  anim.Play("Ready");
  engine.RunFrame(kFrame);
  EXPECT_EQ(anim.CurrentClip(), "Shot");
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(anim.CurrentClip(), "Ready");
  anim.Play("Idle");
  anim.SetTrigger("Shoot");
  anim.ResetTrigger("Shoot");
  EXPECT_FALSE(anim.IsTriggerSet("Shoot"));
  anim.Play("Ready");
  engine.RunFrame(kFrame);
  EXPECT_EQ(anim.CurrentClip(), "Ready");
}

// With no next clip named, "Logo" stays at its end, with normalized time 1, and the end event is
// not repeated in later frames. Setting the bool again changes nothing, as its transition leads
// only out of "Idle".
TEST_F(AnimatorTest, BoolEntersItsClipOnceAndTheClipHoldsItsEnd) {
  int ended = 0;
  anim.AddClip({"Logo", 0.5f, false, "", {{0.5f, "LogoEnd", [&] { ++ended; }}}});
  anim.AddBoolTransition("Idle", "Start", true, "Logo");
  engine.RunFrame(kFrame);
  anim.SetBool("Start", true);
  EXPECT_TRUE(anim.GetBool("Start"));
  EXPECT_EQ(anim.CurrentClip(), "Logo");
  engine.RunFrames(8, kFrame);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(anim.CurrentClip(), "Logo");
  EXPECT_FLOAT_EQ(anim.NormalizedTime(), 1.0f);
  anim.SetBool("Start", true);
  engine.RunFrame(kFrame);
  EXPECT_EQ(ended, 1);
}

// Eight frames make 1.0, two laps of 0.5. "Begin" comes once at the start and again after each
// "Finish", so the list ends with the start of a third lap.
TEST_F(AnimatorTest, LoopingClipFiresEndThenStartEventsAtEveryWrap) {
  anim.AddClip({"Spin", 0.5f, true, "", {{0.0f, "Begin", {}}, {0.5f, "Finish", {}}}});
  anim.Play("Spin");
  engine.RunFrames(8, kFrame);
  EXPECT_THAT(log,
              ElementsAre("Spin.Begin", "Spin.Finish", "Spin.Begin", "Spin.Finish", "Spin.Begin"));
}

TEST_F(AnimatorTest, AnEventThatLeavesTheClipStopsItsLaterEvents) {
  anim.AddClip({"Hit",
                0.5f,
                false,
                "",
                {{0.1f, "First", [&] { anim.Play("Idle"); }}, {0.2f, "Second", {}}}});
  anim.Play("Hit");
  // One step of 0.5 passes both events, at 0.1 and 0.2, so the clip changes while the events of a
  // single frame are still being worked through.
  engine.RunFrame(0.5f);
  EXPECT_EQ(anim.CurrentClip(), "Idle");
  EXPECT_THAT(log, IsEmpty());  // the hook of "First" and all of "Second" never ran
}

// Steps far longer than the clip (a hostile speed-up, a clock jump) land in the lap the clip
// reaches without stepping every lap, so the frame ends at once; a step that is no number
// leaves the clip where it is.
TEST_F(AnimatorTest, AHugeOrNonFiniteStepWrapsALoopWithoutSteppingEveryLap) {
  const struct {
    float speed;
    bool moves;
  } cases[] = {{1e9f, true},
               {1e30f, true},
               {std::numeric_limits<float>::max(), true},
               {std::numeric_limits<float>::infinity(), false},
               {std::numeric_limits<float>::quiet_NaN(), false}};
  anim.AddClip({"Spin", 0.5f, true, "", {{0.0f, "Begin", {}}, {0.5f, "Finish", {}}}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    // Back to normal speed before the clip is restarted, so the infinite or NaN speed of one case
    // doesn't carry into the next.
    anim.SetSpeed(1.0f);
    anim.Play("Spin");
    // Play has already fired "Begin" at time 0; clearing here leaves only what the frame itself
    // adds.
    log.clear();
    anim.SetSpeed(c.speed);
    engine.RunFrame(kFrame);
    // These two bounds also catch a NaN clip time, since NaN fails both comparisons.
    EXPECT_GE(anim.ClipTime(), 0.0f);
    EXPECT_LT(anim.ClipTime(), 0.5f);
    if (c.moves) {
      // The end of the lap, one whole lap for all that were skipped, the start of the last one.
      EXPECT_THAT(log, ElementsAre("Spin.Finish", "Spin.Begin", "Spin.Finish", "Spin.Begin"));
    } else {
      EXPECT_THAT(log, IsEmpty());
      EXPECT_EQ(anim.ClipTime(), 0.0f);
    }
  }
}

// Four frames at time scale 0 leave the game clock at 0 and bring the real one to 0.5. At speed 2
// the next frame adds 0.125 * 2, giving 0.75, so speed still applies to real time.
TEST(AnimatorClockTest, GameTimeStopsAtTimeScaleZeroAndRealTimeDoesNot) {
  Engine engine;
  Animator& game = GameObject::Create("game").AddComponent<Animator>();
  Animator& real = GameObject::Create("real").AddComponent<Animator>();
  game.AddClip({"Idle", 10.0f, true});
  real.AddClip({"Idle", 10.0f, true});
  real.SetTimeKind(TimeKind::Real);
  Time::SetTimeScale(0.0f);
  engine.RunFrames(4, kFrame);
  EXPECT_FLOAT_EQ(game.ClipTime(), 0.0f);
  EXPECT_FLOAT_EQ(real.ClipTime(), 0.5f);
  real.SetSpeed(2.0f);
  engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(real.ClipTime(), 0.75f);
}

}  // namespace
}  // namespace engine
