/*
 * Freezes and resumes global game time by counting the stop requests that arrive through the hub.
 */
#include "combat/TimeScaleController.hpp"

#include "core/hub/ActionManager.hpp"
#include "engine/core/Time.hpp"

void TimeScaleController::Awake() {
  ActionManager::ChangeTimeScaleStatus.Add(this, &TimeScaleController::ChangeTimeScaleStatus);
}

void TimeScaleController::OnDestroy() {
  ActionManager::ChangeTimeScaleStatus.Remove(this, &TimeScaleController::ChangeTimeScaleStatus);
}

void TimeScaleController::ChangeTimeScaleStatus(bool stopTimeScale) {
  if (stopTimeScale) {
    ++stopRequestCount;
    engine::Time::SetTimeScale(0.0f);
    return;
  }
  // Without this, a stray release would leave -1; the next stop and release would end at -1, not
  // 0, and time would stay frozen.
  if (stopRequestCount <= 0) return;
  --stopRequestCount;
  if (stopRequestCount == 0) engine::Time::SetTimeScale(1.0f);
}
