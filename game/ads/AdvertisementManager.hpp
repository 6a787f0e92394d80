#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/types/EventSourceType.hpp"
#include "core/types/RewardedAdResult.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"

class AdvertisementSystemSettings;
class AppLovinMAXManager;

// The single entry point through which the game asks for advertisements: installs the hub
// requests ShowRewardedAd and ShowInterstitialAd (and the banner members), starts the mediation
// adapter with the settings asset, and does what surrounds an advertisement: a counted time stop
// while it is on screen, OnRWStatusChanged true/false and OnRewardedWatched for the pacing, and an
// advertisement ticket spent in place of a rewarded ad when the caller allows it.
//
// A persistent component: the first one becomes Instance() and survives scene loads; the copy in
// every later load of the game scene hands the surviving instance's handlers to the freshly
// emptied hub and destroys itself. Sends the app-open analytics event on its first frame.
// Main thread only.
class AdvertisementManager final : public engine::Component {
 public:
  static AdvertisementManager* Instance();
  // Forgets the instance (tests, a new process).
  static void ResetInstance();

  std::string settingsPath = "AdvertisementSystemSettings";
  bool bannerActive = false;
  bool sdkInitialized = false;
  engine::Event<void()> OnInterstitialAdOpened;
  engine::Event<void()> OnInterstitialAdClosed;

  // True while a full-screen advertisement (interstitial or rewarded) is on screen, false when it
  // has ended: the hook through which the game's sound pauses during advertisements.
  static inline engine::Event<void(bool showing)> OnFullScreenAdStatusChanged;

  void SetListeners();
  // Rewarded request, tested in this order (either callback may be empty):
  //   ticket allowed and one stored: ready(true), complete(Succeeded, Ticket) at once, one ticket
  //     spent; nothing else happens;
  //   SDK not initialised: ready(false), complete(Failed, Advertisement) at once;
  //   nothing loaded: ready(false) only;
  //   loaded: ready(true), one time stop, OnRWStatusChanged(true), the ad; when it ends:
  //     OnRewardedWatched (Succeeded only), the time release, OnRWStatusChanged(false), then
  //     complete(Succeeded / Skipped / Failed, Advertisement).
  void OnShowRewardedAd(
      std::function<void(bool)> advertisementReadyStatus,
      std::function<void(RewardedAdResult, EventSourceType)> onAdvertisementComplete,
      bool useADTicketIfAvailable);
  // Interstitial request: not initialised or not ready: ready(false) only; ready: ready(true),
  // one time stop, the ad; when it closes the completion runs, then the time is released.
  void OnShowInterstitialAd(std::function<void(bool)> onInterstitialReady,
                            std::function<void()> onAdvertisementComplete);
  bool IsBannerActive() const { return bannerActive; }
  void LoadBanner() {}
  void RefreshBannerAd() {}

  AppLovinMAXManager* Adapter() const;
  const AdvertisementSystemSettings* Settings() const { return settings_.get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnSDKInitialized(const std::string& configuration);
  void StopTime();
  void ReleaseTime();

  static inline engine::Handle<AdvertisementManager> instance_;

  std::shared_ptr<AdvertisementSystemSettings> settings_;
  engine::Handle<AppLovinMAXManager> appLovinMAXManager_;
  bool primary_ = false;
};
