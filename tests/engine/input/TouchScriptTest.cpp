/*
 * Plays scripted touches and key presses through the Input system and checks what Input's static
 * queries report on each frame. RunAndWatch steps the engine and records the first touch, or the
 * mouse position when no touch is down, so a whole gesture compares as one list. A script starts
 * with Play and advances as frames run, so the expected values follow from the 0.25 s frame
 * length.
 */
#include "engine/input/TouchScript.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"

namespace engine {
namespace {

struct Seen {
  // Empty when no touch was down that frame, and then printed as -1.
  std::optional<TouchPhase> phase;
  float x;
  friend bool operator==(const Seen&, const Seen&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{" << (s.phase ? static_cast<int>(*s.phase) : -1) << ", " << s.x << "}";
  }
};

std::vector<Seen> RunAndWatch(Engine& engine, int frames, float dt) {
  std::vector<Seen> out;
  for (int i = 0; i < frames; ++i) {
    engine.RunFrame(dt);
    if (Input::TouchCount() == 0) {
      out.push_back({std::nullopt, Input::MousePosition().x});
    } else {
      out.push_back({Input::GetTouch(0).phase, Input::GetTouch(0).position.x});
    }
  }
  return out;
}

using P = TouchPhase;

TEST(TouchScriptTest, PressDragReleaseFrameByFrame) {
  Engine engine;
  Input& input = engine.AddSystem<Input>();
  // The press due at 0.5 s lands on frame 2. The drag covers 200 units in 1 s, so 50 a frame, and
  // the release at 1.5 s shares frame 6 with the drag's end at 300.
  input.Play(TouchScript().At(0.5f).Press({100, 300}).DragTo({300, 300}, 1.0f).Release());
  EXPECT_TRUE(input.IsScriptPlaying());
  const std::vector<Seen> expected{{std::nullopt, 0},  {P::Began, 100}, {P::Moved, 150},
                                   {P::Moved, 200},    {P::Moved, 250}, {P::Ended, 300},
                                   {std::nullopt, 300}};
  EXPECT_EQ(RunAndWatch(engine, 7, 0.25f), expected);
  EXPECT_FALSE(input.IsScriptPlaying());
}

TEST(TouchScriptTest, RunsOnRealTimeWhileTheGameIsStopped) {
  Engine engine;
  Input& input = engine.AddSystem<Input>();
  // Scaled time stands still from here, so the script can advance only by counting real time.
  Time::SetTimeScale(0.0f);
  input.Play(TouchScript().Tap({540, 200}).Wait(0.5f).PressKey(Key::C));
  EXPECT_EQ(RunAndWatch(engine, 1, 0.25f), (std::vector<Seen>{{P::Began, 540}}));
  EXPECT_EQ(RunAndWatch(engine, 1, 0.25f), (std::vector<Seen>{{P::Ended, 540}}));
  EXPECT_TRUE(Input::GetKeyDown(Key::C));
  EXPECT_EQ(RunAndWatch(engine, 1, 0.25f), (std::vector<Seen>{{std::nullopt, 540}}));
  EXPECT_TRUE(Input::GetKeyUp(Key::C));
}

TEST(TouchScriptTest, HoldingStillShowsStationaryAndASecondFingerIsSeparate) {
  Engine engine;
  Input& input = engine.AddSystem<Input>();
  input.Play(TouchScript()
                 .Press({10, 10})
                 .Wait(0.5f)
                 .Press({500, 10}, 1)
                 .DragTo({600, 10}, 0.5f, 1)
                 .Release(1)
                 .Wait(0.5f)
                 .Release());
  const std::vector<Seen> expected{{P::Began, 10},      {P::Stationary, 10}, {P::Stationary, 10},
                                   {P::Stationary, 10}, {P::Stationary, 10}, {P::Ended, 10},
                                   {std::nullopt, 10}};
  std::vector<Seen> seen;
  std::vector<int> counts;
  for (int i = 0; i < 7; ++i) {
    const std::vector<Seen> one = RunAndWatch(engine, 1, 0.25f);
    seen.push_back(one.front());
    counts.push_back(Input::TouchCount());
  }
  EXPECT_EQ(seen, expected);
  // Finger 1 lifts at 1.0 s, on frame 4, and still counts there because an ending touch is
  // reported for one last frame.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 2, 2, 1, 1, 0}));
}

TEST(TouchScriptTest, LengthIsTheEndOfTheLastStep) {
  // The 0.5 s start plus the 1 s drag; press and release add no time.
  EXPECT_FLOAT_EQ(TouchScript().At(0.5f).Press({0, 0}).DragTo({1, 0}, 1.0f).Release().Length(),
                  1.5f);
  EXPECT_TRUE(TouchScript().Finished());
}

}  // namespace
}  // namespace engine
