/*
 * Exercises the ad facade from the game's side: requests go in through ActionManager's hub events,
 * a fake SDK has its callbacks fired by hand, and the outcome is compared as one ordered log. Hub
 * listeners, request callbacks and the simulated display append to that same log, so a test checks
 * the order of side effects as well as their presence. StartFacade comes before RecordHub and the
 * request, and the SDK's closing callbacks follow the request that showed the ad.
 */
#include "ads/AdvertisementManager.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/PrefManager.hpp"
#include "game/ads/AdsFixture.hpp"

namespace {

using ads_testing::AdsTest;

// The trailing return covers a value outside the three cases, so an unexpected result appears in
// the log as text and fails the comparison.
const char* ResultName(RewardedAdResult result) {
  switch (result) {
    case RewardedAdResult::Failed:
      return "Failed";
    case RewardedAdResult::Skipped:
      return "Skipped";
    case RewardedAdResult::Succeeded:
      return "Succeeded";
  }
  return "?";
}

const char* SourceName(EventSourceType source) {
  return source == EventSourceType::Ticket ? "Ticket" : "Advertisement";
}

class AdvertisementManagerTest : public AdsTest {
 protected:
  // Every side effect of a request, in the order it happened.
  void RecordHub() {
    ActionManager::ChangeTimeScaleStatus.Add(
        [this](bool stop) { log.push_back(stop ? "stop" : "release"); });
    ActionManager::OnRWStatusChanged.Add(
        [this](bool on) { log.push_back(on ? "rw_on" : "rw_off"); });
    ActionManager::OnRewardedWatched.Add([this] { log.push_back("watched"); });
  }
  // Both callbacks write to the shared log. The time scale is read inside the completion, so the
  // suffix tells whether the game was still stopped at that very moment.
  void RequestRewarded(bool useTicket) {
    ActionManager::ShowRewardedAd.Invoke(
        [this](bool ready) { log.push_back(ready ? "ready" : "not_ready"); },
        [this](RewardedAdResult result, EventSourceType source) {
          log.push_back(std::string("complete:") + ResultName(result) + "/" + SourceName(source) +
                        (engine::Time::TimeScale() == 0.0f ? "/stopped" : "/running"));
        },
        useTicket);
  }
  // The SDK's end of a shown rewarded ad.
  void EndRewarded(const std::string& how) {
    // Any text other than display_failed or watched plays a display that closes without a reward,
    // which is how the skipped cases work.
    auto& c = sdk->callbacks;
    const platform::ads::AdInfo info{ads_testing::kRewardedUnit, "REWARDED", "net", "", 0.02};
    // A failed display brings no displayed or hidden event, so the facade has to release the time
    // scale and complete the request from this one callback.
    if (how == "display_failed") {
      c.RewardedDisplayFailed.Invoke(ads_testing::kRewardedUnit, {-1, "failed"}, info);
      return;
    }
    c.RewardedDisplayed.Invoke(ads_testing::kRewardedUnit, info);
    log.push_back(engine::Time::TimeScale() == 0.0f ? "on_screen_stopped" : "on_screen_running");
    if (how == "watched") {
      // The reward has to arrive before the hidden event, because the close settles the result:
      // Succeeded with it, Skipped without it.
      c.RewardedReceivedReward.Invoke(ads_testing::kRewardedUnit, {"coins", 1}, info);
    }
    c.RewardedHidden.Invoke(ads_testing::kRewardedUnit, info);
  }

  std::vector<std::string> log;
};

// One row of the rewarded table: the state before the request, how the ad ends, and the exact log
// and ticket balance it must leave.
struct RewardedCase {
  const char* name;
  int tickets;
  bool useTicket;
  bool initialised;
  bool loaded;
  const char* end;  // how the SDK ends the ad ("" when none is shown)
  std::vector<std::string> expected;
  int ticketsAfter;
};

TEST_F(AdvertisementManagerTest, RewardedRequestOutcomesInOrder) {
  // Two refusals differ: before initialisation a request gets not_ready and then a Failed
  // completion, while an initialised SDK with nothing loaded gives not_ready alone. A ticket wins
  // over a loaded ad and works without the SDK, going from 3 to 2 with no stop or release logged.
  // With useTicket false the 3 remain, and with 0 tickets the request falls through to the ad.
  const std::vector<RewardedCase> cases = {
      {"ticket", 3, true, true, true, "", {"ready", "complete:Succeeded/Ticket/running"}, 2},
      {"ticket before init",
       1,
       true,
       false,
       false,
       "",
       {"ready", "complete:Succeeded/Ticket/running"},
       0},
      {"tickets ignored",
       3,
       false,
       true,
       true,
       "watched",
       {"ready", "stop", "rw_on", "on_screen_stopped", "watched", "release", "rw_off",
        "complete:Succeeded/Advertisement/running"},
       3},
      {"no ticket left",
       0,
       true,
       true,
       true,
       "watched",
       {"ready", "stop", "rw_on", "on_screen_stopped", "watched", "release", "rw_off",
        "complete:Succeeded/Advertisement/running"},
       0},
      {"not initialised",
       0,
       false,
       false,
       true,
       "",
       {"not_ready", "complete:Failed/Advertisement/running"},
       0},
      {"nothing loaded", 0, false, true, false, "", {"not_ready"}, 0},
      {"closed early",
       0,
       false,
       true,
       true,
       "skipped",
       {"ready", "stop", "rw_on", "on_screen_stopped", "release", "rw_off",
        "complete:Skipped/Advertisement/running"},
       0},
      {"display failed",
       0,
       false,
       true,
       true,
       "display_failed",
       {"ready", "stop", "rw_on", "release", "rw_off", "complete:Failed/Advertisement/running"},
       0},
  };
  for (const RewardedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a new engine and new fakes, so listeners and SDK call counts of the row before
    // can't leak into its result.
    CloseEngine();
    OpenEngine();
    InstallFakes();
    PrefManager::AdvertisementTicket(c.tickets);
    StartFacade(c.initialised);
    sdk->rewardedReady = c.loaded;
    // The log belongs to the fixture and outlives the engine restart, so it is emptied before this
    // row's listeners are added.
    log.clear();
    RecordHub();
    RequestRewarded(c.useTicket);
    if (*c.end != '\0') EndRewarded(c.end);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(PrefManager::AdvertisementTicket(), c.ticketsAfter);
    const bool shown = *c.end != '\0';
    // A ticket or a refusal must not reach the SDK's show call.
    EXPECT_EQ(sdk->Count("show_rewarded"), shown ? 1 : 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  }
}

// The interstitial completes before the release, the reverse of the rewarded order, so code run
// from this completion still finds the time scale at 0.
TEST_F(AdvertisementManagerTest, InterstitialCompletionSeesTimeStillStoppedThenReleased) {
  StartFacade();
  sdk->callbacks.InterstitialLoaded.Invoke(ads_testing::kInterUnit, {});
  RecordHub();
  ActionManager::ShowInterstitialAd.Invoke(
      [this](bool ready) { log.push_back(ready ? "ready" : "not_ready"); },
      [this] {
        log.push_back(engine::Time::TimeScale() == 0.0f ? "complete_stopped" : "complete_running");
      });
  EXPECT_EQ(sdk->Count("show_inter"), 1);
  // While it is on screen a second request answers not ready.
  sdk->callbacks.InterstitialDisplayed.Invoke(ads_testing::kInterUnit, {});
  // The refusal must add no second stop: one release follows for the one ad on screen.
  ActionManager::ShowInterstitialAd.Invoke(
      [this](bool ready) { log.push_back(ready ? "second_ready" : "second_not_ready"); }, nullptr);
  sdk->callbacks.InterstitialHidden.Invoke(ads_testing::kInterUnit, {});
  EXPECT_EQ(log, (std::vector<std::string>{"ready", "stop", "second_not_ready", "complete_stopped",
                                           "release"}));
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AdvertisementManagerTest, InterstitialBeforeInitOrWithoutAdAnswersNotReady) {
  StartFacade(false);
  RecordHub();
  ActionManager::ShowInterstitialAd.Invoke([this](bool r) { log.push_back(r ? "1" : "0"); },
                                           [this] { log.push_back("complete"); });
  // The first request meets an unfinished initialisation, the second a finished one with nothing
  // loaded. Both answer 0 and drop their completion, unlike a rewarded request before
  // initialisation.
  sdk->FinishInit();
  ActionManager::ShowInterstitialAd.Invoke([this](bool r) { log.push_back(r ? "1" : "0"); },
                                           [this] { log.push_back("complete"); });
  EXPECT_EQ(log, (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(sdk->Count("show_inter"), 0);
}

TEST_F(AdvertisementManagerTest, AbsentCallbacksStillShowAndDoEverySideEffect) {
  StartFacade();
  sdk->rewardedReady = true;
  sdk->callbacks.InterstitialLoaded.Invoke(ads_testing::kInterUnit, {});
  RecordHub();
  ActionManager::ShowRewardedAd.Invoke(nullptr, nullptr, false);
  EndRewarded("watched");
  ActionManager::ShowInterstitialAd.Invoke(nullptr, nullptr);
  // Hidden arrives here with no displayed event before it, and the release must still come.
  sdk->callbacks.InterstitialHidden.Invoke(ads_testing::kInterUnit, {});
  EXPECT_EQ(sdk->Count("show_rewarded"), 1);
  EXPECT_EQ(sdk->Count("show_inter"), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"stop", "rw_on", "on_screen_stopped", "watched",
                                           "release", "rw_off", "stop", "release"}));
}

TEST_F(AdvertisementManagerTest, ACopyInANewSceneLeavesOneHandlerEachAndRemovesItself) {
  AdvertisementManager& first = StartFacade();
  for (int load = 0; load < 3; ++load) {
    // Emptying the hub takes the surviving instance's handlers away too. A count of 1 below rules
    // out both mistakes: 0 would leave requests unanswered, 2 would answer them twice.
    ActionManager::ClearActionManagerData();
    // A handle rather than a reference, because the copy is gone after the next frame and Get()
    // then gives null.
    const engine::Handle<AdvertisementManager> copy =
        &engine::GameObject::Create("AdvertisementManager").AddComponent<AdvertisementManager>();
    Frames(1);
    EXPECT_EQ(AdvertisementManager::Instance(), &first);
    EXPECT_EQ(copy.Get(), nullptr) << "the copy removed itself";
    EXPECT_EQ(ActionManager::ShowRewardedAd.Count(), 1u);
    EXPECT_EQ(ActionManager::ShowInterstitialAd.Count(), 1u);
    EXPECT_EQ(ActionManager::IsBannerActive.Count(), 1u);
    EXPECT_FALSE(ActionManager::IsBannerActive.Invoke());
  }
  EXPECT_EQ(World().FindObjectsOfType<AdvertisementManager>().size(), 1u);
  // The app-open event went out once, from the first instance.
  EXPECT_EQ(std::count(reported->events.begin(), reported->events.end(), "app_open"), 1);
}

TEST_F(AdvertisementManagerTest, MissingSettingsLeaveTheSdkUninitialisedForTheWholeRun) {
  // Removed before the facade starts, since the settings are looked for during start-up.
  std::filesystem::remove(AssetsDir() / "AdvertisementSystemSettings.json");
  StartFacade();
  EXPECT_FALSE(AdvertisementManager::Instance()->sdkInitialized);
  // Both start at the opposite of the expected answer, so the checks fail if a callback does not
  // run.
  bool ready = true;
  RewardedAdResult result = RewardedAdResult::Succeeded;
  ActionManager::ShowRewardedAd.Invoke(
      [&](bool r) { ready = r; }, [&](RewardedAdResult r, EventSourceType) { result = r; }, false);
  EXPECT_FALSE(ready);
  EXPECT_EQ(result, RewardedAdResult::Failed);
  EXPECT_TRUE(console_.Contains(
      "AdvertisementSystem settings not found, AdvertisementSystem not initialized!"));
}

TEST_F(AdvertisementManagerTest, TheSoundHookFollowsEveryFullScreenAd) {
  StartFacade();
  std::vector<bool> seen;
  AdvertisementManager::OnFullScreenAdStatusChanged.Add([&](bool on) { seen.push_back(on); });
  sdk->rewardedReady = true;
  ActionManager::ShowRewardedAd.Invoke(nullptr, nullptr, false);
  EndRewarded("skipped");
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
