#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

// Checks connectivity during play: one check, then a pause of `listeningWaitTime` real seconds
// while online, over and over. An offline answer raises ActionManager::OnInternetConnectionFailed
// (the error panel opens) and ends the loop; ActionManager::OnInternetConnectionSuccess starts it
// afresh. Losing the application's focus stops it; regaining focus restarts it only while the
// last check was online (offline, the panel's Retry is the way back).
//
// Made anew with every load of the game scene. Main thread only.
class HalvexNetworkListener : public engine::Component {
 public:
  float listeningWaitTime = 10.0f;  // read once, on creation
  bool hasInternetConnection = true;

  void OnApplicationFocus(bool hasFocus);
  // Checks started since creation (for the tools that watch it).
  int ChecksStarted() const { return checksStarted_; }
  bool IsListening() const { return listening_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Restart();
  engine::Routine Listen();

  float wait_ = 10.0f;
  engine::RoutineId loop_{};
  int checksStarted_ = 0;
  int answer_ = -1;  // of the latest check: -1 none yet, 0 offline, 1 online
  bool listening_ = false;
};
