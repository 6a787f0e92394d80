/*
 * Runs two callbacks from the frame loop, the second only when game time stops or restarts.
 */
#include "presentation/audio/AudioPoolHolder.hpp"

#include "engine/core/Time.hpp"

void AudioPoolHolder::Awake() {
  // Sampled on waking so the first Update compares against a real state.
  stopped_ = engine::Time::TimeScale() == 0.0f;
}

void AudioPoolHolder::Update() {
  if (onFrame) onFrame();
  const bool stopped = engine::Time::TimeScale() == 0.0f;
  if (stopped == stopped_) return;
  stopped_ = stopped;
  if (onTimeScaleChanged) onTimeScaleChanged();
}
