/*
 * Lets a test run the advertising code against a scripted mediation network and look at what came
 * out. The fixture first builds the base game world, then installs the fake SDK and the recording
 * reporter and writes a settings asset into the temporary assets folder. From there the code's
 * load and show requests land in the fake's call log, and its reports land in a record shared with
 * the test. Answers travel the other way: the test sets the readiness flags and invokes the
 * callbacks by hand. Initialisation completes only when FinishInit is called, normally through
 * StartFacade.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdsReporting.hpp"
#include "ads/AdvertisementManager.hpp"
#include "ads/AppLovinMAXManager.hpp"
#include "combat/TimeScaleController.hpp"
#include "core/hub/ActionManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Assets.hpp"
#include "game/GameTestFixture.hpp"
#include "platform/ads/MediationSdk.hpp"
#include "scenes/GameScenes.hpp"

namespace ads_testing {

// These ids are repeated in kSettings, so change both together.
constexpr const char* kInterUnit = "inter-1";
constexpr const char* kRewardedUnit = "rewarded-1";
constexpr const char* kBannerUnit = "banner-1";

// A mediation SDK under the test's control: records every call with the real clock's time and
// keeps readiness as the test sets it; the test delivers the callbacks itself.
class FakeMediationSdk final : public platform::ads::MediationSdk {
 public:
  struct Call {
    std::string what;  // "load_inter", "show_rewarded", "create_banner", ...
    std::string adUnit;
    double at = 0.0;
  };

  std::vector<Call> calls;
  bool initializeCalled = false;
  bool verbose = false;
  // Loading or showing an ad leaves both readiness flags alone; a test sets them before the code
  // asks and clears them itself after a show.
  bool interstitialReady = false;
  bool rewardedReady = false;

  // Keeps only whether the last key was non-empty, not the key.
  void SetSdkKey(const std::string& key) override { keySet = !key.empty(); }
  void SetVerboseLogging(bool enabled) override { verbose = enabled; }
  // Notes the request only; IsInitialized stays false until FinishInit.
  void Initialize() override { initializeCalled = true; }
  bool IsInitialized() const override { return initialized; }
  platform::ads::MediationCallbacks& Callbacks() override { return callbacks; }
  void LoadInterstitial(const std::string& unit) override { Record("load_inter", unit); }
  bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
  void ShowInterstitial(const std::string& unit, const std::string&, const std::string&) override {
    Record("show_inter", unit);
  }
  void LoadRewardedAd(const std::string& unit) override { Record("load_rewarded", unit); }
  bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
  void ShowRewardedAd(const std::string& unit, const std::string&, const std::string&) override {
    Record("show_rewarded", unit);
  }
  void CreateBanner(const std::string& unit, platform::ads::BannerPosition) override {
    Record("create_banner", unit);
  }
  void LoadBanner(const std::string& unit) override { Record("load_banner", unit); }
  void StopBannerAutoRefresh(const std::string& unit) override { Record("stop_banner", unit); }
  void ShowBanner(const std::string& unit) override { Record("show_banner", unit); }
  void HideBanner(const std::string& unit) override { Record("hide_banner", unit); }
  void DestroyBanner(const std::string& unit) override { Record("destroy_banner", unit); }

  int Count(const std::string& what) const {
    int n = 0;
    for (const Call& call : calls) n += call.what == what ? 1 : 0;
    return n;
  }
  // The times come back in call order, so the difference between neighbours is the real-time wait
  // between two calls, such as a retry delay.
  std::vector<double> Times(const std::string& what) const {
    std::vector<double> out;
    for (const Call& call : calls) {
      if (call.what == what) out.push_back(call.at);
    }
    return out;
  }

  void FinishInit() {
    // The flag goes up before the callback, so a listener that asks IsInitialized already gets
    // true.
    initialized = true;
    callbacks.SdkInitialized.Invoke("{}");
  }

  platform::ads::MediationCallbacks callbacks;
  bool initialized = false;
  bool keySet = false;

 private:
  void Record(const char* what, const std::string& unit) {
    calls.push_back({what, unit, engine::Time::RealTime()});
  }
};

// Keeps what the advertising code reports, in order.
class RecordingReporting final : public AdsReporting {
 public:
  // Held by shared pointer because the reporter itself is handed over to AdsReporting; the test
  // reads the results through its own pointer.
  struct Shared {
    std::vector<AdRevenueRecord> revenue;
    std::vector<std::string> events;
  };
  explicit RecordingReporting(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  void TrackAdRevenue(const AdRevenueRecord& record) override {
    shared_->revenue.push_back(record);
  }
  void CustomEvent(const std::string& name, int level) override {
    // Name and level are joined into one string: "x" with level 3 is stored as "x:3", while an app
    // open has no level suffix.
    shared_->events.push_back(name + ":" + std::to_string(level));
  }
  void AppOpenEvent() override { shared_->events.push_back("app_open"); }

 private:
  std::shared_ptr<Shared> shared_;
};

constexpr const char* kSettings = R"({
  "type": "AdvertisementSystemSettings",
  "sdk_KEY": "test-key",
  "_bannerAdUnitsDRD": ["banner-1"],
  "_interstitialAdUnitsDRD": ["inter-1"],
  "_rewardedVideoAdUnitsDRD": ["rewarded-1"]
})";

// A world with the fake SDK, a recording reporter, the settings asset, a time-scale controller
// and (on demand) the facade with its adapter.
class AdsTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    // Must come first, since it creates the temporary assets folder that InstallFakes writes into.
    GameTest::SetUp();
    InstallFakes();
  }

  void InstallFakes() {
    auto fake = std::make_unique<FakeMediationSdk>();
    // Taken before the move empties `fake`. The pointer does not own the SDK, and a further call
    // to InstallFakes replaces both it and `reported`.
    sdk = fake.get();
    platform::ads::MediationSdk::Install(std::move(fake));
    reported = std::make_shared<RecordingReporting::Shared>();
    AdsReporting::Install(std::make_unique<RecordingReporting>(reported));
    GameScenes::RegisterAssetTypes();
    WriteAsset("AdvertisementSystemSettings", kSettings);
    // The base fixture's TearDown puts the previous root back.
    engine::Assets::SetRoot(AssetsDir());
  }

  void AddTimeController() {
    engine::GameObject::Create("TimeScaleController").AddComponent<TimeScaleController>();
  }

  // The facade (and through it the adapter), started and, when asked, initialised.
  AdvertisementManager& StartFacade(bool initialise = true) {
    // Already included here, so a test that starts the facade need not call it as well.
    AddTimeController();
    auto& facade =
        engine::GameObject::Create("AdvertisementManager").AddComponent<AdvertisementManager>();
    // One frame runs before the initialised callback, so the new components get their first frame
    // ahead of it. Pass false to test the time before the SDK is ready.
    Frames(1);
    if (initialise) sdk->FinishInit();
    return facade;
  }

  // Dereferences the instance unchecked, so call StartFacade first.
  AppLovinMAXManager& Adapter() { return *AppLovinMAXManager::Instance(); }

  FakeMediationSdk* sdk = nullptr;
  std::shared_ptr<RecordingReporting::Shared> reported;
};

}  // namespace ads_testing
