#pragma once

#include <functional>

#include "engine/core/Event.hpp"

namespace platform {
class RemoteConfigClient;
}

// Brings up the remote-config service for the boot: the dependency check (a service is
// configured), then a fetch and activation of the remote values. Success raises
// OnFirebaseInitialized with the service; an unavailable service raises OnFirebaseInitializeFailed.
//
// A fetch that does not succeed (the host down, an error answer, no answer within the client's
// time-out) also raises OnFirebaseInitializeFailed after a warning, so the boot goes on with the
// cached or default values instead of waiting for ever.
//
// One per run through Instance(); ResetInstance for tests. The service is the one of the
// run's services context. Every continuation runs on the main thread.
class FirebaseInitializer {
 public:
  static FirebaseInitializer& Instance();
  static void ResetInstance();

  engine::Event<void(platform::RemoteConfigClient&)> OnFirebaseInitialized;
  engine::Event<void()> OnFirebaseInitializeFailed;

  void InitializeFirebase();
  void FetchRemoteConfig(std::function<void()> onFetchAndActivateSuccessful);
  void ActivateRetrievedRemoteConfigValues(std::function<void()> onFetchAndActivateSuccessful);

 private:
  platform::RemoteConfigClient* remoteConfig_ = nullptr;
  bool app_ = false;
};
