#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/types/RewardedAdResult.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "platform/ads/AdTypes.hpp"

namespace platform::ads {
class MediationSdk;
}  // namespace platform::ads

// The only caller of the mediation SDK (platform::ads::MediationSdk::Shared()). Starts it on its
// first frame, keeps one interstitial and one rewarded ad loaded for the first unit of each kind
// (first loads 3 s and 4 s after initialisation, a reload around every display, failed loads
// retried after 2, 4, 8, 16, 2, ... seconds of real time, the step reset by a success), shows
// them when asked, turns the rewarded callbacks into one RewardedAdResult, reports every paid
// impression to the attribution service (AdsReporting) and republishes each SDK callback as a
// static event after its own handling.
//
// An interstitial that fails to display is treated as closed (onInterstitialAdClosedEvent runs),
// so a caller waiting for the close to release its time stop is never left waiting.
//
// One persistent instance per process, found or created by Instance(); a second component made
// while one lives destroys its own object. The SDK delivers its callbacks on the main thread, and
// everything here runs there. ResetInstance (tests, a new process) forgets the instance and
// empties the static events.
class AppLovinMAXManager final : public engine::Component {
 public:
  using AdInfo = platform::ads::AdInfo;
  using AdReward = platform::ads::AdReward;

  static AppLovinMAXManager* Instance();
  static void ResetInstance();

  void InitSDK(const std::string& appKey, const std::vector<std::string>& rewardedVideoAdUnits,
               const std::vector<std::string>& bannerAdUnits,
               const std::vector<std::string>& interstitialAdUnits, bool isDebugEnabled);

  bool IsAppLovinMAXReady() const;
  bool IsRewardedVideoAvailable() const;
  bool IsInterstitialReady() const { return _isInterstitialReady; }
  void ShowRewardedVideo();
  void ShowInterstitial();
  void LoadInterstitial();
  void RequestInterstitial(const std::string& adUnitId);
  void RequestRewardedAd(const std::string& adUnitId);
  void CheckRewardStatus();

  void LoadBanner();
  void RefreshBanner();
  void StopBannerAutoRefresh();
  void ShowBanner();
  void HideBanner();

  // Called when an interstitial is hidden (or fails to display); set by the facade before each
  // show.
  engine::Event<void()> onInterstitialAdClosedEvent;
  // Called when an interstitial is displayed.
  engine::Event<void()> onInterstitialAdOpenedEvent;
  // Receives the result of the current rewarded display; kept after use.
  std::function<void(RewardedAdResult)> OnRewardedAdResultCallback;

  // State, readable for the tests and the run report.
  bool isAppLovinMaxInitialized = false;
  bool isRewardEarned = false;
  std::int64_t appLovinMaxInitializeTime = 0;
  int bannerRequestTimerIndex = 0;
  int interstitialRequestTimerIndex = 0;
  int rewardedRequestTimerIndex = 0;
  std::vector<int> timers;
  const std::vector<std::string> defaultTimerList{"2", "4", "8", "16"};
  bool BannerCreated() const { return bannerCreated_; }
  // Whether the banner has been asked to show (and not to hide since).
  bool BannerShown() const { return bannerShown_; }

  // Static events, raised after the adapter's own handling of the SDK callback of the same name.
  static inline engine::Event<void(const std::string& configuration)> OnAppLovinSdkInitializedEvent;
  static inline engine::Event<void(const std::string&)> OnAppLovinInterstitialLoadedEvent;
  static inline engine::Event<void(const std::string&, const std::string&)>
      OnAppLovinInterstitialFailedEvent;
  static inline engine::Event<void(const std::string&)> OnAppLovinInterstitialShownEvent;
  static inline engine::Event<void(const std::string&)> OnAppLovinInterstitialClickedEvent;
  static inline engine::Event<void(const std::string&)> OnAppLovinInterstitialDismissedEvent;
  // A loaded interstitial that could not be displayed (then closed for its caller).
  static inline engine::Event<void(const std::string&, const std::string&)>
      OnAppLovinInterstitialFailedToPlayEvent;
  static inline engine::Event<void(const std::string&)> OnAppLovinRewardedVideoLoadedEvent;
  static inline engine::Event<void(const std::string&, const std::string&)>
      OnAppLovinRewardedVideoFailedEvent;
  static inline engine::Event<void(const std::string&)> OnAppLovinRewardedVideoShownEvent;
  static inline engine::Event<void(const std::string&)> OnAppLovinRewardedVideoClickedEvent;
  static inline engine::Event<void(const std::string&, const std::string&)>
      OnAppLovinRewardedVideoFailedToPlayEvent;
  static inline engine::Event<void(const std::string&, const AdReward&, const AdInfo&)>
      OnAppLovinRewardedVideoReceivedRewardEvent;
  static inline engine::Event<void(const std::string&)> OnAppLovinRewardedVideoClosedEvent;
  static inline engine::Event<void(const std::string&)> OnAppLovinBannerAdLoadedEvent;
  static inline engine::Event<void(const std::string&, const std::string&)>
      OnAppLovinBannerAdFailedEvent;
  static inline engine::Event<void(const std::string&)> OnAppLovinBannerAdClickedEvent;
  static inline engine::Event<void(const std::string&)> OnAppLovinBannerAdExpandedEvent;
  static inline engine::Event<void(const std::string&)> OnAppLovinBannerAdCollapsedEvent;
  // Every paid impression, after its revenue report: (ad unit, ad info, "Interstitial",
  // "Rewarded" or "Banner").
  static inline engine::Event<void(const std::string&, const AdInfo&, const std::string&)>
      OnAppLovinAdRevenuePaidEvent;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Kind : std::uint8_t { Interstitial, Rewarded, Banner };

  platform::ads::MediationSdk& Sdk() const;
  std::string FirstUnit(const std::vector<std::string>& units) const;
  void Subscribe();
  void Unsubscribe();

  void OnSdkInitializedEvent(const std::string& configuration);
  engine::Routine InitialLoad();
  engine::Routine RequestAgain(Kind kind);
  engine::Routine CreateBannerRoutine();
  void OnImpressionTrackedEvent(const std::string& adUnitId, const AdInfo& adInfo,
                                const std::string& format);

  void OnInterstitialLoaded(const std::string& adUnit, const AdInfo& info);
  void OnInterstitialLoadFailed(const std::string& adUnit, const platform::ads::AdError& error);
  void OnInterstitialDisplayed(const std::string& adUnit, const AdInfo& info);
  void OnInterstitialDisplayFailed(const std::string& adUnit, const platform::ads::AdError& error,
                                   const AdInfo& info);
  void OnInterstitialClicked(const std::string& adUnit, const AdInfo& info);
  void OnInterstitialHidden(const std::string& adUnit, const AdInfo& info);
  void OnRewardedLoaded(const std::string& adUnit, const AdInfo& info);
  void OnRewardedLoadFailed(const std::string& adUnit, const platform::ads::AdError& error);
  void OnRewardedDisplayed(const std::string& adUnit, const AdInfo& info);
  void OnRewardedClicked(const std::string& adUnit, const AdInfo& info);
  void OnRewardedHidden(const std::string& adUnit, const AdInfo& info);
  void OnRewardedDisplayFailed(const std::string& adUnit, const platform::ads::AdError& error,
                               const AdInfo& info);
  void OnRewardedReceivedReward(const std::string& adUnit, const AdReward& reward,
                                const AdInfo& info);
  void OnBannerLoaded(const std::string& adUnit, const AdInfo& info);
  void OnBannerClicked(const std::string& adUnit, const AdInfo& info);
  void OnBannerLoadFailed(const std::string& adUnit, const platform::ads::AdError& error);
  void OnBannerCollapsed(const std::string& adUnit, const AdInfo& info);
  void OnBannerExpanded(const std::string& adUnit, const AdInfo& info);
  void OnInterstitialRevenuePaid(const std::string& adUnit, const AdInfo& info);
  void OnRewardedRevenuePaid(const std::string& adUnit, const AdInfo& info);
  void OnBannerRevenuePaid(const std::string& adUnit, const AdInfo& info);

  static inline engine::Handle<AppLovinMAXManager> instance_;

  std::string _appKey;
  std::vector<std::string> _interstitialAdUnits;
  std::vector<std::string> _rewardedVideoAdUnits;
  std::vector<std::string> _bannerAdUnits;
  bool _isDebugEnabled = false;
  bool _isInterstitialReady = false;
  bool initSdkCalled_ = false;
  bool subscribed_ = false;
  bool bannerCreated_ = false;
  bool bannerShown_ = false;
  platform::ads::MediationSdk* sdk_ = nullptr;  // the SDK subscribed to
};
