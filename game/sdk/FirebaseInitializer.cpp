/*
 * Chains the remote-config steps from defaults to fetch to activation, each started by the
 * callback of the one before, and ends in one of two events. A function-local slot owns the single
 * instance. InitializeFirebase has to come first, because it sets the service pointer that the
 * later steps use.
 */
#include "sdk/FirebaseInitializer.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Console.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/remote/RemoteConfigClient.hpp"

namespace {

std::unique_ptr<FirebaseInitializer>& Slot() {
  static std::unique_ptr<FirebaseInitializer> instance;
  return instance;
}

}  // namespace

FirebaseInitializer& FirebaseInitializer::Instance() {
  if (!Slot()) Slot() = std::make_unique<FirebaseInitializer>();
  return *Slot();
}

// Destroys the instance together with its event subscriptions; references taken from Instance()
// dangle afterwards, and the next call makes a fresh one.
void FirebaseInitializer::ResetInstance() {
  Slot().reset();
}

void FirebaseInitializer::InitializeFirebase() {
  platform::RemoteConfigClient& service = platform::ServicesContext::Get().RemoteConfig();
  if (!service.IsConfigured()) {
    OnFirebaseInitializeFailed.Invoke();
    engine::Console::Error("Could not resolve all Firebase dependencies: Unavailable\n");
    engine::Console::Warning("Firebase is not safe to use here");
    return;
  }
  // Both are set before SetDefaults because its continuation calls FetchRemoteConfig, which
  // refuses to run without them.
  app_ = true;
  remoteConfig_ = &service;
  service.SetDefaults(
      {}, [this] { FetchRemoteConfig([this] { OnFirebaseInitialized.Invoke(*remoteConfig_); }); });
}

void FirebaseInitializer::FetchRemoteConfig(std::function<void()> onFetchAndActivateSuccessful) {
  // When refused, the callback is not run and no event is raised; only the log tells.
  if (!app_ || remoteConfig_ == nullptr) {
    engine::Console::Error(
        "Do not use Firebase until it is properly initialized by calling InitializeFirebase.");
    return;
  }
  engine::Console::Log("Fetching data...");
  remoteConfig_->Fetch([this, action = std::move(onFetchAndActivateSuccessful)]() mutable {
    ActivateRetrievedRemoteConfigValues(std::move(action));
  });
}

void FirebaseInitializer::ActivateRetrievedRemoteConfigValues(
    std::function<void()> onFetchAndActivateSuccessful) {
  const platform::FetchInfo info = remoteConfig_->Info();
  if (info.lastFetchStatus != platform::FetchStatus::Success) {
    engine::Console::Warning(
        "Remote config fetch did not succeed; going on with the cached or default values");
    OnFirebaseInitializeFailed.Invoke();
    return;
  }
  // The flag is ignored: a fetch that changed nothing still counts as a success and runs the
  // callback.
  remoteConfig_->Activate([info,
                           action = std::move(onFetchAndActivateSuccessful)](bool /*changed*/) {
    engine::Console::Log("Remote data loaded and ready (last fetch time " +
                         std::to_string(static_cast<long long>(info.fetchTimeUnixSeconds)) + ").");
    if (action) action();
  });
}
