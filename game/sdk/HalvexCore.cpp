/*
 * Drives the start-up as a chain of stages: network check, cached values, remote fetch, logo,
 * consent, then the tracking request and the game scene. Much of the chain continues in callbacks
 * and events, so Initialise, the Firebase handlers and AskForConsent test stage_ and ignore a
 * raise that comes at the wrong time. A failed remote fetch does not stop the boot; it goes on
 * with what the cache gave. The lambdas hold a Handle instead of `this` and do nothing once the
 * object is gone.
 */
#include "sdk/HalvexCore.hpp"

#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/FileStore.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/remote/RemoteConfigClient.hpp"
#include "platform/tracking/TrackingAuthorization.hpp"
#include "sdk/ConsentDialog.hpp"
#include "sdk/FB_Init.hpp"
#include "sdk/FirebaseInitializer.hpp"
#include "sdk/HalvRemoteConfig.hpp"
#include "sdk/HalvexNetworkConnection.hpp"
#include "sdk/HalvexSDKUtils.hpp"
#include "sdk/RemoteParameters.hpp"
#include "sdk/SDKActions.hpp"
#include "sdk/UsageConsent.hpp"

void HalvexCore::Awake() {
  if (instance.Get() != nullptr && instance.Get() != this) {
    // Start tests this flag, so the extra object does not boot if it still gets that call.
    duplicate_ = true;
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  SDKActions::OnSDKLogoAnimationCompleted.Add(this, &HalvexCore::OnLogoCompleted);
  world().DontDestroyOnLoad(gameObject());
}

void HalvexCore::Start() {
  if (duplicate_) return;
  engine::Handle<HalvexCore> self(this);
  HalvexNetworkConnection::CheckInternetConnection([self](bool online) {
    HalvexCore* core = self.Get();
    if (core == nullptr) return;
    if (online) {
      core->Initialise();
      return;
    }
    // Stage and subscription come before the failure event, so a success raised from within one of
    // its handlers is already heard.
    core->stage_ = Stage::WaitingForNetwork;
    SDKActions::OnSDKNetworkConnectionSuccess.Add(core, &HalvexCore::Initialise);
    SDKActions::OnSDKNetworkConnectionFailed.Invoke();
  });
}

void HalvexCore::Initialise() {
  // The success event stays subscribed; a later raise must not boot a second time.
  if (stage_ != Stage::Created && stage_ != Stage::WaitingForNetwork) return;
  stage_ = Stage::LoadingCache;
  const engine::FileStore files(HalvexSDKUtils::DataFolder());
  // Must be read before the fetch, as LoadFetched can create the cache file and make a new user
  // look like a returning one.
  isOldUser = HalvexSDKUtils::IsFileExists(REMOTE_CONFIG_FILE);
  if (isOldUser) HalvRemoteConfig::Instance().LoadCache(files);

  stage_ = Stage::WaitingForFirebase;
  FirebaseInitializer& firebase = FirebaseInitializer::Instance();
  // Subscribed before the call below because InitializeFirebase raises the failure event at once
  // when the service is not configured.
  firebase.OnFirebaseInitialized.Add(this, &HalvexCore::OnFirebaseInitialized);
  firebase.OnFirebaseInitializeFailed.Add(this, &HalvexCore::OnFirebaseInitializeFailed);
  firebase.InitializeFirebase();
}

void HalvexCore::OnFirebaseInitialized(platform::RemoteConfigClient& remoteConfig) {
  if (stage_ != Stage::WaitingForFirebase) return;
  RemoteParameters fetched;
  for (const auto& [key, value] : remoteConfig.ActiveValues()) {
    fetched.remoteParams.push_back(RemoteKey{key, value});
  }
  HalvRemoteConfig::Instance().LoadFetched(fetched,
                                           engine::FileStore(HalvexSDKUtils::DataFolder()));
  HandOver();
}

void HalvexCore::OnFirebaseInitializeFailed() {
  if (stage_ != Stage::WaitingForFirebase) return;
  HandOver();
}

void HalvexCore::HandOver() {
  // AskForConsent runs only in this stage, so it is set before the direct call.
  stage_ = Stage::WaitingForLogo;
  if (isLogoAnimated) {
    AskForConsent();
    return;
  }
  SDKActions::OnSDKLogoAnimationCompleted.Add(this, &HalvexCore::AskForConsent);
}

void HalvexCore::AskForConsent() {
  if (stage_ != Stage::WaitingForLogo) return;
  // Without a dialog to show, the boot goes straight on; with one, either answer continues it.
  ConsentDialog* dialog =
      askConsent_ && !UsageConsent::Get() ? world().FindObjectOfType<ConsentDialog>(true) : nullptr;
  if (dialog == nullptr) {
    SDKInitialized();
    return;
  }
  stage_ = Stage::WaitingForConsent;
  engine::Handle<HalvexCore> self(this);
  dialog->Show([self](bool /*granted*/) {
    if (HalvexCore* core = self.Get()) core->SDKInitialized();
  });
}

void HalvexCore::SDKInitialized() {
  if (handedOver_) return;
  handedOver_ = true;
  stage_ = Stage::GameSceneLoaded;
  FB_Init::Instance();
  engine::Handle<HalvexCore> self(this);
  // The scene load below does not wait for the answer.
  platform::ServicesContext::Get().Tracking().Request([self](platform::TrackingStatus status) {
    if (HalvexCore* core = self.Get()) core->OnTrackingAuthorization(status);
  });
  engine::Engine::Instance().scenes().LoadScene(1);
}

void HalvexCore::OnTrackingAuthorization(platform::TrackingStatus status) {
  switch (status) {
    case platform::TrackingStatus::NotDetermined:
      GameAnalyticsATTListenerNotDetermined();
      break;
    case platform::TrackingStatus::Restricted:
      GameAnalyticsATTListenerRestricted();
      break;
    case platform::TrackingStatus::Denied:
      GameAnalyticsATTListenerDenied();
      break;
    case platform::TrackingStatus::Authorized:
      GameAnalyticsATTListenerAuthorized();
      break;
  }
}
