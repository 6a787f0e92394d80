/*
 * Tests the adapter between the game and the mediation SDK by firing the SDK's callbacks by hand
 * and watching which load, show and banner calls come back, and when. Times are taken on the
 * engine's real-time clock, which advances as the tests run frames, so delays and retries are
 * measured as differences between a noted moment and the fake SDK's call times. A test that runs
 * no frames after a callback proves that the reaction was immediate. Results, revenue records and
 * static events are collected in lists and compared in order.
 */
#include "ads/AppLovinMAXManager.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ads/AdsFixture.hpp"

namespace {

using ads_testing::AdsTest;
using ads_testing::kBannerUnit;
using ads_testing::kInterUnit;
using ads_testing::kRewardedUnit;

class AppLovinMAXManagerTest : public AdsTest {
 protected:
  // Runs frames until the SDK has seen `count` calls of `what` (at most `limit` seconds).
  void RunUntil(const std::string& what, int count, double limit = 60.0) {
    // Gives up silently at the limit, so the caller has to check the count or the recorded times
    // itself. Real time is used because an ad can stop the scaled game clock.
    const double end = engine::Time::RealTime() + limit;
    while (sdk->Count(what) < count && engine::Time::RealTime() < end) Frames(1);
  }
  // Seconds between consecutive entries, to a tenth.
  static std::vector<double> Gaps(const std::vector<double>& failures,
                                  const std::vector<double>& requests) {
    std::vector<double> out;
    for (std::size_t i = 0; i < failures.size() && i + 1 < requests.size(); ++i) {
      out.push_back(std::round((requests[i + 1] - failures[i]) * 10.0) / 10.0);
    }
    return out;
  }
};

TEST_F(AppLovinMAXManagerTest, StartsTheSdkAndLoadsThreeAndFourSecondsAfterInitialisation) {
  // Leaves initialisation unfinished, so the moment of FinishInit can be noted as the zero point
  // for both delays.
  StartFacade(false);
  EXPECT_TRUE(sdk->initializeCalled);
  EXPECT_TRUE(sdk->keySet);
  EXPECT_TRUE(sdk->verbose);
  EXPECT_EQ(Adapter().timers, (std::vector<int>{2, 4, 8, 16}));
  const double init = engine::Time::RealTime();
  sdk->FinishInit();
  EXPECT_TRUE(Adapter().isAppLovinMaxInitialized);
  // The rewarded load is the later of the two, so waiting for it covers the interstitial as well.
  RunUntil("load_rewarded", 1);
  ASSERT_EQ(sdk->Times("load_inter").size(), 1u);
  // The tolerance allows for the load being issued on a frame boundary rather than at the exact
  // second.
  EXPECT_NEAR(sdk->Times("load_inter")[0] - init, 3.0, 0.05);
  EXPECT_NEAR(sdk->Times("load_rewarded")[0] - init, 4.0, 0.05);
  EXPECT_EQ(sdk->Count("create_banner"), 0) << "no banner is created on its own";
}

// One row of the retry table. Every false in outcomes needs one entry in retryWaits, in the same
// order; a true adds none.
struct RetryCase {
  const char* name;
  std::vector<bool> outcomes;      // each load: true loaded, false failed
  std::vector<double> retryWaits;  // waits after each failure before the next load
};

// The waits follow 2, 4, 8, 16 and then start over, so a fifth failure in a row waits 2 seconds
// again. A success puts the schedule back to its start: failure, success, failure waits 2 and 2,
// not 2 and 4.
TEST_F(AppLovinMAXManagerTest, FailedLoadsRetryOnTheBackOffScheduleAndASuccessResetsIt) {
  const std::vector<RetryCase> cases = {
      {"five failures", {false, false, false, false, false, true}, {2, 4, 8, 16, 2}},
      {"failure success failure", {false, true, false, true}, {2, 2}},
  };
  for (const RetryCase& c : cases) {
    SCOPED_TRACE(c.name);
    CloseEngine();
    OpenEngine();
    InstallFakes();
    StartFacade();
    for (const char* kind : {"inter", "rewarded"}) {
      const std::string load = std::string("load_") + kind;
      RunUntil(load, 1);
      std::vector<double> failures;
      // Starts at 1 for the first load, which the adapter has already requested by itself.
      int loads = 1;
      for (bool loaded : c.outcomes) {
        if (loaded) {
          if (load == "load_inter") {
            sdk->callbacks.InterstitialLoaded.Invoke(kInterUnit, {});
            EXPECT_TRUE(Adapter().IsInterstitialReady());
            Adapter().RequestInterstitial(kInterUnit);  // a display's reload, to fail again
          } else {
            sdk->callbacks.RewardedLoaded.Invoke(kRewardedUnit, {});
            Adapter().RequestRewardedAd(kRewardedUnit);
          }
          // Counts the request made by hand just above. Without it the next failure would wait for
          // a number already reached and return before the retry.
          ++loads;
          continue;
        }
        // Noted before the failure is fired, as the wait runs from this moment.
        failures.push_back(engine::Time::RealTime());
        if (load == "load_inter") {
          sdk->callbacks.InterstitialLoadFailed.Invoke(kInterUnit, {204, "No fill"});
          EXPECT_FALSE(Adapter().IsInterstitialReady());
        } else {
          sdk->callbacks.RewardedLoadFailed.Invoke(kRewardedUnit, {204, "No fill"});
        }
        // The count is raised first, so this runs frames until the retry of this very failure has
        // been requested.
        RunUntil(load, ++loads);
      }
      // The wait after each failure: from the failure to the next load request.
      std::vector<double> requests = sdk->Times(load);
      std::vector<double> waits;
      // One cursor serves the whole list, since failures and requests both rise in time. Requests
      // at the same instant as the failure are skipped too: a reload made by hand shares its time
      // with the failure that follows, and counting it would give a wait of 0.
      std::size_t r = 0;
      for (double failure : failures) {
        while (r < requests.size() && requests[r] <= failure) ++r;
        // Rounding to a tenth absorbs the frame length. A failure with no later request adds
        // nothing, so the lists differ in length and the comparison fails.
        if (r < requests.size()) waits.push_back(std::round((requests[r] - failure) * 10.0) / 10.0);
      }
      EXPECT_EQ(waits, c.retryWaits) << kind;
    }
  }
}

// A script of SDK callbacks by short name, and the results the adapter must report for it, one per
// finished display.
struct RewardCase {
  const char* name;
  std::vector<std::string> sdkCalls;
  std::vector<RewardedAdResult> results;
};

TEST_F(AppLovinMAXManagerTest, RewardedCallbacksBecomeOneResultPerDisplay) {
  const std::vector<RewardCase> cases = {
      {"reward then hidden", {"displayed", "reward", "hidden"}, {RewardedAdResult::Succeeded}},
      {"hidden without reward", {"displayed", "hidden"}, {RewardedAdResult::Skipped}},
      {"a reward of an earlier display does not count",
       {"displayed", "reward", "hidden", "displayed", "hidden"},
       {RewardedAdResult::Succeeded, RewardedAdResult::Skipped}},
      {"display failure", {"display_failed"}, {RewardedAdResult::Failed}},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.name);
    CloseEngine();
    OpenEngine();
    InstallFakes();
    StartFacade();
    std::vector<RewardedAdResult> results;
    // Assigned rather than added, so the recorder takes the place of any handler set during
    // start-up.
    Adapter().OnRewardedAdResultCallback = [&](RewardedAdResult r) { results.push_back(r); };
    auto& cb = sdk->callbacks;
    for (const std::string& call : c.sdkCalls) {
      const int loadsBefore = sdk->Count("load_rewarded");
      if (call == "displayed") cb.RewardedDisplayed.Invoke(kRewardedUnit, {});
      if (call == "reward") cb.RewardedReceivedReward.Invoke(kRewardedUnit, {"coins", 1}, {});
      if (call == "hidden") cb.RewardedHidden.Invoke(kRewardedUnit, {});
      if (call == "display_failed") cb.RewardedDisplayFailed.Invoke(kRewardedUnit, {-1, "x"}, {});
      // No frame runs between the callback and this check, so the extra load can't come from a
      // timer; it has to be requested inside the callback.
      if (call == "hidden" || call == "display_failed") {
        EXPECT_EQ(sdk->Count("load_rewarded"), loadsBefore + 1) << "a reload at once";
      }
    }
    EXPECT_EQ(results, c.results);
  }
}

TEST_F(AppLovinMAXManagerTest, ADisplayOfTheInterstitialRequestsALoadOnDisplayAndOnHiding) {
  StartFacade();
  int closed = 0;
  Adapter().onInterstitialAdClosedEvent.Add([&] { ++closed; });
  auto& cb = sdk->callbacks;
  cb.InterstitialLoaded.Invoke(kInterUnit, {});
  EXPECT_TRUE(Adapter().IsInterstitialReady());
  cb.InterstitialDisplayed.Invoke(kInterUnit, {});
  EXPECT_FALSE(Adapter().IsInterstitialReady());
  // No frames have run since start-up, so the delayed first load is not due yet and this one comes
  // from the display.
  EXPECT_EQ(sdk->Count("load_inter"), 1);
  // An ad that finishes loading while the first is on screen makes the adapter ready again, and
  // hiding still clears that and asks for another load.
  cb.InterstitialLoaded.Invoke(kInterUnit, {});
  cb.InterstitialHidden.Invoke(kInterUnit, {});
  EXPECT_FALSE(Adapter().IsInterstitialReady()) << "cleared again on hiding";
  EXPECT_EQ(sdk->Count("load_inter"), 2);
  EXPECT_EQ(closed, 1);
  // A display that fails is closed for its caller, with a fresh load.
  cb.InterstitialDisplayFailed.Invoke(kInterUnit, {-1, "failed"}, {});
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(sdk->Count("load_inter"), 3);
}

TEST_F(AppLovinMAXManagerTest, BannerIsCreatedTwoSecondsLaterEarlyOnAndAtOnceLaterOn) {
  // One second after start the banner waits 2 seconds more; after five seconds it is created at
  // once.
  for (const double after : {1.0, 5.0}) {
    SCOPED_TRACE(after);
    CloseEngine();
    OpenEngine();
    InstallFakes();
    StartFacade();
    Seconds(after);
    const double asked = engine::Time::RealTime();
    Adapter().LoadBanner();
    RunUntil("create_banner", 1, 10.0);
    ASSERT_EQ(sdk->Times("create_banner").size(), 1u);
    EXPECT_NEAR(sdk->Times("create_banner")[0] - asked, after < 2.0 ? 2.0 : 0.0, 0.05);
  }
}

TEST_F(AppLovinMAXManagerTest, EveryPaidImpressionIsReportedWithItsFormat) {
  StartFacade();
  // The same info goes to all three callbacks, so the reported format has to come from the
  // callback that fired: the second record reads Interstitial although the info says BANNER.
  const platform::ads::AdInfo info{kBannerUnit, "BANNER", "Halvex House", "bottom", 0.0009};
  sdk->callbacks.BannerRevenuePaid.Invoke(kBannerUnit, info);
  sdk->callbacks.InterstitialRevenuePaid.Invoke(kInterUnit, info);
  sdk->callbacks.RewardedRevenuePaid.Invoke(kRewardedUnit, info);
  // An assertion that stops the test, because the records are indexed below.
  ASSERT_EQ(reported->revenue.size(), 3u);
  const AdRevenueRecord& banner = reported->revenue[0];
  EXPECT_EQ(banner.source, "applovin_max_sdk");
  EXPECT_DOUBLE_EQ(banner.revenue, 0.0009);
  EXPECT_EQ(banner.currency, "USD");
  EXPECT_EQ(banner.revenueNetwork, "Halvex House");
  EXPECT_EQ(banner.revenueUnit, kBannerUnit);
  EXPECT_EQ(banner.revenuePlacement, "bottom");
  const std::vector<std::pair<std::string, std::string>> bannerFormat{{"ad_format", "Banner"}};
  EXPECT_EQ(banner.callbackParameters, bannerFormat);
  EXPECT_EQ(reported->revenue[1].callbackParameters[0].second, "Interstitial");
  EXPECT_EQ(reported->revenue[2].callbackParameters[0].second, "Rewarded");
}

TEST_F(AppLovinMAXManagerTest, BeforeInitialisationRewardedIsUnavailableAndLogsWhy) {
  StartFacade(false);
  EXPECT_FALSE(Adapter().IsRewardedVideoAvailable());
  // The show request is dropped with a log line and does not reach the SDK.
  Adapter().ShowRewardedVideo();
  EXPECT_EQ(sdk->Count("show_rewarded"), 0);
  EXPECT_TRUE(console_.Contains("AppLovinMAXInitializer is not initialized properly!"));
}

TEST_F(AppLovinMAXManagerTest, StaticEventsFollowTheAdaptersOwnHandling) {
  StartFacade();
  std::vector<std::string> seen;
  AppLovinMAXManager::OnAppLovinInterstitialLoadedEvent.Add([&](const std::string& unit) {
    // Readiness is read inside the listener, so the suffix appears only if the adapter has updated
    // its own state before raising the event. A listener may then show the ad straight away.
    seen.push_back("loaded:" + unit + (Adapter().IsInterstitialReady() ? ":ready" : ""));
  });
  AppLovinMAXManager::OnAppLovinInterstitialFailedEvent.Add(
      [&](const std::string& unit, const std::string& message) {
        seen.push_back("failed:" + unit + ":" + message);
      });
  AppLovinMAXManager::OnAppLovinRewardedVideoClosedEvent.Add(
      [&](const std::string& unit) { seen.push_back("closed:" + unit); });
  sdk->callbacks.InterstitialLoaded.Invoke(kInterUnit, {});
  sdk->callbacks.InterstitialLoadFailed.Invoke(kInterUnit, {204, "No fill"});
  sdk->callbacks.RewardedHidden.Invoke(kRewardedUnit, {});
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded:inter-1:ready", "failed:inter-1:No fill",
                                            "closed:rewarded-1"}));
}

}  // namespace
