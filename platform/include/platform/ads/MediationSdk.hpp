#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdTypes.hpp"
#include "platform/ads/MediationCallbacks.hpp"

namespace platform::ads {

// The mediation SDK as the game's advertising adapter uses it: one SDK key, asynchronous
// initialisation, and per ad unit the load / ready / show cycle of interstitials and rewarded
// ads and the create / load / show / hide / destroy cycle of banners. Results arrive through
// Callbacks(), always on the main thread and always later than the call that caused them (never
// from inside the call).
//
// A loaded interstitial or rewarded ad is shown at most once: showing it, or its expiry, uses it
// up, and the next one has to be loaded. Showing an ad that is not ready reports a display
// failure.
//
// Process-wide: Shared() is the SDK the game talks to. It is the stand-in of this platform unless
// Install() put another one in place (a device bridge, a test double). Main thread only.
class MediationSdk {
 public:
  virtual ~MediationSdk() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetVerboseLogging(bool enabled) = 0;
  // Starts the initialisation; Callbacks().SdkInitialized reports its end.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual MediationCallbacks& Callbacks() = 0;

  virtual void LoadInterstitial(const std::string& adUnit) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
  virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement,
                                const std::string& customData) = 0;

  virtual void LoadRewardedAd(const std::string& adUnit) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement,
                              const std::string& customData) = 0;

  // A banner is created once (it starts loading then and refreshes itself until told to stop),
  // stays hidden until shown, and is gone after Destroy.
  virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
  virtual void LoadBanner(const std::string& adUnit) = 0;
  virtual void StopBannerAutoRefresh(const std::string& adUnit) = 0;
  virtual void ShowBanner(const std::string& adUnit) = 0;
  virtual void HideBanner(const std::string& adUnit) = 0;
  virtual void DestroyBanner(const std::string& adUnit) = 0;

  // Whether an interstitial or rewarded ad of this SDK is on screen. Back (Escape on a desktop)
  // belongs to the ad while it is, as to a network's own ad screen on a phone: the app must not
  // act on the press as well. False for an SDK whose ads the app never sees the keys of.
  virtual bool FullScreenAdShown() const { return false; }

  // The SDK of the process (created on first use: the stand-in with its default behaviour).
  static MediationSdk& Shared();
  // The SDK of the process if there is one, without creating it.
  static MediationSdk* Peek();
  // Replaces the SDK of the process; nullptr brings back a fresh default stand-in on next use.
  static void Install(std::unique_ptr<MediationSdk> sdk);
};

}  // namespace platform::ads
