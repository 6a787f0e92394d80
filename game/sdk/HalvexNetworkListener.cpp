/*
 * Runs one polling routine that asks for connectivity, waits for the answer and then pauses. Awake
 * and the success action start it through Restart, and focus changes stop or start it. The answer
 * comes in through a callback that writes answer_, which the routine watches.
 */
#include "sdk/HalvexNetworkListener.hpp"

#include "core/hub/ActionManager.hpp"
#include "sdk/HalvexNetworkConnection.hpp"

void HalvexNetworkListener::Awake() {
  wait_ = listeningWaitTime;
  ActionManager::OnInternetConnectionSuccess.Add(this, &HalvexNetworkListener::Restart);
  Restart();
}

void HalvexNetworkListener::OnDestroy() {
  ActionManager::OnInternetConnectionSuccess.Remove(this, &HalvexNetworkListener::Restart);
}

void HalvexNetworkListener::Restart() {
  StopAllRoutines();
  loop_ = StartRoutine(Listen());
}

engine::Routine HalvexNetworkListener::Listen() {
  listening_ = true;
  while (true) {
    // An answer to a check of a stopped loop is told apart by its number and ignored.
    const int check = ++checksStarted_;
    // Cleared before the request goes out, so the wait below cannot end on the previous answer.
    answer_ = -1;
    engine::Handle<HalvexNetworkListener> self(this);
    HalvexNetworkConnection::CheckInternetConnection([self, check](bool online) {
      HalvexNetworkListener* listener = self.Get();
      if (listener != nullptr && listener->checksStarted_ == check) listener->answer_ = online;
    });
    co_await engine::WaitUntil([this] { return answer_ >= 0; });
    hasInternetConnection = answer_ == 1;
    if (!hasInternetConnection) {
      // Cleared before the event, so its handlers already see IsListening() as false.
      listening_ = false;
      ActionManager::OnInternetConnectionFailed.Invoke();
      co_return;
    }
    co_await engine::WaitForSecondsRealtime(wait_);
  }
}

void HalvexNetworkListener::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) {
    StopAllRoutines();
    listening_ = false;
    return;
  }
  if (hasInternetConnection) {
    StopRoutine(loop_);
    loop_ = StartRoutine(Listen());
  }
}
