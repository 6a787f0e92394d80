#include "sdk/HalvexSettingsPanel.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "core/save/HalvUtil.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/ExternalUrl.hpp"
#include "engine/platform/Haptics.hpp"
#include "engine/platform/PrefStore.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameSceneFixture.hpp"
#include "platform/ads/BackOnAdCases.hpp"
#include "platform/ads/StandInMediationSdk.hpp"
#include "platform/review/StandInReview.hpp"
#include "presentation/DialogStack.hpp"
#include "presentation/PauseCard.hpp"
#include "presentation/QuitDialog.hpp"
#include "presentation/audio/MusicPlayer.hpp"
#include "sdk/HalvexToggleButton.hpp"
#include "sdk/RemoteManager.hpp"
#include "sdk/SettingsPanelButton.hpp"
#include "sdk/UsageConsent.hpp"
#include "sdk/UserDataErasers.hpp"

namespace {

// The settings panel, the paused card and the back key in the real game scene, driven through
// the interface system's pointer and the keyboard.
class SettingsPanelTest : public game_testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // Records the address instead of opening it. Returning true tells the caller that the link was
    // opened.
    engine::ExternalUrl::SetOpener([this](const std::string& url, std::string&) {
      opened_.push_back(url);
      return true;
    });
    // Has to come between the base SetUp and StartProgram, so that a derived fixture's services
    // are there when the program starts.
    BeforeStart();
    StartProgram();
  }
  // What a test puts in place of the process's services before the program starts.
  virtual void BeforeStart() {}
  void TearDown() override {
    // The opener captures this fixture, so it is taken out before the fixture is destroyed.
    engine::ExternalUrl::SetOpener(nullptr);
    // Done here and not at the end of the tests that add this eraser, so it also happens when a
    // failed assertion ends one of them early.
    UserDataErasers::Remove("test outbox");
    GameSceneTest::TearDown();
  }

  // The interface object of that name, shown or hidden.
  engine::GameObject& Object(std::string_view name) {
    // The argument true includes inactive objects, which is how rows of a closed panel are found.
    // With several objects of one name the first match wins, so names used more than once are
    // reached through Child.
    for (engine::RectTransform* rect : World().FindObjectsOfType<engine::RectTransform>(true)) {
      if (rect->gameObject().Name() == name) return rect->gameObject();
    }
    ADD_FAILURE() << "no " << name;
    // A reference must be returned even without a match, so the panel's object stands in and the
    // test goes on with the failure already recorded.
    return World().FindObjectOfType<HalvexSettingsPanel>()->gameObject();
  }
  // Relies on Find passing over hidden objects, unlike Object above, which returns those too.
  bool Shown(std::string_view name) { return World().Find(name) != nullptr; }
  HalvexSettingsPanel& Panel() { return *World().FindObjectOfType<HalvexSettingsPanel>(); }
  SettingsPanelButton& Row(std::string_view name) {
    return *Object(name).GetComponent<SettingsPanelButton>();
  }
  engine::GameObject& Child(std::string_view parent, std::string_view child) {
    // The child may be a path, such as "Ribbon/CloseButton", looked up from the parent.
    engine::Transform* found = Object(parent).transform().Find(child);
    EXPECT_NE(found, nullptr) << parent << "/" << child;
    return found->gameObject();
  }
  void Tap(engine::GameObject& object) { TapAt(CenterOf(object)); }
  void Tap(std::string_view name) { Tap(Object(name)); }
  void Escape() {
    // Press and release get a frame each, so two calls in a row count as two separate presses.
    input_->InjectKey(engine::Key::Escape, true);
    Frames(1);
    input_->InjectKey(engine::Key::Escape, false);
    Frames(1);
  }
  // Opens the panel and waits for it to grow in (its rows start on its first frame on screen).
  void OpenPanel() {
    Panel().ActivatePanel(true);
    Seconds(0.4);
  }
  void StartLevel() {
    Tap("PlayButton");
    // ExecuteGame tells whether a level is being played; without this check a tap that missed
    // would only show up later as an unrelated failure.
    ASSERT_TRUE(GameManager::Instance()->ExecuteGame());
  }
  // Icon shown by a row: true for the "on" icon.
  bool IconOn(std::string_view row) {
    const SettingsPanelButton& r = Row(row);
    // Icon 0 is the "on" icon and icon 1 the "off" icon. Both are looked at, because a row showing
    // both or neither would otherwise pass as on or off.
    const bool on = r.iconStates[0]->ActiveSelf();
    EXPECT_NE(on, r.iconStates[1]->ActiveSelf()) << row << ": exactly one icon";
    return on;
  }

  std::vector<std::string> opened_;
};

TEST_F(SettingsPanelTest, ANewPlayerHasNotificationsOffAndSoundMusicAndVibrationOn) {
  OpenPanel();
  EXPECT_FALSE(HalvUtil::IsActive(SettingButtonType::PushNotification));
  EXPECT_TRUE(HalvUtil::IsActive(SettingButtonType::SoundFX));
  EXPECT_TRUE(HalvUtil::IsActive(SettingButtonType::Music));
  EXPECT_TRUE(HalvUtil::IsActive(SettingButtonType::Vibration));
  // No value means the player has not been asked or has not answered, which differs from a stored
  // refusal. The switch of that row shows off all the same, as checked below.
  EXPECT_FALSE(UsageConsent::Get().has_value());
  EXPECT_FALSE(IconOn("PushNotificationRow"));
  EXPECT_TRUE(IconOn("SoundFXRow"));
  EXPECT_TRUE(IconOn("MusicRow"));
  EXPECT_TRUE(IconOn("VibrationRow"));
  EXPECT_FLOAT_EQ(Child("SoundFXRow", "Slider").GetComponent<engine::Slider>()->Value(), 1.0f);
  EXPECT_TRUE(Child("VibrationRow", "Toggle").GetComponent<HalvexToggleButton>()->IsOn());
  EXPECT_FALSE(Child("PushNotificationRow", "Toggle").GetComponent<HalvexToggleButton>()->IsOn());
  EXPECT_FALSE(Child("ShareUsageDataRow", "Toggle").GetComponent<HalvexToggleButton>()->IsOn());
  EXPECT_TRUE(engine::Haptics::IsEnabled());
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 0u);
}

TEST_F(SettingsPanelTest, TheGearOpensThePanelWhichStopsTheGameUntilItIsClosed) {
  StartLevel();
  Tap(Child("StatusBar", "SettingsButton"));
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_TRUE(Shown("Popup"));
  // The stop takes effect with the tap itself, before the pop-up has finished growing.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  Seconds(0.4);
  // Full size is reached although the time scale is 0, so the growth must not depend on scaled
  // time.
  EXPECT_NEAR(Object("Popup").transform().LocalScale().x, 1.0f, 1e-4f);
  Tap(Child("Popup", "Ribbon/CloseButton"));  // the panel's own, not the promotion card's
  EXPECT_FALSE(Shown("Popup"));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(SettingsPanelTest, ASliderAtOrBelowTheThresholdTurnsTheSettingOffAndStoresZero) {
  OpenPanel();
  struct Case {
    const char* row;
    float value;
    bool on;
    float stored;
  };
  // The order matters, as the cases act on the same sliders. For sound, 0.04 turns the setting
  // off, 0.5 turns it on again, and 0.05, the threshold itself, turns it off and stores 0 rather
  // than 0.05.
  for (const Case& c :
       {Case{"SoundFXRow", 0.04f, false, 0.0f}, Case{"SoundFXRow", 0.5f, true, 0.5f},
        Case{"SoundFXRow", 0.05f, false, 0.0f}, Case{"MusicRow", 0.04f, false, 0.0f},
        Case{"MusicRow", 0.5f, true, 0.5f}}) {
    const bool music = std::string(c.row) == "MusicRow";
    Child(c.row, "Slider").GetComponent<engine::Slider>()->SetValue(c.value);
    EXPECT_EQ(IconOn(c.row), c.on) << c.row << " " << c.value;
    EXPECT_FLOAT_EQ(music ? PrefManager::GetMusicVolume() : PrefManager::GetSoundFXVolume(),
                    c.stored)
        << c.row << " " << c.value;
    EXPECT_EQ(music ? PrefManager::IsMusicActive() : PrefManager::IsSoundFXActive(), c.on)
        << c.row << " " << c.value;
  }
}

TEST_F(SettingsPanelTest, VibrationOtherThanOneIsStoredAsOneWithHapticsOn) {
  struct Case {
    int stored;
    int after;
    bool haptics;
  };
  // One press turns a stored 1 into 0 and anything else into 1. So 2 and -3, which are neither on
  // nor off, are treated like 0 and end as 1 with haptics on.
  for (const Case& c : {Case{2, 1, true}, Case{1, 0, false}, Case{0, 1, true}, Case{-3, 1, true}}) {
    PrefManager::SetVibration(c.stored);
    Panel().VibrationButton();
    EXPECT_EQ(PrefManager::GetVibration(), c.after) << c.stored;
    EXPECT_EQ(engine::Haptics::IsEnabled(), c.haptics) << c.stored;
  }
}

TEST_F(SettingsPanelTest, ATapOnASwitchStoresTheSettingAndSlidesTheKnobWhileTheGameIsStopped) {
  StartLevel();
  Panel().ActivatePanel(true);
  Seconds(0.4);
  engine::GameObject& toggle = Child("VibrationRow", "Toggle");
  auto* knob = toggle.transform().Find("Knob")->gameObject().GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, 38.0f);
  const glm::vec2 at = toggle.GetComponent<engine::RectTransform>()->ScreenRect().Center();
  // The touch is sent by hand, not through Tap, so that the frames after the click can be counted
  // and the knob caught on its way.
  input_->InjectTouch(engine::TouchPhase::Began, at);
  Frames(1);
  input_->InjectTouch(engine::TouchPhase::Ended, at);
  Frames(1);  // the click
  EXPECT_EQ(PrefManager::GetVibration(), 0);
  EXPECT_FALSE(IconOn("VibrationRow"));
  EXPECT_FALSE(toggle.GetComponent<HalvexToggleButton>()->IsOn());
  Frames(2);
  // Two frames after the click the knob must lie strictly between its ends at 38 and -38; a knob
  // that jumped would fail here.
  const float between = knob->AnchoredPosition().x;
  EXPECT_LT(between, 38.0f);
  EXPECT_GT(between, -38.0f);
  Seconds(0.1);
  EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, -38.0f);
  // The knob arrived while time was still stopped, so its slide runs on unscaled time as well.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(SettingsPanelTest, ClosingThePanelLeavesTheGameStoppedWhileAnotherPopUpHoldsItsRequest) {
  StartLevel();
  // Requests held through the test: 1 here, 2 after the first open, still 2 after the second, 1
  // after the first close, still 1 after the second, and 0 after the last Invoke, which lets time
  // run again.
  ActionManager::ChangeTimeScaleStatus.Invoke(true);  // another pop-up
  Panel().ActivatePanel(true);
  Panel().ActivatePanel(true);  // a second open sends no second request
  Panel().ActivatePanel(false);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  Panel().ActivatePanel(false);  // nor does a second close release the other's request
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  ActionManager::ChangeTimeScaleStatus.Invoke(false);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(SettingsPanelTest, RestartFromTheOpenPanelReloadsAGameThatRuns) {
  StartLevel();
  OpenPanel();
  Tap("RestartButton");
  // The panel was open when the scene was reloaded, so its request to stop time must be gone too,
  // or the new game would start frozen.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(GameManager::Instance()->IsGameStarted());
  EXPECT_FALSE(Panel().IsOpen());
  StartLevel();
  const double before = engine::Time::GameTime();
  // Looks at the clock itself: game time has to move on over ten frames once the new level is
  // started.
  Frames(10);
  EXPECT_GT(engine::Time::GameTime(), before);
}

TEST_F(SettingsPanelTest, RateUsOpensTheRemoteLinkAndSaysTryAgainLaterWhenItCannot) {
  std::vector<std::string> toasts;
  ActionManager::ShowToastMessage.Add(
      [&toasts](const std::string& text) { toasts.push_back(text); });
  OpenPanel();
  Tap("RateUsButton");  // the built-in link "test" is not a web address
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(toasts, std::vector<std::string>{"Try again later"});
  EXPECT_GE(console_.Count(engine::Console::Kind::Error), 1u);

  // The link is read at the tap, so changing it between two taps of the same button is enough. The
  // toast count stays at 1 because a link that opens shows no message.
  RemoteManager::Instance().SetRateUsLink("https://store.example/barrel-siege");
  Tap("RateUsButton");
  EXPECT_EQ(opened_, std::vector<std::string>{"https://store.example/barrel-siege"});
  EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(SettingsPanelTest, DeleteMyDataAsksFirstThenErasesEveryStoreAndStartsANewPlayer) {
  // These values differ from a new player's money 0, level 1 and vibration 1, so each check after
  // the erasing shows a real change.
  PrefManager::SetMoney(300);
  PrefManager::SetLevel(4);
  PrefManager::SetVibration(0);
  std::ofstream(DataDir() / "GameData.json")
      << R"({"name": [{"permaUpgradeDatas": [{"permaUpgradeType": 0, "permaUpgradeLevel": 7}]}]})";
  std::ofstream(DataDir() / "REMOTE_CONFIG_DATA") << "{}";
  int outboxErased = 0;
  // Stands for a store outside the built-in ones. The counter shows whether the erasing reached it
  // and how often.
  UserDataErasers::Add("test outbox", [&outboxErased] {
    ++outboxErased;
    return true;
  });
  OpenPanel();
  // Proves that the level 7 written above was really loaded; otherwise the 0 expected after the
  // erasing would mean nothing.
  ASSERT_EQ(ActionManager::GameDataManager.Invoke()->GetPermaUpgradeLevel(PermaUpgradeType::Damage),
            7);
  Tap("DeleteDataButton");
  ASSERT_TRUE(Shown("DeleteConfirm"));
  Escape();  // closes the question, not the panel
  EXPECT_FALSE(Shown("DeleteConfirm"));
  EXPECT_TRUE(Panel().IsOpen());
  // Leaving the question with Escape must erase nothing.
  EXPECT_EQ(PrefManager::GetMoney(), 300);

  Tap("DeleteDataButton");
  Tap(Child("DeleteConfirm", "Card").transform().Find("Yes")->gameObject());
  // Exactly one call: the question that was dismissed ran no eraser, and the confirmed one ran
  // each only once.
  EXPECT_EQ(outboxErased, 1);
  // The new scene starts its own file from the defaults.
  ASSERT_NE(ActionManager::GameDataManager.Invoke(), nullptr);
  EXPECT_EQ(ActionManager::GameDataManager.Invoke()->GetPermaUpgradeLevel(PermaUpgradeType::Damage),
            0);
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "REMOTE_CONFIG_DATA"));
  EXPECT_EQ(PrefManager::GetMoney(), 0);
  EXPECT_EQ(PrefManager::GetLevel(), 1);
  EXPECT_EQ(PrefManager::GetVibration(), 1);
  EXPECT_TRUE(engine::Haptics::IsEnabled());
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(SettingsPanelTest, TheEraserListReportsWhatCouldNotBeErased) {
  // An eraser reports failure by returning false, and EraseAll hands back the names of those that
  // did.
  UserDataErasers::Add("test outbox", [] { return false; });
  const std::vector<std::string> names = UserDataErasers::Names();
  EXPECT_EQ(names.front(), "preferences");
  EXPECT_NE(std::find(names.begin(), names.end(), "GameData.json"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "REMOTE_CONFIG_DATA"), names.end());
  // The result holds this one name and no other, so a failing eraser is reported and the built-in
  // ones still succeed.
  EXPECT_EQ(UserDataErasers::EraseAll(), std::vector<std::string>{"test outbox"});
}

TEST_F(SettingsPanelTest, EscapeClosesTheTopDialogOpensSettingsInPlayAndAsksToQuitOnTheMenu) {
  Escape();
  ASSERT_TRUE(Shown("QuitWindow"));
  // The second Escape only closes the quit window. Ending the program takes the Yes button, as the
  // next test shows.
  Escape();
  EXPECT_FALSE(Shown("QuitWindow"));
  EXPECT_FALSE(Eng().QuitRequested());

  StartLevel();
  Escape();
  EXPECT_TRUE(Panel().IsOpen());
  Escape();
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

  // Brings up the perk choice, the one dialog in this test that Escape must neither close nor
  // cover with the settings panel.
  ActionManager::OnLevelUp.Invoke();
  Frames(1);
  ASSERT_TRUE(Shown("PerkPanel"));
  Escape();  // a choice is required
  EXPECT_TRUE(Shown("PerkPanel"));
  EXPECT_FALSE(Panel().IsOpen());
}

TEST_F(SettingsPanelTest, QuitOnTheQuitWindowEndsTheProgram) {
  Escape();
  Tap(Child("QuitWindow", "Card").transform().Find("Yes")->gameObject());
  EXPECT_TRUE(Eng().QuitRequested());
}

TEST_F(SettingsPanelTest, LosingFocusInPlayPausesAndComingBackShowsThePausedCard) {
  ActionManager::OnApplicationFocus.Invoke(false);  // on the menu: nothing to pause
  ActionManager::OnApplicationFocus.Invoke(true);
  EXPECT_FALSE(Shown("Paused"));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

  StartLevel();
  ActionManager::OnApplicationFocus.Invoke(false);
  // A second loss without a return between them must not add a second request to stop time: the
  // single tap on Resume below has to bring the scale back to 1.
  ActionManager::OnApplicationFocus.Invoke(false);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(MusicPlayer::AdvertisementPaused());
  // The card waits for the focus to come back; while the window is away only time and music are
  // stopped.
  EXPECT_FALSE(Shown("Paused"));
  ActionManager::OnApplicationFocus.Invoke(true);
  Frames(1);
  ASSERT_TRUE(Shown("Paused"));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  Tap("ResumeButton");
  EXPECT_FALSE(Shown("Paused"));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(MusicPlayer::AdvertisementPaused());

  // Escape resumes too, and leaves another dialog's pause alone.
  Panel().ActivatePanel(true);
  // Time is now stopped for two reasons, the open panel and the lost focus. The first Escape ends
  // the pause of the card and the scale stays 0; the second closes the panel and it returns to 1.
  ActionManager::OnApplicationFocus.Invoke(false);
  ActionManager::OnApplicationFocus.Invoke(true);
  Escape();
  EXPECT_FALSE(Shown("Paused"));
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  Escape();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(SettingsPanelTest, BackWhileTheStoresReviewCardIsUpClosesItAsNotNowAndReachesNothingElse) {
  platform::StandInReview review(platform::StandInReview::Viewer::Person, "Barrel Siege");
  // As the app wires it: the store's card takes the focus while it is up.
  review.CardShown.Add([](bool shown) { ActionManager::OnApplicationFocus.Invoke(!shown); });
  auto showCard = [this, &review] {
    platform::ReviewInfo info;
    // The answer is written to a local variable through a reference, so it has to arrive within
    // the two frames below, before the card is launched with it.
    review.RequestReviewFlow(
        [&info](platform::ReviewErrorCode, platform::ReviewInfo got) { info = got; });
    Frames(2);
    review.LaunchReviewFlow(info, nullptr);
    ASSERT_NE(review.Card(), nullptr);
    Frames(1);
  };

  // The menu comes first because the level started in the second round is not ended again.
  for (const bool inPlay : {false, true}) {
    SCOPED_TRACE(inPlay ? "in play" : "on the menu");
    if (inPlay) StartLevel();
    showCard();
    Escape();
    EXPECT_EQ(review.Card(), nullptr);
    EXPECT_EQ(review.LastOutcome(), platform::ReviewCard::Outcome::NotNow);
    // One press must do one thing. Passed on to the game, it would ask to quit on the menu or open
    // the settings in play, so both are ruled out after each press.
    EXPECT_FALSE(Shown("QuitWindow"));
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_FALSE(Eng().QuitRequested());
  }
  // Coming back from the card in play shows the paused card; the next Back is the game's again.
  ASSERT_TRUE(Shown("Paused"));
  Escape();
  EXPECT_FALSE(Shown("Paused"));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The game scene over a stand-in network whose viewer is the person at the window, with an
// interstitial and a rewarded ad loaded.
class BackOverFullScreenAdTest : public SettingsPanelTest {
 protected:
  // The network is in place before the program starts, so the game loads its ads from this one.
  void BeforeStart() override {
    platform::ads::MediationSdk::Install(std::make_unique<platform::ads::StandInMediationSdk>(
        back_on_ad_testing::PersonAtTheWindow()));
  }
  void TearDown() override {
    // The game is torn down first and the network it was started with is taken away after that.
    SettingsPanelTest::TearDown();
    platform::ads::MediationSdk::Install(nullptr);
  }
  platform::ads::StandInMediationSdk& Network() {
    // The cast holds because BeforeStart installed an object of exactly this type.
    return static_cast<platform::ads::StandInMediationSdk&>(platform::ads::MediationSdk::Shared());
  }
};

TEST_F(BackOverFullScreenAdTest, BackOnAShownAdIsTheAdsAndNeverReachesTheGame) {
  Seconds(8.0);  // the network starts and the first ads load
  for (const bool inPlay : {false, true}) {
    if (inPlay) StartLevel();
    // Each case gives the kind of ad, how long it has been up when Back is pressed, whether that
    // press closes it and whether the viewer is paid.
    for (const back_on_ad_testing::BackCase& c : back_on_ad_testing::BackCases()) {
      SCOPED_TRACE(std::string(c.name) + (inPlay ? " in play" : " on the menu"));
      Seconds(3.0);  // the used ad's successor loads
      bool ended = false;
      bool paid = false;
      if (c.rewarded) {
        // The first callback tells whether an ad was ready and the second how it ended. Being paid
        // is kept apart from having ended, since a rewarded ad can be closed without the reward.
        ActionManager::ShowRewardedAd.Invoke(
            [](bool ready) { ASSERT_TRUE(ready); },
            [&ended, &paid](RewardedAdResult result, EventSourceType) {
              ended = true;
              paid = result == RewardedAdResult::Succeeded;
            },
            false);
      } else {
        ActionManager::ShowInterstitialAd.Invoke([](bool ready) { ASSERT_TRUE(ready); },
                                                 [&ended] { ended = true; });
      }
      ASSERT_TRUE(Network().FullScreenAdShown());
      Seconds(c.shownFor);
      Escape();
      // While the ad refuses Back it must stay up and its end callback must stay silent; when it
      // accepts, both change with the same press.
      EXPECT_EQ(Network().FullScreenAdShown(), !c.closed);
      EXPECT_EQ(ended, c.closed);
      EXPECT_EQ(paid, c.paid);
      EXPECT_FALSE(Shown("QuitWindow"));
      EXPECT_FALSE(Panel().IsOpen());
      EXPECT_FALSE(Eng().QuitRequested());
      // Here Back came while the ad could not be closed yet. After six more seconds its own close
      // button works, which ends it unpaid and clears the screen for the next case.
      if (!c.closed) {
        Seconds(6.0);
        ASSERT_TRUE(Network().PressClose());
        Frames(2);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(paid);
      }
      // Neither the ad nor the key may have started or ended a level: the answer is false in the
      // menu round and true in the round in play.
      EXPECT_EQ(GameManager::Instance()->ExecuteGame(), inPlay);
    }
  }
  // With the ads gone, Back is the game's again.
  Escape();
  EXPECT_TRUE(Panel().IsOpen());
}

}  // namespace
