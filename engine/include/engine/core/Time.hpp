#pragma once

#include <cstdint>

namespace engine {

// The engine's clocks, read by game code. Game time is scaled by TimeScale (0 stops it, and
// with it physics, game-time routines and game-time tweens); real time is not scaled. Both are
// advanced only by the Engine's frame, from a real clock in the window and from a virtual clock
// in headless runs, so nothing here reads the wall clock.
class Time {
 public:
  // The longest real step one frame may take, in seconds. A longer step (a stall, a debugger, a
  // clock jump, a hostile speed-up) is cut to this, the way engines cap their maximum delta
  // time, so no routine, tween or animation ever faces an absurd step; a step that is not a
  // number counts as none.
  static constexpr float kDefaultMaximumDeltaTime = 1.0f;
  // The largest time scale; a scale that is not a number stops game time.
  static constexpr float kMaxTimeScale = 100.0f;

  // Scaled seconds of this frame; inside a physics step, the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float TimeScale();
  static void SetTimeScale(float scale);  // clamped to 0..kMaxTimeScale; NaN gives 0
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);  // at least 1e-4 s
  // `unscaledDelta` as a frame takes it: 0 for NaN and negative steps, at most the maximum.
  static float ClampFrameDelta(float unscaledDelta);
  // Scaled seconds since the engine started.
  static double GameTime();
  // Unscaled seconds since the engine started.
  static double RealTime();
  // Number of the current frame (1 for the first); between frames, the last one run.
  static std::uint64_t FrameCount();
  // Frames per second the windowed loop aims for; 0 or less follows vsync.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool InFixedStep();

  // Restores every clock and setting to its start value (done when an Engine is created).
  static void Reset();

 private:
  friend class Engine;
  static void BeginFrame(float unscaledDelta);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void EndFrame();
};

}  // namespace engine
