#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

class RemoteManager;

// Decides when an interstitial is due: a timer routine counts seconds of real time while neither
// a rewarded advertisement is on screen nor a lost level waits for its retry, and after
// `interstitial_time` counted seconds asks for a coffee break through the hub request
// OnInterstitialCoffeeBreakRequested. The period starts again from zero at the first game start
// of the run, at the end of every coffee break, when a coffee break finds no interstitial ready,
// and after a rewarded advertisement watched to the end; winning a level neither holds nor
// restarts it. With `interstitial_active` false nothing happens at all.
//
// A persistent component: the first one becomes Instance() and survives scene loads with its
// timer; the copy in every later load of the game scene re-reads the remote values, subscribes the
// surviving instance to the emptied hub and the new GameManager, and destroys itself. The timer
// waits at least one frame before a request, so a period of 0 cannot request again and again
// within one frame when no interstitial is loaded. Main thread only.
class InterstitialListener final : public engine::Component {
 public:
  static InterstitialListener* Instance();
  static void ResetInstance();

  int interCounter = 0;
  int interstitialWaitTime = 0;
  bool waitForOtherProcess = false;
  bool isRWActive = false;

  void SetListeners();
  void StartInterTimer();
  bool TimerRunning() const;

  void OnRWStatusChanged(bool active);
  void OnGameStart();
  void OnGameFail();
  void OnRewardedWatched();
  // Starts the timer at the first game start of the run only; later starts leave the running
  // period alone (subscribed with every load, so each GameManager has the same subscribers).
  void OnFirstGameStart();

 protected:
  void Awake() override;

 private:
  engine::Routine InterstitialIE();

  static inline engine::Handle<InterstitialListener> instance_;

  engine::Handle<RemoteManager> remoteManager_;
  engine::RoutineId routine_;
  bool active_ = false;
  bool firstGameStartSeen_ = false;
};
