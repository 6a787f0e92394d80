/*
 * Keeps one process-wide set of clocks and settings in a function-local static, shared by the
 * static methods without locking. BeginFrame advances the clocks once per frame from the clamped
 * delta. BeginFixedStep and EndFixedStep then bracket a fixed step, during which DeltaTime reports
 * the fixed length. They must be paired and not nested, since there is one slot for the saved
 * frame delta.
 */
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Clocks {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  double gameTime = 0.0;
  double realTime = 0.0;
  std::uint64_t frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
  float frameDeltaTime = 0.0f;  // deltaTime saved while a fixed step overrides it
  float maximumDeltaTime = Time::kDefaultMaximumDeltaTime;
};

Clocks& State() {
  static Clocks clocks;
  return clocks;
}

}  // namespace

float Time::DeltaTime() {
  return State().deltaTime;
}
float Time::UnscaledDeltaTime() {
  return State().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
  return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
  State().fixedDeltaTime = std::max(seconds, 1e-4f);
}
float Time::TimeScale() {
  return State().timeScale;
}
void Time::SetTimeScale(float scale) {
  // std::clamp would let NaN through, and one NaN added to gameTime would never leave it.
  State().timeScale = std::isnan(scale) ? 0.0f : std::clamp(scale, 0.0f, kMaxTimeScale);
}
float Time::MaximumDeltaTime() {
  return State().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
  State().maximumDeltaTime =
      std::isnan(seconds) ? kDefaultMaximumDeltaTime : std::max(seconds, 1e-4f);
}
float Time::ClampFrameDelta(float unscaledDelta) {
  if (!(unscaledDelta > 0.0f)) return 0.0f;  // NaN too
  return std::min(unscaledDelta, State().maximumDeltaTime);
}
double Time::GameTime() {
  return State().gameTime;
}
double Time::RealTime() {
  return State().realTime;
}
std::uint64_t Time::FrameCount() {
  return State().frameCount;
}
int Time::TargetFrameRate() {
  return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
  State().targetFrameRate = fps;
}
bool Time::InFixedStep() {
  return State().inFixedStep;
}

void Time::Reset() {
  // Settings go back to their defaults too, not just the counters.
  State() = Clocks{};
}

void Time::BeginFrame(float unscaledDelta) {
  Clocks& c = State();
  unscaledDelta = ClampFrameDelta(unscaledDelta);
  ++c.frameCount;
  c.unscaledDeltaTime = unscaledDelta;
  c.deltaTime = unscaledDelta * c.timeScale;
  // Sums clamped deltas, so realTime falls behind the wall clock after a stall: with a maximum of
  // 0.1, a 3 second frame adds 0.1.
  c.realTime += unscaledDelta;
  c.gameTime += c.deltaTime;
}

void Time::BeginFixedStep() {
  Clocks& c = State();
  c.frameDeltaTime = c.deltaTime;
  c.deltaTime = c.fixedDeltaTime;
  c.inFixedStep = true;
}

void Time::EndFixedStep() {
  Clocks& c = State();
  c.deltaTime = c.frameDeltaTime;
  c.inFixedStep = false;
}

void Time::EndFrame() {}

}  // namespace engine
