/*
 * Turns the ad requests that reach the ActionManager hub into calls on the AppLovinMAXManager
 * adapter and brackets each display with a time stop and its release. Awake wires the hub and
 * passes the settings to the adapter; requests for an ad are refused until the adapter's
 * initialised event has set sdkInitialized. A show first tells the caller whether an ad is ready,
 * then stops time, installs the end-of-ad handler on the adapter and only then shows. That order
 * matters, because the adapter looks up the handler when the ad ends.
 */
#include "ads/AdvertisementManager.hpp"

#include <utility>

#include "ads/AdsReporting.hpp"
#include "ads/AdvertisementSystemSettings.hpp"
#include "ads/AppLovinMAXManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

AdvertisementManager* AdvertisementManager::Instance() {
  return instance_.Get();
}

// The status event is static and outlives the component, so its handlers have to be dropped here
// along with the instance.
void AdvertisementManager::ResetInstance() {
  instance_.Reset();
  OnFullScreenAdStatusChanged.Clear();
}

// Resolved from the handle on each call, so callers must test the result for null before every
// use.
AppLovinMAXManager* AdvertisementManager::Adapter() const {
  return appLovinMAXManager_.Get();
}

// Must be repeatable on the same object: Awake runs it for the first instance, and each later copy
// runs it again on the survivor.
void AdvertisementManager::SetListeners() {
  // Remove first: a load of the game scene that did not empty the hub keeps one handler each.
  ActionManager::ShowInterstitialAd.Remove(this, &AdvertisementManager::OnShowInterstitialAd);
  ActionManager::ShowRewardedAd.Remove(this, &AdvertisementManager::OnShowRewardedAd);
  ActionManager::BannerButtonClicked.Remove(this, &AdvertisementManager::LoadBanner);
  ActionManager::OnBannerRefreshRequested.Remove(this, &AdvertisementManager::RefreshBannerAd);
  ActionManager::ShowInterstitialAd.Add(this, &AdvertisementManager::OnShowInterstitialAd);
  ActionManager::ShowRewardedAd.Add(this, &AdvertisementManager::OnShowRewardedAd);
  // A query with a return value has one answering handler, so it is assigned and needs no Remove
  // beforehand.
  ActionManager::IsBannerActive.Assign(this, &AdvertisementManager::IsBannerActive);
  ActionManager::BannerButtonClicked.Add(this, &AdvertisementManager::LoadBanner);
  ActionManager::OnBannerRefreshRequested.Add(this, &AdvertisementManager::RefreshBannerAd);
  engine::Console::Log("Set Listeners");
}

void AdvertisementManager::Awake() {
  // The handlers are bound to the survivor, not to this copy, whose object is destroyed on the
  // next line. Returning here leaves primary_ false and the adapter untouched.
  if (AdvertisementManager* alive = instance_.Get(); alive != nullptr && alive != this) {
    alive->SetListeners();
    world().Destroy(gameObject());
    return;
  }
  instance_ = this;
  primary_ = true;
  SetListeners();
  world().DontDestroyOnLoad(gameObject());
  engine::Console::Log("Advertisement Manager wake up");

  appLovinMAXManager_ = AppLovinMAXManager::Instance();
  AppLovinMAXManager* adapter = appLovinMAXManager_.Get();
  if (adapter == nullptr) engine::Console::Log("AppLovinMaxManager is null");

  const auto loaded = ScriptableAssets::Load<AdvertisementSystemSettings>(settingsPath);
  if (!loaded) {
    engine::Console::Error(
        "AdvertisementSystem settings not found, AdvertisementSystem not initialized!");
    return;
  }
  engine::Console::Log("Advertisement Manager Awake after settings check");
  settings_ = std::make_shared<AdvertisementSystemSettings>(*loaded);
  // With no adapter sdkInitialized stays false, so ad requests are answered with ready(false)
  // unless a ticket pays for them.
  if (adapter == nullptr) return;
  engine::Console::Log("AdvertisementManager Awake BeforeInit");
  // The three lists share one type, so the compiler will not notice a swap: the order is rewarded,
  // banner, interstitial. The call only stores the values; the adapter's Start hands the key to
  // the SDK, so this has to come before it.
  adapter->InitSDK(settings_->sdk_KEY, settings_->_rewardedVideoAdUnitsDRD,
                   settings_->_bannerAdUnitsDRD, settings_->_interstitialAdUnitsDRD, true);
  engine::Console::Log("AdvertisementManager Awake AfterInit");
  AppLovinMAXManager::OnAppLovinSdkInitializedEvent.Add(this,
                                                        &AdvertisementManager::OnSDKInitialized);
  AppLovinMAXManager::OnAppLovinBannerAdLoadedEvent.Add(this, 1, [](const std::string&) {});
}

// Only the Awake that took the instance sets primary_, so a copy that gives way sends no second
// app-open event.
void AdvertisementManager::Start() {
  if (primary_) AdsReporting::Current().AppOpenEvent();
}

void AdvertisementManager::OnSDKInitialized(const std::string& /*configuration*/) {
  engine::Console::Log("AdvertisementManager SDK Initialized");
  if (AppLovinMAXManager* adapter = Adapter()) {
    adapter->onInterstitialAdOpenedEvent.Add(this, 2, [this] {
      if (!OnInterstitialAdOpened.Empty()) OnInterstitialAdOpened.Invoke();
    });
  }
  // Opens the gate for both kinds of request. It is set even when the adapter is gone, which is
  // why the requests test the adapter as well.
  sdkInitialized = true;
}

// Stops are counted, so each call needs exactly one matching release. ReleaseTime undoes the two
// steps in reverse order.
void AdvertisementManager::StopTime() {
  ActionManager::ChangeTimeScaleStatus.Invoke(true);
  OnFullScreenAdStatusChanged.Invoke(true);
}

void AdvertisementManager::ReleaseTime() {
  OnFullScreenAdStatusChanged.Invoke(false);
  ActionManager::ChangeTimeScaleStatus.Invoke(false);
}

void AdvertisementManager::OnShowRewardedAd(
    std::function<void(bool)> advertisementReadyStatus,
    std::function<void(RewardedAdResult, EventSourceType)> onAdvertisementComplete,
    bool useADTicketIfAvailable) {
  // Tested before the SDK state, so a ticket works even when no ad could be shown. The count is
  // stored before the callbacks run: with 3 tickets, they already read 2.
  if (useADTicketIfAvailable && PrefManager::AdvertisementTicket() >= 1) {
    PrefManager::AdvertisementTicket(PrefManager::AdvertisementTicket() - 1);
    if (advertisementReadyStatus) advertisementReadyStatus(true);
    if (onAdvertisementComplete) {
      onAdvertisementComplete(RewardedAdResult::Succeeded, EventSourceType::Ticket);
    }
    return;
  }
  AppLovinMAXManager* adapter = Adapter();
  if (!sdkInitialized || adapter == nullptr) {
    if (advertisementReadyStatus) advertisementReadyStatus(false);
    if (onAdvertisementComplete) {
      onAdvertisementComplete(RewardedAdResult::Failed, EventSourceType::Advertisement);
    }
    return;
  }
  const bool available = adapter->IsRewardedVideoAvailable();
  if (advertisementReadyStatus) advertisementReadyStatus(available);
  if (!available) return;
  StopTime();
  // The adapter keeps the callback after use, so it may outlive this component; the handle lets it
  // find out, where a captured this would dangle.
  engine::Handle<AdvertisementManager> self(this);
  adapter->OnRewardedAdResultCallback =
      [self, complete = std::move(onAdvertisementComplete)](RewardedAdResult result) {
        if (result == RewardedAdResult::Succeeded) ActionManager::OnRewardedWatched.Invoke();
        if (AdvertisementManager* facade = self.Get()) {
          facade->ReleaseTime();
        } else {
          // The stop was made through the hub, so it can and must be undone there even when the
          // facade no longer exists.
          ActionManager::ChangeTimeScaleStatus.Invoke(false);
        }
        ActionManager::OnRWStatusChanged.Invoke(false);
        if (complete) complete(result, EventSourceType::Advertisement);
      };
  ActionManager::OnRWStatusChanged.Invoke(true);
  adapter->ShowRewardedVideo();
}

void AdvertisementManager::OnShowInterstitialAd(std::function<void(bool)> onInterstitialReady,
                                                std::function<void()> onAdvertisementComplete) {
  AppLovinMAXManager* adapter = Adapter();
  if (!sdkInitialized || adapter == nullptr) {
    if (onInterstitialReady) onInterstitialReady(false);
    // Neither refusal runs the completion, so a caller has to carry on from ready(false).
    return;
  }
  const bool ready = adapter->IsInterstitialReady();
  if (onInterstitialReady) onInterstitialReady(ready);
  if (!ready) return;
  StopTime();
  // Assign drops the handlers of the previous show; left in place, they would run the old
  // completion again and release time twice.
  adapter->onInterstitialAdClosedEvent.Assign(std::move(onAdvertisementComplete));
  engine::Handle<AdvertisementManager> self(this);
  // Added after the Assign, which would otherwise wipe it out and leave time stopped.
  adapter->onInterstitialAdClosedEvent.Add([self] {
    if (AdvertisementManager* facade = self.Get()) {
      facade->ReleaseTime();
    } else {
      ActionManager::ChangeTimeScaleStatus.Invoke(false);
    }
  });
  adapter->ShowInterstitial();
}
