/*
 * Drives a simulated ad mediation SDK through loads, shows, closes, expiry, settings and banners,
 * and checks which callbacks come, in what order and when. Make builds an SDK and subscribes
 * recorders that append to two parallel lists, events and times; the tests then advance the engine
 * with RunFor and compare. Initialisation takes about a second and a load up to 1.5 s, so tests
 * wait 1.1 s and 1.6 s for them before they show an ad. Many clear the lists after that, so that
 * only the step under test is compared.
 */
#include "platform/ads/StandInMediationSdk.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UISystem.hpp"
#include "platform/ads/BackOnAdCases.hpp"
#include "platform/ads/HouseAdOverlay.hpp"
#include "support/EngineFixture.hpp"

namespace {

using platform::ads::AdError;
using platform::ads::AdInfo;
using platform::ads::AdReward;
using platform::ads::StandInAdConfig;
using platform::ads::StandInMediationSdk;

class StandInMediationSdkTest : public testing_support::EngineFixture {
 protected:
  // A stand-in with `config`, initialised, every callback recorded as "name@seconds".
  StandInMediationSdk& Make(StandInAdConfig config) {
    // A second call replaces the SDK: the new one is constructed before the old one is destroyed,
    // and references returned earlier are dead afterwards. The recorded lists are not cleared
    // here, so tests that loop do it themselves.
    sdk_ = std::make_unique<StandInMediationSdk>(config);
    auto& c = sdk_->Callbacks();
    const auto note = [this](const std::string& what) {
      events.push_back(what);
      times.push_back(engine::Time::RealTime());
      // Once a callback has come on another thread this stays false for the rest of the test.
      onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    };
    c.SdkInitialized.Add([note](const std::string&) { note("init"); });
    c.InterstitialLoaded.Add([note](const std::string&, const AdInfo&) { note("i_loaded"); });
    c.InterstitialLoadFailed.Add(
        [note](const std::string&, const AdError& e) { note("i_failed:" + e.message); });
    c.InterstitialDisplayed.Add([note](const std::string&, const AdInfo&) { note("i_shown"); });
    c.InterstitialDisplayFailed.Add(
        [note](const std::string&, const AdError&, const AdInfo&) { note("i_display_failed"); });
    c.InterstitialHidden.Add([note](const std::string&, const AdInfo&) { note("i_hidden"); });
    c.InterstitialRevenuePaid.Add([note](const std::string&, const AdInfo& info) {
      // An ad that pays nothing gets a name of its own, so that an order check expecting
      // "i_revenue" fails on it.
      note(info.revenue > 0.0 ? "i_revenue" : "i_revenue_zero");
    });
    c.RewardedLoaded.Add([note](const std::string&, const AdInfo&) { note("r_loaded"); });
    c.RewardedDisplayed.Add([note](const std::string&, const AdInfo&) { note("r_shown"); });
    c.RewardedRevenuePaid.Add([note](const std::string&, const AdInfo&) { note("r_revenue"); });
    c.RewardedReceivedReward.Add(
        [note](const std::string&, const AdReward&, const AdInfo&) { note("r_reward"); });
    c.RewardedHidden.Add([note](const std::string&, const AdInfo&) { note("r_hidden"); });
    sdk_->SetVerboseLogging(false);
    // Initialised only after the subscriptions, so that the recorder cannot miss the first
    // callback.
    sdk_->Initialize();
    return *sdk_;
  }
  void TearDown() override {
    // The recorders write into this fixture and the SDK puts objects into the engine's world, so
    // it goes before both.
    sdk_.reset();
    EngineFixture::TearDown();
  }
  void RunFor(double seconds) { Seconds(seconds); }
  void Init() {
    // Initialisation completes at 1.0 s; the rest is margin. A failed assertion leaves only this
    // helper, and the calling test goes on.
    RunFor(1.1);
    ASSERT_TRUE(sdk_->IsInitialized());
  }
  // The time of the first event with exactly this name, or -1 if there is none. It relies on
  // events and times having the same length and order.
  double TimeOf(const std::string& what) const {
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i] == what) return times[i];
    }
    return -1.0;
  }
  std::vector<std::string> Without(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
      // Searching backwards from position 0 can only match at the start, so this is a prefix test.
      if (e.rfind(prefix, 0) != 0) out.push_back(e);
    }
    return out;
  }

  std::vector<std::string> events;
  std::vector<double> times;
  bool onMainThread = true;
  std::thread::id mainThread = std::this_thread::get_id();
  std::unique_ptr<StandInMediationSdk> sdk_;
};

TEST_F(StandInMediationSdkTest, CallbacksArriveOnTheMainThreadPostedFromTheStandInsThread) {
  StandInMediationSdk& sdk = Make({});
  RunFor(0.9);
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_TRUE(events.empty());
  Init();
  ASSERT_EQ(events, (std::vector<std::string>{"init"}));
  EXPECT_TRUE(onMainThread);
  // A default-constructed id stands for no thread, so the two checks together prove a real thread
  // other than the test's.
  EXPECT_NE(sdk.DeliveryThread(), std::thread::id());
  EXPECT_NE(sdk.DeliveryThread(), mainThread);
  EXPECT_NEAR(TimeOf("init"), 1.0, 0.05);
}

TEST_F(StandInMediationSdkTest, LoadsFillWithinTheLatencyOrFailWithNoFill) {
  // Rates of 1 and 0 take chance out of it: each load fills, or none does.
  for (const double fill : {1.0, 0.0}) {
    SCOPED_TRACE(fill);
    events.clear();
    times.clear();
    StandInAdConfig config;
    config.fillRate = fill;
    StandInMediationSdk& sdk = Make(config);
    Init();
    events.clear();
    times.clear();
    const double asked = engine::Time::RealTime();
    sdk.LoadInterstitial("u");
    RunFor(1.6);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], fill > 0.5 ? "i_loaded" : "i_failed:No fill");
    // The bounds are the default latency range, 0.3 to 1.5 s; the extra 0.05 s allows for delivery
    // on the following frame.
    EXPECT_GE(times[0] - asked, 0.3);
    EXPECT_LE(times[0] - asked, 1.5 + 0.05);
    EXPECT_EQ(sdk.IsInterstitialReady("u"), fill > 0.5);
  }
}

struct OrderCase {
  const char* name;
  StandInAdConfig::Viewer viewer;
  bool rewarded;
  std::vector<std::string> order;
  // Seconds from the call that shows the ad to its last callback, within 0.1 s.
  double closedAfter;
};

TEST_F(StandInMediationSdkTest, ShownAdsCallBackInTheOrderOfARealNetwork) {
  using V = StandInAdConfig::Viewer;
  // The rewarded ad closed early ends at 5.6 s, well before its reward would fall due at 15 s, so
  // "r_reward" is missing from its order although the revenue is still reported.
  const std::vector<OrderCase> cases = {
      {"interstitial", V::WatchToEnd, false, {"i_shown", "i_revenue", "i_hidden"}, 5.6},
      {"rewarded to the end",
       V::WatchToEnd,
       true,
       {"r_shown", "r_revenue", "r_reward", "r_hidden"},
       15.6},
      {"rewarded closed early", V::CloseEarly, true, {"r_shown", "r_revenue", "r_hidden"}, 5.6},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    StandInAdConfig config;
    config.fillRate = 1.0;
    config.displayFailureRate = 0.0;
    config.viewer = c.viewer;
    events.clear();
    times.clear();
    StandInMediationSdk& sdk = Make(config);
    Init();
    c.rewarded ? sdk.LoadRewardedAd("u") : sdk.LoadInterstitial("u");
    RunFor(1.6);
    events.clear();
    times.clear();
    const double shownAt = engine::Time::RealTime();
    c.rewarded ? sdk.ShowRewardedAd("u", "", "") : sdk.ShowInterstitial("u", "", "");
    // Checked before any frame has run: the loaded ad is spent by the call itself, not when it
    // appears.
    EXPECT_FALSE(c.rewarded ? sdk.IsRewardedAdReady("u") : sdk.IsInterstitialReady("u"))
        << "a shown ad is used up";
    RunFor(0.2);
    ASSERT_TRUE(sdk.Current().has_value());
    // Longer than the slowest case, which closes at 15.6 s.
    RunFor(20.0);
    EXPECT_EQ(events, c.order);
    EXPECT_NEAR(times.back() - shownAt, c.closedAfter, 0.1);
    EXPECT_FALSE(sdk.Current().has_value());
  }
}

TEST_F(StandInMediationSdkTest, APersonMayCloseOnlyWhenTheAdAllowsIt) {
  StandInAdConfig config;
  config.fillRate = 1.0;
  config.displayFailureRate = 0.0;
  config.viewer = StandInAdConfig::Viewer::Person;
  StandInMediationSdk& sdk = Make(config);
  Init();
  sdk.LoadRewardedAd("u");
  RunFor(1.6);
  sdk.ShowRewardedAd("u", "", "");
  RunFor(4.0);
  // The close button comes at 5 s, so a press at 4 s is refused and one at 6 s is accepted.
  EXPECT_FALSE(sdk.PressClose());
  RunFor(2.0);
  EXPECT_TRUE(sdk.PressClose()) << "an early close after 5 s";
  RunFor(0.1);
  // Nothing was cleared after the set-up, so "init" is part of the list. The close at 6 s comes
  // before the reward at 15 s, hence no "r_reward".
  EXPECT_EQ(Without("r_loaded"),
            (std::vector<std::string>{"init", "r_shown", "r_revenue", "r_hidden"}));
}

TEST_F(StandInMediationSdkTest, TheHouseAdCoversTheScreenAndTakesTheTouches) {
  auto& ui = Eng().AddSystem<engine::UISystem>();
  StandInAdConfig config;
  config.fillRate = 1.0;
  config.displayFailureRate = 0.0;
  config.viewer = StandInAdConfig::Viewer::Person;
  StandInMediationSdk& sdk = Make(config);
  Init();
  const glm::vec2 centre = ui.ScreenSize() * 0.5f;
  EXPECT_EQ(ui.Raycast(centre), nullptr) << "nothing up before an ad";
  sdk.LoadInterstitial("u");
  RunFor(1.6);
  sdk.ShowInterstitial("u", "", "");
  RunFor(0.1);
  engine::Graphic* hit = ui.Raycast(centre);
  ASSERT_NE(hit, nullptr);
  bool underOverlay = false;
  // The graphic that was hit may lie deep inside the ad, so its ancestors are searched for the
  // overlay.
  for (engine::Transform* t = &hit->transform(); t != nullptr; t = t->Parent()) {
    underOverlay = underOverlay || t->gameObject().GetComponent<platform::ads::HouseAdOverlay>();
  }
  EXPECT_TRUE(underOverlay);
  RunFor(6.0);
  EXPECT_TRUE(sdk.PressClose());
  RunFor(0.1);
  EXPECT_EQ(ui.Raycast(centre), nullptr);
}

// Back on a shown ad is the ad's: it presses the close button once that is there (a rewarded ad
// closed early pays nothing) and does nothing during the countdown; the ad is up to the SDK's
// query until it has closed.
TEST_F(StandInMediationSdkTest, BackClosesAShownAdOnlyOnceItsCloseButtonIsThere) {
  // Added once, before the loop, because the engine outlives the SDK that each case replaces.
  auto& input = Eng().AddSystem<engine::Input>();
  for (const back_on_ad_testing::BackCase& c : back_on_ad_testing::BackCases()) {
    SCOPED_TRACE(c.name);
    events.clear();
    StandInMediationSdk& sdk = Make(back_on_ad_testing::PersonAtTheWindow());
    Init();
    c.rewarded ? sdk.LoadRewardedAd("u") : sdk.LoadInterstitial("u");
    RunFor(1.6);
    events.clear();
    c.rewarded ? sdk.ShowRewardedAd("u", "", "") : sdk.ShowInterstitial("u", "", "");
    RunFor(c.shownFor);
    ASSERT_TRUE(sdk.FullScreenAdShown());
    // The key goes down for one frame and is then released; the two further frames let the close
    // and its callbacks come through.
    input.InjectKey(engine::Key::Escape, true);
    Frames(1);
    input.InjectKey(engine::Key::Escape, false);
    Frames(2);
    EXPECT_EQ(sdk.FullScreenAdShown(), !c.closed);
    EXPECT_EQ(sdk.Current().has_value(), !c.closed);
    const std::string kind = c.rewarded ? "r_" : "i_";
    const auto has = [this](const std::string& what) {
      return std::find(events.begin(), events.end(), what) != events.end();
    };
    EXPECT_EQ(has(kind + "hidden"), c.closed);
    EXPECT_EQ(has("r_reward"), c.paid);
    if (!c.closed) {
      // Still a person's ad: the close button ends it once it is there, without the reward.
      RunFor(6.0);
      // The slowest open case was at 3.0 s when Back was pressed, so it is now at about 9 s: past
      // the close button at 5 s, short of the reward at 15 s.
      EXPECT_TRUE(sdk.PressClose());
      RunFor(0.1);
      EXPECT_TRUE(has(kind + "hidden"));
      EXPECT_FALSE(has("r_reward"));
    }
  }
}

TEST_F(StandInMediationSdkTest, DisplayFailuresAndExpiryBehaveLikeARealNetwork) {
  StandInAdConfig config;
  config.fillRate = 1.0;
  config.displayFailureRate = 1.0;
  config.expirySeconds = 10.0;
  StandInMediationSdk& sdk = Make(config);
  Init();
  sdk.LoadInterstitial("u");
  RunFor(1.6);
  sdk.ShowInterstitial("u", "", "");
  RunFor(0.1);
  EXPECT_FALSE(sdk.Current().has_value());
  EXPECT_EQ(events.back(), "i_display_failed");
  // The failed display has already used up the ad, so this call has nothing to show.
  sdk.ShowInterstitial("u", "", "");
  RunFor(0.1);
  EXPECT_EQ(events.back(), "i_display_failed") << "nothing ready any more";

  events.clear();
  sdk.LoadInterstitial("u");
  RunFor(1.6);
  ASSERT_TRUE(sdk.IsInterstitialReady("u"));
  RunFor(12.0);
  // The first load ends by 1.5 s, the ad expires 10 s later and its replacement takes up to 1.5 s
  // more: 13.0 s at most, within the 13.6 s run. Expiry itself adds no event to the list.
  EXPECT_EQ(events, (std::vector<std::string>{"i_loaded", "i_loaded"}))
      << "expired after 10 s and reloaded";
}

TEST_F(StandInMediationSdkTest, TheSameSeedGivesTheSameCallbacksAtTheSameTimes) {
  std::vector<std::vector<std::string>> runs;
  for (int run = 0; run < 2; ++run) {
    events.clear();
    times.clear();
    StandInAdConfig config;
    // Half the loads are expected to fail, so some shows may find no ad; the fixed seed must make
    // the same ones fail in both runs.
    config.fillRate = 0.5;
    config.viewer = StandInAdConfig::Viewer::Mix;
    config.seed = 42;
    StandInMediationSdk& sdk = Make(config);
    const double t0 = engine::Time::RealTime();
    RunFor(1.1);
    for (int i = 0; i < 6; ++i) {
      sdk.LoadRewardedAd("u");
      RunFor(1.6);
      sdk.ShowRewardedAd("u", "", "");
      // A rewarded ad watched to its end closes after about 15.6 s, so none is still up when the
      // next load starts.
      RunFor(16.0);
    }
    std::vector<std::string> stamped;
    for (std::size_t i = 0; i < events.size(); ++i) {
      // Times count from the start of the run and are rounded to sixtieths of a second, since the
      // second run starts at a later clock reading. An event 1.0 s in is stamped "@60".
      stamped.push_back(events[i] + "@" + std::to_string(std::lround((times[i] - t0) * 60.0)));
    }
    runs.push_back(stamped);
  }
  // Guards against two runs that are equal only because hardly anything happened.
  EXPECT_GT(runs[0].size(), 6u);
  EXPECT_EQ(runs[0], runs[1]);
}

struct ConfigCase {
  const char* json;
  bool ok;
  double fillRate;
};

TEST_F(StandInMediationSdkTest, SettingsFileIsReadStrictly) {
  // The 0.9 in the refused rows is the default fill rate. Out-of-range values, misspelt keys,
  // unknown viewers and a minimum above the maximum are refused just like text that is not a JSON
  // object.
  const std::vector<ConfigCase> cases = {
      {R"({"fill_rate": 0.3})", true, 0.3},
      {R"({"fill_rate": 0.3, "viewer": "mix", "load_latency_min": 0.1, "load_latency_max": 0.2})",
       true, 0.3},
      {R"({"fill_rate": 1.5})", false, 0.9},
      {R"({"fil_rate": 0.3})", false, 0.9},
      {R"({"viewer": "nobody"})", false, 0.9},
      {R"({"load_latency_min": 2, "load_latency_max": 1})", false, 0.9},
      {R"([1, 2])", false, 0.9},
      {R"(not json)", false, 0.9},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.json);
    StandInAdConfig config;
    std::string error;
    EXPECT_EQ(config.ReadJson(c.json, error), c.ok);
    EXPECT_EQ(error.empty(), c.ok);
    EXPECT_DOUBLE_EQ(config.fillRate, c.fillRate) << "a refused file changes nothing";
  }
}

}  // namespace

namespace {

TEST_F(StandInMediationSdkTest, AShownBannerDrawsItsStripAndPaysPerImpression) {
  StandInAdConfig config;
  config.fillRate = 1.0;
  StandInMediationSdk& sdk = Make(config);
  int revenue = 0;
  // Make records no banner callbacks, so the test counts them itself, subscribing before any frame
  // runs.
  sdk.Callbacks().BannerRevenuePaid.Add([&](const std::string&, const AdInfo&) { ++revenue; });
  Init();
  sdk.CreateBanner("b", platform::ads::BannerPosition::BottomCenter);
  RunFor(1.6);
  EXPECT_FALSE(sdk.BannerVisible()) << "hidden until shown";
  sdk.ShowBanner("b");
  RunFor(0.1);
  EXPECT_TRUE(sdk.BannerVisible());
  // The impression is paid on showing, not on loading: nothing further is needed than the 0.1 s
  // after ShowBanner.
  EXPECT_EQ(revenue, 1);
  engine::GameObject* strip = World().Find("BannerStrip");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->ActiveInHierarchy());
  sdk.HideBanner("b");
  RunFor(0.1);
  EXPECT_EQ(World().Find("BannerStrip"), nullptr);
}

}  // namespace
