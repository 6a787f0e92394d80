/*
 * Drives the mediation SDK through its callbacks. InitSDK stores the key and ad units, Start
 * passes the key to the SDK and subscribes, and the initialised callback schedules the first
 * loads, so InitSDK has to run before Start. After that the callbacks keep ads coming: a display
 * or a close requests the next one, and a failed load starts a delayed retry with a step index
 * kept per kind. The end of an ad reaches the requester through onInterstitialAdClosedEvent or
 * OnRewardedAdResultCallback, and most SDK callbacks finish by raising a static event.
 */
#include "ads/AppLovinMAXManager.hpp"

#include "ads/AdsReporting.hpp"
#include "ads/HalvexAdvertisementUtils.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "platform/ads/MediationSdk.hpp"

using platform::ads::AdError;

// Tries the live handle, then a component already in the world, and creates one only as a last
// resort. Without a current world there is nowhere to create it, so callers must handle null.
AppLovinMAXManager* AppLovinMAXManager::Instance() {
  if (AppLovinMAXManager* alive = instance_.Get()) return alive;
  if (!engine::World::HasCurrent()) return nullptr;
  engine::World& world = engine::World::Current();
  // Adopting an existing component avoids making a second one, which would destroy its own object
  // in Awake.
  if (AppLovinMAXManager* found = world.FindObjectOfType<AppLovinMAXManager>()) {
    instance_ = found;
    return found;
  }
  engine::GameObject& object = world.CreateObject("AppLovinMAXManager");
  instance_ = &object.AddComponent<AppLovinMAXManager>();
  return instance_.Get();
}

// The static events outlive the component, so each needs its Clear here; a newly added one that is
// left out would keep its old handlers. The two interstitial events that are plain members go with
// the object.
void AppLovinMAXManager::ResetInstance() {
  instance_.Reset();
  OnAppLovinSdkInitializedEvent.Clear();
  OnAppLovinInterstitialLoadedEvent.Clear();
  OnAppLovinInterstitialFailedEvent.Clear();
  OnAppLovinInterstitialShownEvent.Clear();
  OnAppLovinInterstitialClickedEvent.Clear();
  OnAppLovinInterstitialDismissedEvent.Clear();
  OnAppLovinInterstitialFailedToPlayEvent.Clear();
  OnAppLovinRewardedVideoLoadedEvent.Clear();
  OnAppLovinRewardedVideoFailedEvent.Clear();
  OnAppLovinRewardedVideoShownEvent.Clear();
  OnAppLovinRewardedVideoClickedEvent.Clear();
  OnAppLovinRewardedVideoFailedToPlayEvent.Clear();
  OnAppLovinRewardedVideoReceivedRewardEvent.Clear();
  OnAppLovinRewardedVideoClosedEvent.Clear();
  OnAppLovinBannerAdLoadedEvent.Clear();
  OnAppLovinBannerAdFailedEvent.Clear();
  OnAppLovinBannerAdClickedEvent.Clear();
  OnAppLovinBannerAdExpandedEvent.Clear();
  OnAppLovinBannerAdCollapsedEvent.Clear();
  OnAppLovinAdRevenuePaidEvent.Clear();
}

void AppLovinMAXManager::Awake() {
  AppLovinMAXManager* alive = instance_.Get();
  // The handle may already point at this component, so only a different live instance makes it
  // give way.
  if (alive != nullptr && alive != this) {
    world().Destroy(gameObject());
    return;
  }
  instance_ = this;
  world().DontDestroyOnLoad(gameObject());
}

// Makes no SDK call; it only stores what Start and the later requests read.
void AppLovinMAXManager::InitSDK(const std::string& appKey,
                                 const std::vector<std::string>& rewardedVideoAdUnits,
                                 const std::vector<std::string>& bannerAdUnits,
                                 const std::vector<std::string>& interstitialAdUnits,
                                 bool isDebugEnabled) {
  engine::Console::Log("AppLovinMaxManager InitSDK");
  _appKey = appKey;
  _rewardedVideoAdUnits = rewardedVideoAdUnits;
  _bannerAdUnits = bannerAdUnits;
  _interstitialAdUnits = interstitialAdUnits;
  _isDebugEnabled = isDebugEnabled;
  // Turns "2", "4", "8", "16" into the waits in seconds. An empty timers list is how RequestAgain
  // recognises that InitSDK has not run.
  timers = HalvexAdvertisementUtils::ConvertStringListToInt(defaultTimerList);
  initSdkCalled_ = true;
}

// The remembered pointer is used only while Peek still reports the same SDK. It is compared before
// it is dereferenced, so a replaced SDK is not reached through a stale pointer; in that case, and
// before Start, Shared supplies the instance.
platform::ads::MediationSdk& AppLovinMAXManager::Sdk() const {
  platform::ads::MediationSdk* current = platform::ads::MediationSdk::Peek();
  return current != nullptr && current == sdk_ ? *sdk_ : platform::ads::MediationSdk::Shared();
}

// An empty list yields an empty id instead of calling front on an empty vector, which would be
// undefined.
std::string AppLovinMAXManager::FirstUnit(const std::vector<std::string>& units) const {
  return units.empty() ? std::string() : units.front();
}

void AppLovinMAXManager::Start() {
  // A duplicate that gave way in Awake must neither start the SDK nor subscribe to it.
  if (instance_.Get() != this) return;
  platform::ads::MediationSdk& sdk = platform::ads::MediationSdk::Shared();
  sdk_ = &sdk;
  // Key and log level are set before Initialize so that the SDK starts up with them.
  sdk.SetSdkKey(_appKey);
  sdk.SetVerboseLogging(_isDebugEnabled);
  sdk.Initialize();
  Subscribe();
}

// Needs sdk_ to be set. Every Add has its Remove in Unsubscribe; a callback added here alone would
// still point at this component after its destruction.
void AppLovinMAXManager::Subscribe() {
  auto& c = sdk_->Callbacks();
  c.SdkInitialized.Add(this, &AppLovinMAXManager::OnSdkInitializedEvent);
  c.InterstitialLoaded.Add(this, &AppLovinMAXManager::OnInterstitialLoaded);
  c.InterstitialLoadFailed.Add(this, &AppLovinMAXManager::OnInterstitialLoadFailed);
  c.InterstitialDisplayed.Add(this, &AppLovinMAXManager::OnInterstitialDisplayed);
  c.InterstitialClicked.Add(this, &AppLovinMAXManager::OnInterstitialClicked);
  c.InterstitialHidden.Add(this, &AppLovinMAXManager::OnInterstitialHidden);
  c.InterstitialDisplayFailed.Add(this, &AppLovinMAXManager::OnInterstitialDisplayFailed);
  c.RewardedLoaded.Add(this, &AppLovinMAXManager::OnRewardedLoaded);
  c.RewardedLoadFailed.Add(this, &AppLovinMAXManager::OnRewardedLoadFailed);
  c.RewardedDisplayed.Add(this, &AppLovinMAXManager::OnRewardedDisplayed);
  c.RewardedClicked.Add(this, &AppLovinMAXManager::OnRewardedClicked);
  c.RewardedHidden.Add(this, &AppLovinMAXManager::OnRewardedHidden);
  c.RewardedDisplayFailed.Add(this, &AppLovinMAXManager::OnRewardedDisplayFailed);
  c.RewardedReceivedReward.Add(this, &AppLovinMAXManager::OnRewardedReceivedReward);
  c.BannerLoaded.Add(this, &AppLovinMAXManager::OnBannerLoaded);
  c.BannerClicked.Add(this, &AppLovinMAXManager::OnBannerClicked);
  c.BannerLoadFailed.Add(this, &AppLovinMAXManager::OnBannerLoadFailed);
  c.BannerCollapsed.Add(this, &AppLovinMAXManager::OnBannerCollapsed);
  c.BannerExpanded.Add(this, &AppLovinMAXManager::OnBannerExpanded);
  c.InterstitialRevenuePaid.Add(this, &AppLovinMAXManager::OnInterstitialRevenuePaid);
  c.RewardedRevenuePaid.Add(this, &AppLovinMAXManager::OnRewardedRevenuePaid);
  c.BannerRevenuePaid.Add(this, &AppLovinMAXManager::OnBannerRevenuePaid);
  subscribed_ = true;
}

void AppLovinMAXManager::Unsubscribe() {
  if (!subscribed_ || sdk_ == nullptr) return;
  // Cleared before the check below, so a second call does nothing whichever way this one leaves.
  subscribed_ = false;
  // An SDK replaced or gone since took its callback lists with it.
  if (platform::ads::MediationSdk::Peek() != sdk_) return;
  auto& c = sdk_->Callbacks();
  c.SdkInitialized.Remove(this, &AppLovinMAXManager::OnSdkInitializedEvent);
  c.InterstitialLoaded.Remove(this, &AppLovinMAXManager::OnInterstitialLoaded);
  c.InterstitialLoadFailed.Remove(this, &AppLovinMAXManager::OnInterstitialLoadFailed);
  c.InterstitialDisplayed.Remove(this, &AppLovinMAXManager::OnInterstitialDisplayed);
  c.InterstitialClicked.Remove(this, &AppLovinMAXManager::OnInterstitialClicked);
  c.InterstitialHidden.Remove(this, &AppLovinMAXManager::OnInterstitialHidden);
  c.InterstitialDisplayFailed.Remove(this, &AppLovinMAXManager::OnInterstitialDisplayFailed);
  c.RewardedLoaded.Remove(this, &AppLovinMAXManager::OnRewardedLoaded);
  c.RewardedLoadFailed.Remove(this, &AppLovinMAXManager::OnRewardedLoadFailed);
  c.RewardedDisplayed.Remove(this, &AppLovinMAXManager::OnRewardedDisplayed);
  c.RewardedClicked.Remove(this, &AppLovinMAXManager::OnRewardedClicked);
  c.RewardedHidden.Remove(this, &AppLovinMAXManager::OnRewardedHidden);
  c.RewardedDisplayFailed.Remove(this, &AppLovinMAXManager::OnRewardedDisplayFailed);
  c.RewardedReceivedReward.Remove(this, &AppLovinMAXManager::OnRewardedReceivedReward);
  c.BannerLoaded.Remove(this, &AppLovinMAXManager::OnBannerLoaded);
  c.BannerClicked.Remove(this, &AppLovinMAXManager::OnBannerClicked);
  c.BannerLoadFailed.Remove(this, &AppLovinMAXManager::OnBannerLoadFailed);
  c.BannerCollapsed.Remove(this, &AppLovinMAXManager::OnBannerCollapsed);
  c.BannerExpanded.Remove(this, &AppLovinMAXManager::OnBannerExpanded);
  c.InterstitialRevenuePaid.Remove(this, &AppLovinMAXManager::OnInterstitialRevenuePaid);
  c.RewardedRevenuePaid.Remove(this, &AppLovinMAXManager::OnRewardedRevenuePaid);
  c.BannerRevenuePaid.Remove(this, &AppLovinMAXManager::OnBannerRevenuePaid);
}

// A duplicate is destroyed while the real instance lives, so the handle is reset only by the
// component it refers to.
void AppLovinMAXManager::OnDestroy() {
  Unsubscribe();
  if (instance_.Get() == this) instance_.Reset();
}

// Logs an error each time it is asked too early, so polling it before initialisation fills the
// log.
bool AppLovinMAXManager::IsAppLovinMAXReady() const {
  if (!isAppLovinMaxInitialized) {
    engine::Console::Error(
        "AppLovinMAXInitializer is not initialized properly! Please make sure that you "
        "registered OnSdkInitializedEvent event");
  }
  return isAppLovinMaxInitialized;
}

// Asks the SDK at the moment of the call, unlike IsInterstitialReady, which returns a flag
// maintained by the load, display and close callbacks.
bool AppLovinMAXManager::IsRewardedVideoAvailable() const {
  return IsAppLovinMAXReady() && Sdk().IsRewardedAdReady(FirstUnit(_rewardedVideoAdUnits));
}

void AppLovinMAXManager::ShowRewardedVideo() {
  const std::string unit = FirstUnit(_rewardedVideoAdUnits);
  if (IsAppLovinMAXReady() && Sdk().IsRewardedAdReady(unit)) Sdk().ShowRewardedAd(unit, "", "");
}

void AppLovinMAXManager::ShowInterstitial() {
  if (IsInterstitialReady()) Sdk().ShowInterstitial(FirstUnit(_interstitialAdUnits), "", "");
}

void AppLovinMAXManager::LoadInterstitial() {
  RequestInterstitial(FirstUnit(_interstitialAdUnits));
}

void AppLovinMAXManager::RequestInterstitial(const std::string& adUnitId) {
  Sdk().LoadInterstitial(adUnitId);
}

void AppLovinMAXManager::RequestRewardedAd(const std::string& adUnitId) {
  Sdk().LoadRewardedAd(adUnitId);
}

// Reads the flag that OnRewardedDisplayed clears and OnRewardedReceivedReward sets. The reward
// callback must therefore arrive before the ad is hidden: display, reward, hidden gives Succeeded,
// while display, hidden gives Skipped.
void AppLovinMAXManager::CheckRewardStatus() {
  if (OnRewardedAdResultCallback) {
    OnRewardedAdResultCallback(isRewardEarned ? RewardedAdResult::Succeeded
                                              : RewardedAdResult::Skipped);
  }
}

void AppLovinMAXManager::OnSdkInitializedEvent(const std::string& configuration) {
  StartRoutine(InitialLoad());
  // The flag and the time are set before the event is raised, so a listener that asks for
  // readiness or a banner finds them in place.
  isAppLovinMaxInitialized = true;
  appLovinMaxInitializeTime = HalvexAdvertisementUtils::Timestamp();
  OnAppLovinSdkInitializedEvent.Invoke(configuration);
}

// The waits use real time, so a stopped game clock does not delay the first loads. A load that
// fails is taken over by RequestAgain.
engine::Routine AppLovinMAXManager::InitialLoad() {
  co_await engine::WaitForSecondsRealtime(3.0f);
  RequestInterstitial(FirstUnit(_interstitialAdUnits));
  co_await engine::WaitForSecondsRealtime(1.0f);
  RequestRewardedAd(FirstUnit(_rewardedVideoAdUnits));
}

engine::Routine AppLovinMAXManager::RequestAgain(Kind kind) {
  if (timers.empty()) {
    engine::Console::Error("AdvertisementManager has not been initialized!");
    co_return;
  }
  // A reference to the member, so the step survives from one failure to the next and the loaded
  // callback of the same kind can set it back to 0.
  int& index = kind == Kind::Interstitial ? interstitialRequestTimerIndex
               : kind == Kind::Rewarded   ? rewardedRequestTimerIndex
                                          : bannerRequestTimerIndex;
  const int wait = timers[static_cast<std::size_t>(index)];
  if (_isDebugEnabled) {
    // Indexed by the enum value, so the names must stay in the order of Kind.
    static constexpr const char* kNames[] = {"interstitial", "rewarded", "banner"};
    engine::Console::Log(std::string("AppLovinMaxManager ") + kNames[static_cast<int>(kind)] +
                         " load failed; next request in " + std::to_string(wait) + " s");
  }
  co_await engine::WaitForSecondsRealtime(static_cast<float>(wait));
  // Moves on after the wait, from whatever the index holds by then. With four timers, index 0
  // waits 2 s and becomes 1, and so on; at 3 the test 3 < 3 fails and it wraps to 0, so 16 s is
  // followed by 2 s.
  index = index < static_cast<int>(timers.size()) - 1 ? index + 1 : 0;
  switch (kind) {
    case Kind::Interstitial:
      LoadInterstitial();
      break;
    case Kind::Rewarded:
      RequestRewardedAd(FirstUnit(_rewardedVideoAdUnits));
      break;
    case Kind::Banner:
      LoadBanner();
      break;
  }
}

void AppLovinMAXManager::OnInterstitialLoaded(const std::string& adUnit, const AdInfo&) {
  // Only the first unit drives the ready flag and the retry step; a callback for another unit is
  // just passed on.
  if (adUnit == FirstUnit(_interstitialAdUnits)) {
    _isInterstitialReady = true;
    // After a success the next failure waits 2 s again, even if the last wait was 16 s.
    interstitialRequestTimerIndex = 0;
  }
  OnAppLovinInterstitialLoadedEvent.Invoke(adUnit);
}

void AppLovinMAXManager::OnInterstitialLoadFailed(const std::string& adUnit, const AdError& error) {
  if (adUnit == FirstUnit(_interstitialAdUnits)) {
    _isInterstitialReady = false;
    StartRoutine(RequestAgain(Kind::Interstitial));
  }
  OnAppLovinInterstitialFailedEvent.Invoke(adUnit, error.message);
}

void AppLovinMAXManager::OnInterstitialDisplayed(const std::string& adUnit, const AdInfo&) {
  if (adUnit == FirstUnit(_interstitialAdUnits)) {
    // Cleared before the event so that its listeners see the ad as used up. The next load is
    // requested while this one is still on screen.
    _isInterstitialReady = false;
    onInterstitialAdOpenedEvent.Invoke();
    RequestInterstitial(adUnit);
  } else {
    onInterstitialAdOpenedEvent.Invoke();
  }
  OnAppLovinInterstitialShownEvent.Invoke(adUnit);
}

void AppLovinMAXManager::OnInterstitialDisplayFailed(const std::string& adUnit,
                                                     const AdError& error, const AdInfo&) {
  // Nothing was shown, but the caller waits for a close: give it one, with a fresh load.
  if (adUnit == FirstUnit(_interstitialAdUnits)) {
    _isInterstitialReady = false;
    RequestInterstitial(adUnit);
  }
  // Runs for every unit, and after the flag is cleared, so a completion that looks at
  // IsInterstitialReady does not find the failed ad still marked ready.
  onInterstitialAdClosedEvent.Invoke();
  OnAppLovinInterstitialFailedToPlayEvent.Invoke(adUnit, error.message);
}

void AppLovinMAXManager::OnInterstitialClicked(const std::string& adUnit, const AdInfo&) {
  OnAppLovinInterstitialClickedEvent.Invoke(adUnit);
}

void AppLovinMAXManager::OnInterstitialHidden(const std::string& adUnit, const AdInfo&) {
  if (adUnit == FirstUnit(_interstitialAdUnits)) {
    // Also clears a ready state set by the load requested at display; the flag returns when a
    // loaded callback next arrives for this unit.
    _isInterstitialReady = false;
    RequestInterstitial(adUnit);
  }
  onInterstitialAdClosedEvent.Invoke();
  OnAppLovinInterstitialDismissedEvent.Invoke(adUnit);
}

// There is no ready flag to set here, since availability is asked of the SDK; only the retry step
// goes back to its start.
void AppLovinMAXManager::OnRewardedLoaded(const std::string& adUnit, const AdInfo&) {
  if (adUnit == FirstUnit(_rewardedVideoAdUnits)) rewardedRequestTimerIndex = 0;
  OnAppLovinRewardedVideoLoadedEvent.Invoke(adUnit);
}

void AppLovinMAXManager::OnRewardedLoadFailed(const std::string& adUnit, const AdError& error) {
  if (adUnit == FirstUnit(_rewardedVideoAdUnits)) StartRoutine(RequestAgain(Kind::Rewarded));
  OnAppLovinRewardedVideoFailedEvent.Invoke(adUnit, error.message);
}

void AppLovinMAXManager::OnRewardedDisplayed(const std::string& adUnit, const AdInfo&) {
  // Forgets the previous display. Without this, an ad closed early after an earlier rewarded one
  // would count as Succeeded.
  isRewardEarned = false;
  OnAppLovinRewardedVideoShownEvent.Invoke(adUnit);
}

void AppLovinMAXManager::OnRewardedClicked(const std::string& adUnit, const AdInfo&) {
  OnAppLovinRewardedVideoClickedEvent.Invoke(adUnit);
}

void AppLovinMAXManager::OnRewardedHidden(const std::string& adUnit, const AdInfo&) {
  // The next load is requested before the result goes out, so it is already under way when the
  // caller's completion runs.
  RequestRewardedAd(adUnit);
  CheckRewardStatus();
  OnAppLovinRewardedVideoClosedEvent.Invoke(adUnit);
}

void AppLovinMAXManager::OnRewardedDisplayFailed(const std::string& adUnit, const AdError& error,
                                                 const AdInfo&) {
  // Reports Failed directly instead of going through CheckRewardStatus, because isRewardEarned may
  // still hold the outcome of an earlier display.
  if (OnRewardedAdResultCallback) OnRewardedAdResultCallback(RewardedAdResult::Failed);
  RequestRewardedAd(adUnit);
  OnAppLovinRewardedVideoFailedToPlayEvent.Invoke(adUnit, error.message);
}

void AppLovinMAXManager::OnRewardedReceivedReward(const std::string& adUnit, const AdReward& reward,
                                                  const AdInfo& info) {
  // Only noted here; the result goes out when the ad is hidden, so the game's time is not released
  // while the ad still covers the screen.
  isRewardEarned = true;
  OnAppLovinRewardedVideoReceivedRewardEvent.Invoke(adUnit, reward, info);
}

void AppLovinMAXManager::OnBannerLoaded(const std::string& adUnit, const AdInfo&) {
  // No unit is compared for banners: any banner load resets the step, and any banner failure
  // starts a retry.
  bannerRequestTimerIndex = 0;
  OnAppLovinBannerAdLoadedEvent.Invoke(adUnit);
}

void AppLovinMAXManager::OnBannerClicked(const std::string& adUnit, const AdInfo&) {
  OnAppLovinBannerAdClickedEvent.Invoke(adUnit);
}

void AppLovinMAXManager::OnBannerLoadFailed(const std::string& adUnit, const AdError& error) {
  StartRoutine(RequestAgain(Kind::Banner));
  OnAppLovinBannerAdFailedEvent.Invoke(adUnit, error.message);
}

void AppLovinMAXManager::OnBannerCollapsed(const std::string& adUnit, const AdInfo&) {
  OnAppLovinBannerAdCollapsedEvent.Invoke(adUnit);
}

void AppLovinMAXManager::OnBannerExpanded(const std::string& adUnit, const AdInfo&) {
  OnAppLovinBannerAdExpandedEvent.Invoke(adUnit);
}

// The three revenue callbacks differ only in the format name they pass to the shared report.
void AppLovinMAXManager::OnInterstitialRevenuePaid(const std::string& adUnit, const AdInfo& info) {
  OnImpressionTrackedEvent(adUnit, info, "Interstitial");
}

void AppLovinMAXManager::OnRewardedRevenuePaid(const std::string& adUnit, const AdInfo& info) {
  OnImpressionTrackedEvent(adUnit, info, "Rewarded");
}

void AppLovinMAXManager::OnBannerRevenuePaid(const std::string& adUnit, const AdInfo& info) {
  OnImpressionTrackedEvent(adUnit, info, "Banner");
}

// Builds one record per paid impression and sends it before raising the event, so listeners run
// after the report. The currency is fixed here, not read from the ad info, and the format travels
// as a callback parameter, for example "ad_format" with "Rewarded".
void AppLovinMAXManager::OnImpressionTrackedEvent(const std::string& adUnitId, const AdInfo& adInfo,
                                                  const std::string& format) {
  AdRevenueRecord record;
  record.source = "applovin_max_sdk";
  record.revenue = adInfo.revenue;
  record.currency = "USD";
  record.revenueNetwork = adInfo.networkName;
  record.revenueUnit = adInfo.adUnitIdentifier;
  record.revenuePlacement = adInfo.placement;
  record.callbackParameters.emplace_back("ad_format", format);
  AdsReporting::Current().TrackAdRevenue(record);
  OnAppLovinAdRevenuePaidEvent.Invoke(adUnitId, adInfo, format);
}

// A call before initialisation is dropped with a logged error, not queued, so the caller has to
// ask again later.
void AppLovinMAXManager::LoadBanner() {
  if (!IsAppLovinMAXReady()) return;
  StartRoutine(CreateBannerRoutine());
}

// Started from LoadBanner, the loop passes straight through, because readiness was tested there.
engine::Routine AppLovinMAXManager::CreateBannerRoutine() {
  while (!isAppLovinMaxInitialized) co_await engine::NextFrame();
  // Holds back a banner requested soon after initialisation. A difference of 1500, or of exactly
  // 2000, waits a further 2 s; 2001 goes ahead at once.
  if (HalvexAdvertisementUtils::Timestamp() - appLovinMaxInitializeTime <= 2000) {
    co_await engine::WaitForSecondsRealtime(2.0f);
  }
  Sdk().CreateBanner(FirstUnit(_bannerAdUnits), platform::ads::BannerPosition::BottomCenter);
  // Records creation only; showing is a separate step with its own flag, set by ShowBanner.
  bannerCreated_ = true;
}

// From here down the banner calls go straight to the SDK without testing readiness or
// bannerCreated_, so the caller has to keep the order, with LoadBanner first.
void AppLovinMAXManager::RefreshBanner() {
  Sdk().LoadBanner(FirstUnit(_bannerAdUnits));
}

void AppLovinMAXManager::StopBannerAutoRefresh() {
  Sdk().StopBannerAutoRefresh(FirstUnit(_bannerAdUnits));
}

void AppLovinMAXManager::ShowBanner() {
  Sdk().ShowBanner(FirstUnit(_bannerAdUnits));
  bannerShown_ = true;
}

// Leaves bannerCreated_ set, so the banner still counts as created and a later ShowBanner can
// bring it back.
void AppLovinMAXManager::HideBanner() {
  Sdk().HideBanner(FirstUnit(_bannerAdUnits));
  bannerShown_ = false;
}
