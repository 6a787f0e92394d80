/*
 * Times the requests for coffee breaks with one restartable routine. Hub and level events set two
 * hold flags or restart the routine, and the routine reads the flags between its one-second waits.
 * After a request it ends, and the answer to that request starts the next period.
 */
#include "ads/InterstitialListener.hpp"

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"
#include "sdk/RemoteManager.hpp"

InterstitialListener* InterstitialListener::Instance() {
  return instance_.Get();
}

void InterstitialListener::ResetInstance() {
  instance_.Reset();
}

void InterstitialListener::Awake() {
  if (InterstitialListener* alive = instance_.Get(); alive != nullptr && alive != this) {
    alive->SetListeners();
    world().Destroy(gameObject());
    return;
  }
  instance_ = this;
  SetListeners();
  world().DontDestroyOnLoad(gameObject());
}

void InterstitialListener::SetListeners() {
  RemoteManager& remote = RemoteManager::Instance();
  remoteManager_ = &remote;
  active_ = remote.InterstitialActive();
  // Leaving before any subscription means that no event can start the timer.
  if (!active_) return;
  // The surviving instance may still be subscribed, so each handler is removed before it is added.
  ActionManager::OnRewardedWatched.Remove(this, &InterstitialListener::OnRewardedWatched);
  ActionManager::OnRWStatusChanged.Remove(this, &InterstitialListener::OnRWStatusChanged);
  ActionManager::OnRewardedWatched.Add(this, &InterstitialListener::OnRewardedWatched);
  ActionManager::OnRWStatusChanged.Add(this, &InterstitialListener::OnRWStatusChanged);
  interstitialWaitTime = remote.InterstitialTime();
  if (GameManager* manager = GameManager::Instance()) {
    manager->GameStart.Add(this, &InterstitialListener::OnGameStart);
    manager->GameFail.Add(this, &InterstitialListener::OnGameFail);
    manager->GameStart.Add(this, &InterstitialListener::OnFirstGameStart);
  }
}

void InterstitialListener::OnFirstGameStart() {
  if (firstGameStartSeen_) return;
  firstGameStartSeen_ = true;
  StartInterTimer();
}

void InterstitialListener::OnRWStatusChanged(bool active) {
  isRWActive = active;
}

void InterstitialListener::OnGameStart() {
  waitForOtherProcess = false;
  isRWActive = false;
}

void InterstitialListener::OnGameFail() {
  // Either flag holds the count. Both stay set until the next game start clears them.
  waitForOtherProcess = true;
  isRWActive = true;
}

void InterstitialListener::OnRewardedWatched() {
  StartInterTimer();
}

bool InterstitialListener::TimerRunning() const {
  return routine_ && engine::World::HasCurrent() && world().scheduler().IsRunning(routine_);
}

void InterstitialListener::StartInterTimer() {
  // Stops the previous routine so that two never count at once.
  if (routine_) {
    StopRoutine(routine_);
    routine_ = {};
  }
  // isRWActive is left alone, so a timer restarted under a rewarded advertisement still waits for
  // it.
  waitForOtherProcess = false;
  routine_ = StartRoutine(InterstitialIE());
}

engine::Routine InterstitialListener::InterstitialIE() {
  interCounter = 0;
  if (interstitialWaitTime <= 0) co_await engine::NextFrame();
  while (interCounter < interstitialWaitTime) {
    // A hold delays the count without resetting it: if one begins after 12 counted seconds, the
    // 13th is added only once both flags are clear.
    co_await engine::WaitForSecondsRealtime(1.0f);
    while (isRWActive || waitForOtherProcess) co_await engine::NextFrame();
    ++interCounter;
  }
  while (waitForOtherProcess) co_await engine::NextFrame();
  // Ends without a restart; counting resumes when another event calls StartInterTimer().
  if (ActionManager::OnInterstitialCoffeeBreakRequested.Empty()) co_return;
  engine::Handle<InterstitialListener> self(this);
  ActionManager::OnInterstitialCoffeeBreakRequested.Invoke(
      [self](bool ready) {
        if (InterstitialListener* listener = self.Get(); listener != nullptr && !ready) {
          listener->StartInterTimer();
        }
      },
      [self] {
        if (InterstitialListener* listener = self.Get()) listener->StartInterTimer();
      });
}
