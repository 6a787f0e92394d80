/*
 * Plays a coffee break through from the request to the moment game time runs again, in the loaded
 * game scene. A request stops time, the panel shows the gift and fills a bar, the interstitial
 * follows, and the coins are paid before time resumes. The tests act as the SDK by invoking its
 * callbacks by hand, then read the result from the money, the reported events, the visible objects
 * and a log written by the request's two callbacks. An interstitial has to be reported as loaded
 * before each request that should show one.
 */
#include "ads/InterstitialCoffeeBreak.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdvertisementSystemSettings.hpp"
#include "ads/CoffeeBreakPanelTutorial.hpp"
#include "ads/CoffeeBreakRWButton.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/ads/AdsFixture.hpp"
#include "sdk/RemoteManager.hpp"

namespace {

// The coffee break in the real game scene, with the fake mediation SDK behind the real facade.
class InterstitialCoffeeBreakTest : public ads_testing::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    Eng().AddSystem<engine::Input>();
    Eng().AddSystem<engine::UISystem>();
    GameScenes::Register(Eng(), DataDir());
    ASSERT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
    ASSERT_TRUE(RunBootToGameScene());
    Frames(2);
    ASSERT_NE(AdvertisementManager::Instance(), nullptr);
    // Initialisation is finished before the first load is reported, the order in which a real SDK
    // would speak.
    sdk->FinishInit();
    const auto* settings = AdvertisementManager::Instance()->Settings();
    ASSERT_NE(settings, nullptr);
    interUnit = settings->InterstitialAdUnits().front();
    rewardedUnit = settings->RewardedVideoAdUnits().front();
    // With this load every test starts with an interstitial ready; a test that wants none has to
    // report a failed load itself.
    sdk->callbacks.InterstitialLoaded.Invoke(interUnit, {});
    // The level sets both the gift and the suffix of the reported events: at level 4 the default
    // gift is 40 and the event reads "inter_callback:4".
    PrefManager::SetLevel(4);
  }

  // The search result is dereferenced directly, so this may be called only while the game scene is
  // loaded.
  InterstitialCoffeeBreak& Break() { return *World().FindObjectOfType<InterstitialCoffeeBreak>(); }
  RemoteManager& Remote() { return RemoteManager::Instance(); }
  // A missing object gives "<hidden>" instead of a null dereference, so a failed comparison shows
  // that the text was not on screen.
  std::string Text(std::string_view name) {
    engine::GameObject* object = World().Find(name);
    return object != nullptr ? object->GetComponent<engine::Text>()->GetText() : "<hidden>";
  }
  bool Shown(std::string_view name) { return World().Find(name) != nullptr; }
  bool Stopped() const { return engine::Time::TimeScale() == 0.0f; }
  int Events(const std::string& name) const {
    return static_cast<int>(std::count(reported->events.begin(), reported->events.end(), name));
  }

  // Whether time is stopped is captured inside the completion callback, because the break may
  // resume the game right after it. The log also keeps the order in which the two callbacks came.
  void Request() {
    ActionManager::OnInterstitialCoffeeBreakRequested.Invoke(
        [this](bool ready) { log.push_back(ready ? "ready" : "not_ready"); },
        [this] { log.push_back(Stopped() ? "complete_stopped" : "complete_running"); });
  }
  // The SDK shows and closes the interstitial the facade asked for.
  void WatchInterstitial() {
    sdk->callbacks.InterstitialDisplayed.Invoke(interUnit, {});
    sdk->callbacks.InterstitialHidden.Invoke(interUnit, {});
  }

  std::string interUnit;
  std::string rewardedUnit;
  std::vector<std::string> log;
};

TEST_F(InterstitialCoffeeBreakTest, DefaultsAtLevelFourPayFortyAfterTheInterstitial) {
  const int money = PrefManager::GetMoney();
  Request();
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(Text("GiftText"), "+40 Coin!");
  EXPECT_FALSE(Shown("RWButton")) << "the rewarded button is off by default";
  // The bar is full at 0.4 + 3 = 3.4 s, so 3.2 s is just before the interstitial and the 0.4 s
  // added below, 3.6 s in all, is just after it.
  Seconds(3.2);
  EXPECT_EQ(sdk->Count("show_inter"), 0) << "the bar takes 0.4 s to appear and 3 s to fill";
  Seconds(0.4);
  ASSERT_EQ(sdk->Count("show_inter"), 1);
  EXPECT_TRUE(Stopped());
  WatchInterstitial();
  EXPECT_EQ(log, (std::vector<std::string>{"ready", "complete_stopped"}));
  EXPECT_EQ(Events("inter_callback:4"), 1);
  EXPECT_TRUE(Stopped()) << "still paused while the coins fly";
  EXPECT_EQ(Text("GiftPaidText"), "$40");
  // Leaves time for the coins to land; the pause ends only after that, so the money and the time
  // scale are checked together.
  Seconds(2.5);
  EXPECT_EQ(PrefManager::GetMoney(), money + 40);
  EXPECT_FALSE(Stopped());
  EXPECT_FALSE(Break().InBreak());
  EXPECT_FALSE(Shown("CoffeeBreakIcon"));
}

TEST_F(InterstitialCoffeeBreakTest, AWatchedRewardedPaysTheMultipliedGiftWithoutAnInterstitial) {
  Remote().SetCoffeeBreakRWButtonStatus(true);
  // Marks the tutorial as played, otherwise the request would open it in place of the normal
  // panel.
  PrefManager::IsCoffeeBreakPanelTutoPlayed(true);
  sdk->rewardedReady = true;
  const int money = PrefManager::GetMoney();
  Request();
  Seconds(1.0);
  // The button offers twice the level's gift: 40 x 2 = 80.
  EXPECT_EQ(Text("RWCaption"), "GET 80");
  World().FindObjectOfType<CoffeeBreakRWButton>()->OnButtonClicked();
  ASSERT_EQ(sdk->Count("show_rewarded"), 1);
  Seconds(5.0);  // the bar is paused while the rewarded ad is on screen
  EXPECT_EQ(sdk->Count("show_inter"), 0);
  sdk->callbacks.RewardedDisplayed.Invoke(rewardedUnit, {});
  // The reward comes between display and close. Leaving this call out is what makes the
  // advertisement a skipped one.
  sdk->callbacks.RewardedReceivedReward.Invoke(rewardedUnit, {"coins", 1}, {});
  sdk->callbacks.RewardedHidden.Invoke(rewardedUnit, {});
  Seconds(6.0);
  EXPECT_EQ(PrefManager::GetMoney(), money + 80);
  EXPECT_EQ(Events("coffee_break_rw_process_completed:4"), 1);
  // The callback event is reported although the rewarded advertisement took the interstitial's
  // place.
  EXPECT_EQ(Events("inter_callback:4"), 1);
  EXPECT_EQ(sdk->Count("show_inter"), 0) << "no interstitial after the rewarded one";
  EXPECT_FALSE(Stopped());
}

TEST_F(InterstitialCoffeeBreakTest, ASkippedRewardedLetsTheBarRunOnToTheInterstitial) {
  Remote().SetCoffeeBreakRWButtonStatus(true);
  PrefManager::IsCoffeeBreakPanelTutoPlayed(true);
  sdk->rewardedReady = true;
  Request();
  Seconds(1.0);
  World().FindObjectOfType<CoffeeBreakRWButton>()->OnButtonClicked();
  // Far longer than the 3.4 s the bar needs, so only a held bar can keep the interstitial away.
  Seconds(10.0);
  EXPECT_EQ(sdk->Count("show_inter"), 0) << "paused";
  sdk->callbacks.RewardedDisplayed.Invoke(rewardedUnit, {});
  sdk->callbacks.RewardedHidden.Invoke(rewardedUnit, {});
  // About 0.6 s of the bar had run before the click (1.0 s less 0.4 s to appear), which leaves
  // some 2.4 s to fill.
  Seconds(3.0);
  EXPECT_EQ(sdk->Count("show_inter"), 1);
}

TEST_F(InterstitialCoffeeBreakTest, TheTutorialIsShownOnceThenTheNormalPresentation) {
  Remote().SetCoffeeBreakRWButtonStatus(true);
  ASSERT_FALSE(PrefManager::IsCoffeeBreakPanelTutoPlayed());
  Request();
  EXPECT_TRUE(Shown("TutorialPanel1"));
  // The flag is set when the tutorial opens, not when it is finished, so the second request below
  // goes straight to the normal panel.
  EXPECT_TRUE(PrefManager::IsCoffeeBreakPanelTutoPlayed());
  Seconds(5.0);
  EXPECT_EQ(sdk->Count("show_inter"), 0) << "the bar waits for the tutorial";
  auto& tutorial = *World().FindObjectOfType<CoffeeBreakPanelTutorial>();
  tutorial.OnFirstPanelClicked();
  EXPECT_FALSE(Shown("TutorialPanel1"));
  EXPECT_TRUE(Shown("TutorialPanel2"));
  // This click leads to the interstitial at once, with no bar to wait for.
  tutorial.PanelRWButtonClicked();
  EXPECT_FALSE(Shown("TutorialPanel2"));
  ASSERT_EQ(sdk->Count("show_inter"), 1);
  const int money = PrefManager::GetMoney();
  WatchInterstitial();
  Seconds(3.0);
  EXPECT_EQ(PrefManager::GetMoney(), money + 80) << "the tutorial's choice multiplies the gift";

  // The first break used up the loaded interstitial, so a new one is reported before asking again.
  sdk->callbacks.InterstitialLoaded.Invoke(interUnit, {});
  Request();
  EXPECT_FALSE(Shown("TutorialPanel1"));
  Seconds(4.0);
  EXPECT_EQ(sdk->Count("show_inter"), 2);
}

struct GiftCase {
  int amount;
  int level;
  const char* text;
};

TEST_F(InterstitialCoffeeBreakTest, GiftsAreTheAmountPerLevelInStepsOfFive) {
  // Amount times level is rounded down to a multiple of five: 7 x 2 = 14 gives 10, 12 x 3 = 36
  // gives 35, and 1 x 4 = 4 gives 0.
  const std::vector<GiftCase> cases = {{7, 1, "+5 Coin!"},
                                       {7, 2, "+10 Coin!"},
                                       {10, 7, "+70 Coin!"},
                                       {12, 3, "+35 Coin!"},
                                       {1, 4, "+0 Coin!"}};
  for (const GiftCase& c : cases) {
    SCOPED_TRACE(c.text);
    Remote().SetCoffeeBreakGiftAmount(c.amount);
    PrefManager::SetLevel(c.level);
    sdk->callbacks.InterstitialLoaded.Invoke(interUnit, {});
    Request();
    EXPECT_EQ(Text("GiftText"), c.text);
    Seconds(3.6);
    WatchInterstitial();
    Seconds(2.5);
    // The next case makes its request in the same scene, so this break has to be over first.
    EXPECT_FALSE(Break().InBreak());
  }
}

TEST_F(InterstitialCoffeeBreakTest, GiftOffPaysNothingAndResumesWhenTheInterstitialCloses) {
  Remote().SetCoffeeBreakGiftStatus(false);
  const int money = PrefManager::GetMoney();
  Request();
  EXPECT_EQ(Text("GiftText"), "");
  Seconds(3.6);
  WatchInterstitial();
  // With no coins to fly, time runs again as soon as the interstitial is hidden, without a frame
  // in between.
  EXPECT_FALSE(Stopped());
  Seconds(3.0);
  EXPECT_EQ(PrefManager::GetMoney(), money);
}

TEST_F(InterstitialCoffeeBreakTest, PanelOffShowsTheInterstitialAtOnce) {
  Remote().SetCoffeeBreakPanelStatus(false);
  Request();
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(sdk->Count("show_inter"), 1);
  EXPECT_FALSE(Shown("CoffeeBreakIcon"));
  WatchInterstitial();
  // The completion callback still sees time stopped, so the break resumes the game only after
  // telling the requester.
  EXPECT_EQ(log, (std::vector<std::string>{"ready", "complete_stopped"}));
  EXPECT_EQ(Events("inter_callback:4"), 1);
  EXPECT_FALSE(Stopped());
}

TEST_F(InterstitialCoffeeBreakTest, NoInterstitialAtTheRequestShowsNothing) {
  // Takes back the interstitial that SetUp reported as loaded.
  sdk->callbacks.InterstitialLoadFailed.Invoke(interUnit, {204, "No fill"});
  Request();
  EXPECT_EQ(log, (std::vector<std::string>{"not_ready"}));
  EXPECT_FALSE(Stopped());
  EXPECT_FALSE(Shown("CoffeeBreakIcon"));
}

TEST_F(InterstitialCoffeeBreakTest, ABreakWhoseInterstitialIsGoneOrFailsStillEnds) {
  for (const bool displayFails : {false, true}) {
    SCOPED_TRACE(displayFails ? "display fails" : "gone before the bar is full");
    log.clear();
    sdk->callbacks.InterstitialLoaded.Invoke(interUnit, {});
    Request();
    // The interstitial is lost after the panel has opened. The requester is answered only when the
    // bar is full, so the log holds a single "not_ready" and no earlier "ready".
    if (!displayFails) sdk->callbacks.InterstitialLoadFailed.Invoke(interUnit, {204, "No fill"});
    Seconds(3.6);
    if (displayFails) {
      // A failed display completes the request just as a closed interstitial does.
      sdk->callbacks.InterstitialDisplayFailed.Invoke(interUnit, {-4205, "failed"}, {});
      EXPECT_EQ(log, (std::vector<std::string>{"ready", "complete_stopped"}));
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"not_ready"}));
    }
    Seconds(3.0);
    EXPECT_FALSE(Stopped());
    EXPECT_FALSE(Break().InBreak());
    EXPECT_FALSE(Shown("CoffeeBreakIcon"));
  }
}

}  // namespace
