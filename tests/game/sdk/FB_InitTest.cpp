/*
 * Checks which events reach Facebook, Firebase, Adjust and GameAnalytics, and in what form, by
 * calling the sender and reading back what was recorded for each service. The sender passes events
 * on only once Facebook is initialised, so the tests of event contents start with ReadySender,
 * which steps the frame that this takes. Ad revenue goes another way: mediation callbacks lead to
 * Firebase events whatever Facebook's state. The last test runs the game's scenes and lets their
 * signals produce the events.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "game/sdk/SdkTestFixture.hpp"
#include "platform/ads/AdTypes.hpp"
#include "platform/ads/MediationCallbacks.hpp"
#include "platform/ads/MediationSdk.hpp"
#include "scenes/SdkScene.hpp"
#include "sdk/ControllerFirebase.hpp"
#include "sdk/CustomEvent.hpp"
#include "sdk/FB_Init.hpp"
#include "sdk/TransactionSource.hpp"

namespace {

using nlohmann::json;

class FB_InitTest : public sdk_testing::SdkTest {
 protected:
  // The sender with Facebook initialised (its stand-in reports so after no delay, next frame).
  FB_Init& ReadySender() {
    InstallServices({});
    FB_Init& sender = FB_Init::Instance();
    Frames(1);
    return sender;
  }
};

TEST_F(FB_InitTest, LevelEventsGoToAllFourServicesWithTheLevel) {
  FB_Init& sender = ReadySender();
  sender.StartLevelEvent(7);
  sender.CompletedLevelEvent(7);
  sender.FailedLevelEvent(8);
  const std::vector<std::string> names{"level_started_7", "level_completed_7", "level_failed_8"};
  for (const char* service : {"facebook", "firebase", "adjust", "gameanalytics"}) {
    EXPECT_EQ(SentNames(service), names) << service;
  }
  const json facebook = Sent("facebook").at(0);
  EXPECT_EQ(facebook.at("parameters"), json({{"level", 7}}));
  EXPECT_TRUE(facebook.at("valueToSum").is_null());
  // The same level takes a different form for each service: a plain number for Facebook and
  // GameAnalytics, a typed entry for Firebase and text for Adjust.
  EXPECT_EQ(Sent("firebase").at(0).at("parameters"),
            json::parse(R"([{"name": "level", "type": "int64", "value": 7}])"));
  EXPECT_EQ(Sent("adjust").at(0).at("callbackParameters"),
            json::parse(R"([{"name": "level", "value": "7"}])"));
  EXPECT_EQ(Sent("gameanalytics").at(0).at("customFields"), json({{"level", 7}}));
}

TEST_F(FB_InitTest, ACustomEventWithANullMapCarriesTheLevelTwice) {
  FB_Init& sender = ReadySender();
  sender.CustomEvent(CustomEvent::INTER_CALLBACK, 4, std::nullopt);
  // The order is fixed: the sender's own int64 level, then the caller's entries, then the level as
  // text. A missing map still gets that last entry, hence the pair here.
  EXPECT_EQ(Sent("firebase").at(0).at("parameters"), json::parse(R"([
      {"name": "level", "type": "int64", "value": 4},
      {"name": "level", "type": "string", "value": "4"}])"));
  EXPECT_EQ(Sent("adjust").at(0).at("callbackParameters"), json::parse(R"([
      {"name": "level", "value": "4"}, {"name": "level", "value": "4"}])"));
  EXPECT_EQ(Sent("facebook").at(0).at("name"), "inter_callback");
  // GameAnalytics takes an object, in which a name occurs once, so a single level remains.
  EXPECT_EQ(Sent("gameanalytics").at(0).at("customFields"), json({{"level", 4}}));

  // The caller's entries come in their order, each also as an Adjust callback parameter.
  sender.CustomEvent("Support_Level_3", 3, FB_Init::Parameters{{"source", std::string("button")}});
  EXPECT_EQ(Sent("firebase").at(1).at("parameters"), json::parse(R"([
      {"name": "level", "type": "int64", "value": 3},
      {"name": "source", "type": "string", "value": "button"},
      {"name": "level", "type": "string", "value": "3"}])"));
  EXPECT_EQ(Sent("adjust").at(1).at("callbackParameters").size(), 3u);
}

TEST_F(FB_InitTest, TransactionsAreNamedByTheSignOfTheChange) {
  FB_Init& sender = ReadySender();
  struct Case {
    int change;
    const char* name;
  };
  // A change of 0 counts as earned; spending needs a negative change.
  const Case cases[] = {{0, "cash_earned"}, {-5, "cash_spent"}, {12, "cash_earned"}};
  for (const Case& c : cases) {
    sender.TransactionEvent(c.change, 100, 2, TransactionSource::INTERSTITIAL_GIFT);
  }
  for (const char* service : {"facebook", "firebase", "adjust", "gameanalytics"}) {
    const auto names = SentNames(service);
    ASSERT_EQ(names.size(), 3u) << service;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(names[i], cases[i].name) << service;
  }
  // Entry 1 is the change of -5. The numbers go out as text here, the level included, while level
  // events send it as a number.
  EXPECT_EQ(Sent("gameanalytics").at(1).at("customFields"), json({{"change_amount", "-5"},
                                                                  {"final_amount", "100"},
                                                                  {"source", "inter_gift"},
                                                                  {"level", "2"}}));
}

TEST_F(FB_InitTest, EveryRevenueCallbackGivesTwoImpressionEventsWhateverFacebooksState) {
  // A delay far longer than the test keeps Facebook uninitialised throughout, so the Firebase
  // events below cannot depend on it.
  InstallServices({.facebookInitDelaySeconds = 100.0});
  engine::GameObject::Create("ControllerFirebase").AddComponent<ControllerFirebase>();
  Frames(1);
  platform::ads::AdInfo info;
  info.adUnitIdentifier = "unit-7";
  info.networkName = "NetworkA";
  info.revenue = 0.0125;
  platform::ads::MediationCallbacks& mediation = platform::ads::MediationSdk::Shared().Callbacks();
  mediation.InterstitialRevenuePaid.Invoke("unit-7", info);
  mediation.BannerRevenuePaid.Invoke("unit-7", info);
  const auto events = Sent("firebase");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(SentNames("firebase"),
            (std::vector<std::string>{"ad_impression", "custom_ad_impression", "ad_impression",
                                      "custom_ad_impression"}));
  // Entries 0 and 1 belong to the interstitial, 2 and 3 to the banner. In the custom event the ad
  // format sits at index 3 and the revenue at index 4, as a double.
  const json params = events[1].at("parameters");
  EXPECT_EQ(params.at(0).at("value"), "applovin_max");
  EXPECT_EQ(params.at(1).at("value"), "NetworkA");
  EXPECT_EQ(params.at(3).at("value"), "Interstitial");
  EXPECT_EQ(params.at(4), json({{"name", "value"}, {"type", "double"}, {"value", 0.0125}}));
  EXPECT_EQ(params.at(5).at("value"), "USD");
  EXPECT_EQ(events[3].at("parameters").at(3).at("value"), "Banner");
  EXPECT_TRUE(SentNames("facebook").empty());
}

TEST_F(FB_InitTest, EventsBeforeFacebookIsInitialisedAreLost) {
  InstallServices({.facebookInitDelaySeconds = 1.0});
  FB_Init& sender = FB_Init::Instance();
  sender.AppOpenEvent();
  sender.StartLevelEvent(1);
  // This passes the 1 s delay. Nothing arrives even then, so the two early events were dropped and
  // not queued, for all four services alike.
  Seconds(1.1);
  for (const char* service : {"facebook", "firebase", "adjust", "gameanalytics"}) {
    EXPECT_TRUE(SentNames(service).empty()) << service;
  }
  sender.AppOpenEvent();
  // Adjust records the app-open event under a name of its own, while the other services use
  // app_open. The parameter has no value: null for Firebase, an empty string for Facebook.
  EXPECT_EQ(SentNames("adjust"), std::vector<std::string>{"tebnoq"});
  EXPECT_EQ(Sent("firebase").at(0).at("parameters"),
            json::parse(R"([{"name": "app_open", "type": "null", "value": null}])"));
  EXPECT_EQ(Sent("facebook").at(0).at("parameters"), json({{"app_open", ""}}));
}

TEST_F(FB_InitTest, TheGameScenesRegistrySendsTheLevelEventsOfItsLoad) {
  InstallServices({});
  StartProgram();
  SettledSeconds(SdkScene::kLogoSeconds + 0.3);
  ASSERT_TRUE(InMain());
  // The test only raises the game's signals and never calls the sender, so the level events prove
  // that the scene connected the two.
  GameManager::Instance()->GameStart.Invoke();
  GameManager::Instance()->GameWin.Invoke();
  // The advertising facade's first frame in Main sends the app-open event before any level.
  for (const char* service : {"facebook", "firebase", "adjust", "gameanalytics"}) {
    const std::string appOpen = std::string(service) == "adjust" ? "tebnoq" : "app_open";
    EXPECT_EQ(SentNames(service),
              (std::vector<std::string>{appOpen, "level_started_1", "level_completed_1"}))
        << service;
  }
}

}  // namespace
