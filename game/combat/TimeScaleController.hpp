#pragma once

#include "engine/core/Component.hpp"

// Owns the stopping of game time. Panels and advertisements that freeze the game send counted
// requests through the hub request ActionManager::ChangeTimeScaleStatus (added on creation):
// true adds a stop and sets the time scale to 0, false releases one, and the time scale returns
// to 1 only when the last stop has been released. A release without a matching stop is ignored.
//
// The count belongs to this scene load; the time scale is global, so the game scene's builder
// sets it back to 1 when the scene loads (a level restarted while stopped would otherwise start
// with nothing left to release it).
class TimeScaleController final : public engine::Component {
 public:
  int stopRequestCount = 0;

  void ChangeTimeScaleStatus(bool stopTimeScale);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
