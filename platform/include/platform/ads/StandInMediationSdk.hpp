#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Handle.hpp"
#include "platform/ads/MediationSdk.hpp"
#include "platform/ads/StandInAdConfig.hpp"

namespace platform::ads {

class StandInAdDriver;

// The ad network of this platform: behaves like a real mediation SDK, failures included, and
// shows the studio's own house advertisements.
//
// - Initialize completes after `initDelay` and reports a configuration text.
// - A load completes after a seeded latency in [loadLatencyMin, loadLatencyMax]; with the
//   probability 1 - fillRate it fails with "No fill". A load asked for while one is under way is
//   answered by that one; one asked for while an ad is loaded is answered again after a latency.
//   A loaded ad expires after `expirySeconds` and is then reloaded in the background (reported
//   like any load).
// - Showing an interstitial or rewarded ad puts a full-screen house advertisement on top of
//   everything (HouseAdOverlay), which takes every touch. Callbacks come in the order a real SDK
//   uses: displayed, revenue paid, (rewarded: reward received at the end of the ad), hidden when
//   closed. With the probability displayFailureRate the display fails instead (display failed,
//   nothing shown); the ad is used up either way.
// - The viewer closes the ad: a person with the close button (interstitials after
//   `interstitialCloseAfter`; rewarded ads at their end, or early from `rewardedEarlyCloseAfter`
//   on, forfeiting the reward), or the scripted viewer of the configuration. Back (Escape on a
//   desktop) presses the close button once it is there and is ignored before; either way it
//   belongs to the ad (FullScreenAdShown).
//
// Timing and randomness: every decision is taken by Pump on the main thread, by the engine's
// real clock and the stand-in's own generator (seeded by the configuration, apart from the
// game's shared generator), so the same seed and the same calls give the same callbacks at the
// same frames. The callbacks decided by one Pump are handed to the stand-in's delivery thread,
// which posts them to engine::MainThreadQueue::Shared(); Pump waits until they are posted, so
// they run at the start of the next frame, on the main thread, in the order decided.
//
// Initialize creates the driver object (persistent, with the overlay) that calls Pump every
// frame. The SDK key is kept and never logged. Main thread only, except the delivery thread.
class StandInMediationSdk final : public MediationSdk {
 public:
  enum class Format : std::uint8_t { Interstitial, Rewarded, Banner };

  // The ad on screen, as the overlay shows it.
  struct Showing {
    Format format = Format::Interstitial;
    std::string adUnit;
    AdInfo info;
    double startedAt = 0.0;
    double closeAllowedAt = 0.0;  // interstitial: its close; rewarded: the early close
    double rewardAt = 0.0;        // rewarded only
    bool rewardGranted = false;
    int creative = 0;  // which of the studio's games the card shows
  };

  // Per-format eCPM values in US dollars per thousand impressions; an ad's revenue is one of them
  // divided by 1000, drawn when it loads.
  static const std::vector<double>& EcpmTable(Format format);

  explicit StandInMediationSdk(StandInAdConfig config = {});
  ~StandInMediationSdk() override;
  StandInMediationSdk(const StandInMediationSdk&) = delete;
  StandInMediationSdk& operator=(const StandInMediationSdk&) = delete;

  void SetSdkKey(const std::string& key) override;
  void SetVerboseLogging(bool enabled) override;
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  MediationCallbacks& Callbacks() override { return callbacks_; }

  void LoadInterstitial(const std::string& adUnit) override;
  bool IsInterstitialReady(const std::string& adUnit) const override;
  void ShowInterstitial(const std::string& adUnit, const std::string& placement,
                        const std::string& customData) override;
  void LoadRewardedAd(const std::string& adUnit) override;
  bool IsRewardedAdReady(const std::string& adUnit) const override;
  void ShowRewardedAd(const std::string& adUnit, const std::string& placement,
                      const std::string& customData) override;

  void CreateBanner(const std::string& adUnit, BannerPosition position) override;
  void LoadBanner(const std::string& adUnit) override;
  void StopBannerAutoRefresh(const std::string& adUnit) override;
  void ShowBanner(const std::string& adUnit) override;
  void HideBanner(const std::string& adUnit) override;
  void DestroyBanner(const std::string& adUnit) override;
  bool FullScreenAdShown() const override { return showing_.has_value(); }

  // Decides what is due on the engine's real clock and posts its callbacks (see above).
  void Pump();

  // The viewer's close button; refused (false) while closing is not allowed yet or nothing is
  // shown. A rewarded ad closed before its end grants no reward. Back does the same while an ad
  // is shown (HouseAdOverlay), and nothing more.
  bool PressClose();
  // A click on the ad on screen (reported as clicked).
  void PressAd();

  const std::optional<Showing>& Current() const { return showing_; }
  // Whether a banner is shown, and where.
  bool BannerVisible() const;
  const StandInAdConfig& Config() const { return config_; }
  bool HasSdkKey() const { return !sdkKey_.empty(); }
  // The thread that posted the last callbacks (not the main thread).
  std::thread::id DeliveryThread() const;

 private:
  struct Unit {
    Format format = Format::Interstitial;
    bool loading = false;
    bool loaded = false;
    std::uint64_t serial = 0;  // of the current load; stale expiries compare it
    AdInfo info;
    // Banners.
    bool created = false;
    bool shown = false;
    bool autoRefresh = true;
    BannerPosition position = BannerPosition::BottomCenter;
  };
  using Action = std::function<void()>;
  using Delivery = std::function<void(MediationCallbacks&)>;

  static double Now();
  double Uniform();
  void At(double due, Action action);
  void Deliver(Delivery delivery);
  void Flush();
  void DeliveryLoop();
  void Log(const std::string& text) const;
  void EnsureDriver();

  void Load(const std::string& adUnit, Format format);
  void FinishLoad(const std::string& adUnit, std::uint64_t serial);
  void Show(const std::string& adUnit, Format format, const std::string& placement);
  void Close();

  StandInAdConfig config_;
  std::mt19937 rng_;
  MediationCallbacks callbacks_;
  std::string sdkKey_;
  bool verbose_ = false;
  bool initializing_ = false;
  bool initialized_ = false;
  std::map<std::string, Unit> units_;
  std::optional<Showing> showing_;
  std::uint64_t showSerial_ = 0;
  std::uint64_t nextSerial_ = 1;
  std::multimap<std::pair<double, std::uint64_t>, Action> pending_;
  std::uint64_t nextSeq_ = 0;
  std::vector<Delivery> batch_;
  // Alive while this object is: callbacks still queued when it goes are dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  engine::Handle<StandInAdDriver> driver_;

  // Delivery thread hand-over.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::function<void()>> handoff_;
  std::uint64_t sent_ = 0;
  std::uint64_t posted_ = 0;
  bool stop_ = false;
  std::thread::id deliveryThread_;
  std::thread thread_;
};

}  // namespace platform::ads
