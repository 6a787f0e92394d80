/*
 * Drives the cross-promotion card through whole game runs: a scripted HTTP host answers the game
 * list, a registered scene creates the remote settings and then the controller, and frames are
 * stepped by hand to watch cards slide in, stay, leave and change game. Tests adjust list_ and
 * configure_ before they load the scene, because both are read only during the load or the request
 * it leads to. Closings and completed levels are counted in preferences, which outlast Restart.
 * The plain TEST cases check address resolution and list parsing without a game run.
 */
#include "sdk/CrossPromoController.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/PrefManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/ExternalUrl.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTestFixture.hpp"
#include "platform/ServicesContext.hpp"
#include "sdk/GameList.hpp"
#include "sdk/RemoteManager.hpp"
#include "support/ScriptedHttpClient.hpp"

namespace {

using Kind = engine::Console::Kind;

// Funnel entries index this array, so 0, 1 and 2 name a game and other numbers name none. Two
// entries leave out appStoreLink and one has an unknown member, which the parser must accept.
constexpr const char* kList = R"({"games": [
  {"gameName": "Gem Drift", "videoURL": "/CrossPromo/videos/gem-drift.mp4",
   "playStoreLink": "https://play.example/gem", "appStoreLink": "https://apps.example/gem"},
  {"gameName": "Tower Tumble", "videoURL": "/CrossPromo/videos/tower-tumble.mp4",
   "playStoreLink": "https://play.example/tower"},
  {"gameName": "Sky Hopper", "videoURL": "/CrossPromo/videos/sky-hopper.mp4",
   "playStoreLink": "https://play.example/sky", "extra": 4}
]})";

// A game run whose services host is scripted to serve the list above, whose store opener records
// what it is asked to open, and whose scene "Main" holds a RemoteManager set up by `configure`
// (short waits by default: 1 s cooldown, 2 s on screen, active from the first level) and the
// controller's card.
class CrossPromoControllerTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    list_ = testing_support::ScriptedHttpClient::Json(kList);
    engine::ExternalUrl::SetOpener([this](const std::string& url, std::string&) {
      opened_.push_back(url);
      return true;
    });
    InstallServices();
    RegisterMain();
  }
  // A new start of the program (the preferences stay), with a fresh scripted host.
  void Restart() {
    // configure_ and list_ stay as they are, so a test may set them before or after Restart, as
    // long as it is before LoadMain. Request counts start at zero again, because InstallServices
    // makes a new host.
    CloseEngine();
    OpenEngine();
    InstallServices();
    RegisterMain();
  }
  void TearDown() override {
    // The opener, the time scale and the services context are global and would leak into the next
    // test; the opener's lambda would also call into a destroyed fixture.
    engine::ExternalUrl::SetOpener({});
    engine::Time::SetTimeScale(1.0f);
    platform::ServicesContext::Reset();
    GameTest::TearDown();
  }

  void InstallServices() {
    host_ = std::make_shared<testing_support::ScriptedHttpClient>();
    // The answer is read from list_ at the time of the request, so a test can still swap it after
    // the services are installed.
    host_->On(std::string(CrossPromoController::kListPath),
              [this](const platform::HttpRequest&) { return list_; });
    platform::ServicesOptions options;
    options.baseUrl = "http://127.0.0.1:1";
    platform::ServicesContext::Install(
        std::make_unique<platform::ServicesContext>(host_, options, true));
  }
  void RegisterMain() {
    // The body runs again on every load of Main. configure_ comes after the default values and so
    // overrides them, and Build comes last because it depends on them: with the promotion switched
    // off, no controller exists afterwards.
    Eng().scenes().Register("Main", 1, [this] {
      auto& remote = engine::GameObject::Create("Remote").AddComponent<RemoteManager>();
      remote.SetCrossPromoActivationLevel(0);
      remote.SetCrossPromoCooldown(1);
      remote.SetCrossPromoLongCooldown(100);
      remote.SetCrossPromoDisplayTime(2);
      remote.SetCrossPromoJsonURL(std::string(CrossPromoController::kListPath));
      if (configure_) configure_(remote);
      CrossPromoController::Build();
    });
  }
  void LoadMain() {
    ASSERT_TRUE(Eng().scenes().LoadSceneNow("Main"));
    Frames(2);
  }
  CrossPromoController& Controller() {
    CrossPromoController* controller = CrossPromoController::Instance();
    EXPECT_NE(controller, nullptr);
    return *controller;
  }

  // The names of the next `count` cards that come in, looking at most `seconds` of game time.
  std::vector<std::string> Showings(std::size_t count, double seconds = 60.0) {
    // A card counts when it turns from hidden to visible, so one already on screen at the call is
    // not listed. Time is stepped at 60 frames a second: 5 seconds are at most 300 frames, fewer
    // once enough names are found. A result shorter than count means that time ran out.
    std::vector<std::string> names;
    bool wasVisible = Controller().CardVisible();
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0) && names.size() < count; ++frame) {
      Frames(1);
      const bool visible = Controller().CardVisible();
      if (visible && !wasVisible) names.push_back(Controller().DisplayingGameInfo().gameName);
      wasVisible = visible;
    }
    return names;
  }
  // Runs until the card has fully come in; false when it does not within `seconds`.
  bool UntilCardIn(double seconds = 10.0) {
    // The close button takes input only while the card stands fully in, so it serves as the sign
    // that the slide has ended.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      Frames(1);
      engine::Button* close = Controller().closeButton.Get();
      if (close != nullptr && close->Interactable()) return true;
    }
    return false;
  }

  // Frames until `done`, giving the decoder's worker a moment between frames; false when it does
  // not happen within `frames`.
  bool FramesUntil(const std::function<bool()>& done, int frames) {
    // Frames moves game time at once, while decoding needs real time on its thread; without the
    // sleep the frame budget could run out before a picture is ready. The condition is tested
    // first, so something already true costs no frame.
    for (int i = 0; i < frames && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames(1);
    }
    return done();
  }

  std::shared_ptr<testing_support::ScriptedHttpClient> host_;
  platform::HttpResponse list_;
  std::function<void(RemoteManager&)> configure_;
  std::vector<std::string> opened_;
};

TEST_F(CrossPromoControllerTest, TheFunnelAndTheChangeShowCountOrderTheCards) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> funnel;
    int changeShowCount;
    std::vector<std::string> expected;
  };
  // The first card is the second funnel entry, and the walk wraps round: {2, 0, 2} starts at 0
  // (Gem Drift), goes on to 2 (Sky Hopper), wraps to the first 2 (Sky Hopper again) and returns to
  // 0. Entries outside the list drop out before the start is picked: {7, -1, 1, 3, 0} shrinks to
  // {1, 0}, so Gem Drift leads.
  const std::vector<Case> cases = {
      {"each game twice, from the second entry",
       {0, 1},
       2,
       {"Tower Tumble", "Tower Tumble", "Gem Drift", "Gem Drift", "Tower Tumble"}},
      {"every card changes, from the second entry",
       {0, 1},
       1,
       {"Tower Tumble", "Gem Drift", "Tower Tumble", "Gem Drift"}},
      {"a count of 0 keeps the first game", {0, 1}, 0, {"Tower Tumble", "Tower Tumble"}},
      {"repeated indices", {2, 0, 2}, 1, {"Gem Drift", "Sky Hopper", "Sky Hopper", "Gem Drift"}},
      {"indices naming no game are skipped",
       {7, -1, 1, 3, 0},
       1,
       {"Gem Drift", "Tower Tumble", "Gem Drift"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new run, since a controller survives scene loads and would carry its place
    // in the funnel into the next case.
    Restart();
    configure_ = [&c](RemoteManager& remote) {
      remote.SetCrossPromoGameFunnel(c.funnel);
      remote.SetCrossPromoChangeShowCount(c.changeShowCount);
    };
    LoadMain();
    EXPECT_EQ(Showings(c.expected.size()), c.expected);
  }
}

TEST_F(CrossPromoControllerTest, TheCardSlidesInFromTheLeftEdgeAndOut) {
  LoadMain();
  ASSERT_TRUE(Controller().IsLooping());
  EXPECT_FALSE(Controller().CardVisible());
  EXPECT_FLOAT_EQ(Controller().CardX(), CrossPromoController::kHiddenX);
  // Cooldown 1 s, then 0.2 s in on an in-out curve: slow, fast, slow.
  Frames(55);
  std::vector<float> xs;
  // LoadMain has run 2 frames and 55 more have passed, so the 60-frame cooldown is almost over and
  // the loop catches the slide from its first visible frame. The limit of 30 ends the loop if the
  // card never arrives.
  for (int frame = 0; frame < 30 && Controller().CardX() < CrossPromoController::kShownX; ++frame) {
    Frames(1);
    if (Controller().CardVisible()) xs.push_back(Controller().CardX());
    if (Controller().CardX() < CrossPromoController::kShownX) {
      EXPECT_FALSE(Controller().closeButton.Get()->Interactable());
    }
  }
  // At 60 frames a second, 0.2 s is 12 frames; the range leaves room for two more.
  ASSERT_GE(xs.size(), 12u);
  ASSERT_LE(xs.size(), 14u);
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]);
  const std::size_t mid = xs.size() / 2;
  // On an in-out curve the first and the last step are shorter than a middle one; a linear slide
  // would have equal steps and fail here.
  EXPECT_LT(xs[1] - xs[0], xs[mid] - xs[mid - 1]);
  EXPECT_LT(xs.back() - xs[xs.size() - 2], xs[mid] - xs[mid - 1]);
  EXPECT_FLOAT_EQ(xs.back(), CrossPromoController::kShownX);
  EXPECT_TRUE(Controller().closeButton.Get()->Interactable());
  // Two seconds on screen, then out and hidden.
  Frames(120);
  // The 120 frames used up the 2 s on screen, so the way out has begun and the button must already
  // be dead. Another 14 frames have to be enough to hide the card.
  EXPECT_FALSE(Controller().closeButton.Get()->Interactable());
  Frames(14);
  EXPECT_FALSE(Controller().CardVisible());
  EXPECT_FLOAT_EQ(Controller().CardX(), CrossPromoController::kHiddenX);
}

// The names come from the list, in any length: the header and the plain card's name shrink to
// their boxes, and the close mark is a glyph, not a letter of some language.
TEST_F(CrossPromoControllerTest, ALongGameNameStaysInsideTheCard) {
  list_ = testing_support::ScriptedHttpClient::Json(R"({"games": [
    {"gameName": "The Lighthouse Keepers of the Northern Sea", "videoURL": "/none.mp4",
     "playStoreLink": "https://play.example/light"}]})");
  LoadMain();
  ASSERT_TRUE(UntilCardIn());
  ASSERT_EQ(Controller().DisplayingGameInfo().gameName,
            "The Lighthouse Keepers of the Northern Sea");
  engine::GameObject* plain = World().Find("PlainName");
  ASSERT_NE(plain, nullptr);
  for (engine::Text* text :
       {Controller().gameNameHeader.Get(), plain->GetComponent<engine::Text>()}) {
    ASSERT_NE(text, nullptr);
    // The laid-out text is measured, not the string, because the name stays whole and only its
    // size on the card may change.
    const engine::Rect box = text->gameObject().GetComponent<engine::RectTransform>()->LocalRect();
    EXPECT_LE(text->Layout().Size().x, box.width + 1.0f) << text->gameObject().Name();
    EXPECT_LE(text->Layout().Size().y, box.height + 1.0f) << text->gameObject().Name();
  }
  engine::GameObject* close = World().Find("CloseButton");
  ASSERT_NE(close, nullptr);
  for (engine::Text* mark : close->GetComponentsInChildren<engine::Text>(true)) {
    EXPECT_EQ(mark->GetText(), "\u2716");
  }
}

TEST_F(CrossPromoControllerTest, NothingMovesAtTimeScaleZero) {
  LoadMain();
  Frames(63);  // the card is on its way in
  ASSERT_TRUE(Controller().CardVisible());
  const float x = Controller().CardX();
  // About 65 frames have run: 60 of cooldown and 5 of the 12 that the slide takes. A position
  // strictly between both ends makes sure that the freeze hits a movement.
  ASSERT_GT(x, CrossPromoController::kHiddenX);
  ASSERT_LT(x, CrossPromoController::kShownX);
  engine::Time::SetTimeScale(0.0f);
  Frames(60 * 30);
  EXPECT_FLOAT_EQ(Controller().CardX(), x);
  EXPECT_EQ(Controller().DisplayingGameInfo().gameName, "Tower Tumble");
  engine::Time::SetTimeScale(1.0f);
  // The frozen card is still visible, so Showings skips it and reports the next one, the second
  // showing of the same game.
  EXPECT_EQ(Showings(1), std::vector<std::string>{"Tower Tumble"});
}

TEST_F(CrossPromoControllerTest, AClosingOnTheFirstShowingMovesToTheNextGame) {
  LoadMain();
  ASSERT_TRUE(UntilCardIn());
  ASSERT_EQ(Controller().DisplayingGameInfo().gameName, "Tower Tumble");
  Controller().closeButton.Get()->OnClick().Invoke();
  // The closing is counted and the button disabled within the click itself, before another frame
  // has run.
  EXPECT_EQ(PrefManager::GetCPCancelCount(), 1);
  EXPECT_FALSE(Controller().closeButton.Get()->Interactable());
  // The press animation: down to 0.9 in 0.2 s and back.
  Frames(12);
  EXPECT_NEAR(Controller().closeButton.Get()->gameObject().transform().LocalScale().x,
              CrossPromoController::kClosePressScale, 1e-3f);
  EXPECT_FALSE(Controller().CardVisible());
  Frames(12);
  EXPECT_NEAR(Controller().closeButton.Get()->gameObject().transform().LocalScale().x, 1.0f, 1e-3f);
  // A game normally comes twice, but the closing gives up Tower Tumble's second showing and moves
  // straight on to Gem Drift, which then gets both of its own.
  EXPECT_EQ(Showings(2), (std::vector<std::string>{"Gem Drift", "Gem Drift"}));
}

TEST_F(CrossPromoControllerTest, TheTenthClosingOverAllRunsSwitchesToTheLongCooldown) {
  // Eight closings are put into the preferences beforehand, so the two below are the ninth and the
  // tenth and show that the change falls exactly between them.
  for (int i = 0; i < 8; ++i) PrefManager::CPCanceled();
  LoadMain();
  EXPECT_EQ(Controller().Cooldown(), 1);
  ASSERT_TRUE(UntilCardIn());
  Controller().OnCloseClicked();
  EXPECT_EQ(Controller().Cooldown(), 1);
  ASSERT_TRUE(UntilCardIn());
  Controller().OnCloseClicked();
  EXPECT_EQ(PrefManager::GetCPCancelCount(), 10);
  EXPECT_EQ(Controller().Cooldown(), 100);

  // The next run starts with it, and no card comes before it has passed.
  Restart();
  LoadMain();
  EXPECT_EQ(Controller().Cooldown(), 100);
  // The two calls share one clock: after 99 s the 100 s cooldown still holds, and the next 2 s
  // carry it past the end.
  EXPECT_TRUE(Showings(1, 99.0).empty());
  EXPECT_EQ(Showings(1, 2.0).size(), 1u);
}

TEST_F(CrossPromoControllerTest, TheCardStartsAfterTheActivationLevelsCompletedLevels) {
  configure_ = [](RemoteManager& remote) { remote.SetCrossPromoActivationLevel(3); };
  LoadMain();
  for (int level = 1; level <= 2; ++level) {
    CrossPromoController::LevelCompleted();
    Frames(2);
    EXPECT_FALSE(Controller().IsActivated());
  }
  EXPECT_TRUE(Showings(1, 5.0).empty());
  // Before activation the list is not even requested; the single request counted at the end
  // belongs to the third completed level.
  EXPECT_EQ(host_->Count(std::string(CrossPromoController::kListPath)), 0);
  CrossPromoController::LevelCompleted();
  EXPECT_TRUE(Controller().IsActivated());
  EXPECT_EQ(Showings(1, 5.0), std::vector<std::string>{"Tower Tumble"});
  EXPECT_EQ(PrefManager::GetCPActivationCounter(), 3);
  // Later levels count on without asking again.
  CrossPromoController::LevelCompleted();
  // The counter goes on past the activation level, but activation happens once: the fourth
  // completion must neither warn nor fetch the list again.
  EXPECT_EQ(PrefManager::GetCPActivationCounter(), 4);
  EXPECT_FALSE(console_.Contains(Kind::Warning, "forgot to unsubscribe"));
  EXPECT_EQ(host_->Count(std::string(CrossPromoController::kListPath)), 1);
}

TEST_F(CrossPromoControllerTest, TheCardOpensTheStorePageWithTheCampaignSuffix) {
  LoadMain();
  ASSERT_TRUE(UntilCardIn());
  Controller().crossPromoButton.Get()->OnClick().Invoke();
  EXPECT_EQ(opened_, std::vector<std::string>{"https://play.example/tower?campaign=#game_name#"});
}

TEST_F(CrossPromoControllerTest, AListThatCannotBeUsedShowsNoCard) {
  struct Case {
    const char* name;
    platform::HttpResponse answer;
    std::vector<std::int32_t> funnel;
    const char* line;
  };
  // Answers that cannot be read as a list (no connection, 404, no JSON, games that is no array)
  // log a connection error, while a readable list with nothing to show logs that the funnel names
  // none.
  const std::vector<Case> cases = {
      {"host unreachable",
       platform::HttpResponse::ConnectionFailed("down"),
       {0, 1},
       "Connection error"},
      {"not found", testing_support::ScriptedHttpClient::Status(404), {0, 1}, "Connection error"},
      {"not JSON", testing_support::ScriptedHttpClient::Json("<html>"), {0, 1}, "Connection error"},
      {"no games array",
       testing_support::ScriptedHttpClient::Json(R"({"games": 3})"),
       {0, 1},
       "Connection error"},
      {"funnel names no game",
       testing_support::ScriptedHttpClient::Json(kList),
       {3, 9},
       "funnel names none"},
      {"empty funnel", testing_support::ScriptedHttpClient::Json(kList), {}, "funnel names none"},
      {"empty list",
       testing_support::ScriptedHttpClient::Json(R"({"games": []})"),
       {0, 1},
       "funnel names none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    list_ = c.answer;
    configure_ = [&c](RemoteManager& remote) { remote.SetCrossPromoGameFunnel(c.funnel); };
    engine::Console::Capture capture;
    LoadMain();
    // Activation depends on the level and not on the list, so it holds here while the show loop
    // never starts. The count of 1 after 10 s shows that a failure is not retried in that time.
    EXPECT_TRUE(Controller().IsActivated());
    EXPECT_FALSE(Controller().IsLooping());
    EXPECT_TRUE(Showings(1, 10.0).empty());
    EXPECT_TRUE(capture.Contains(c.line));
    EXPECT_EQ(host_->Count(std::string(CrossPromoController::kListPath)), 1);
  }
}

TEST_F(CrossPromoControllerTest, OneControllerSurvivesSceneLoadsAndNoneWhenSwitchedOff) {
  LoadMain();
  CrossPromoController* first = CrossPromoController::Instance();
  ASSERT_NE(first, nullptr);
  Frames(30);
  // Each load runs Build again; the existing controller has to be kept together with its list,
  // instead of being doubled or fetching anew.
  LoadMain();
  LoadMain();
  EXPECT_EQ(CrossPromoController::Instance(), first);
  EXPECT_EQ(World().FindObjectsOfType<CrossPromoController>().size(), 1u);
  EXPECT_EQ(host_->Count(std::string(CrossPromoController::kListPath)), 1);
  EXPECT_EQ(Showings(1), std::vector<std::string>{"Tower Tumble"});

  Restart();
  configure_ = [](RemoteManager& remote) { remote.SetCrossPromoIsActive(false); };
  LoadMain();
  EXPECT_EQ(CrossPromoController::Instance(), nullptr);
  EXPECT_TRUE(World().FindObjectsOfType<CrossPromoController>().empty());
  EXPECT_EQ(host_->Count(std::string(CrossPromoController::kListPath)), 0);
}

TEST(CrossPromoListPath, ResolvesAddressesAgainstTheServicesHost) {
  struct Case {
    std::string url;
    std::string base;
    std::string expected;
  };
  // A path stays as it is, and a full address on the services host is cut down to its path. Port
  // 80851 begins with the same characters as 8085, so a bare prefix comparison would wrongly take
  // it for the services host; it has to give an empty string, like a foreign host or an empty
  // base.
  const std::vector<Case> cases = {
      {"/CrossPromo/CrossPromos.json", "http://127.0.0.1:8085", "/CrossPromo/CrossPromos.json"},
      {std::string(RemoteManager::DEFAULT_CP_JSON_URL), "http://127.0.0.1:8085",
       "/CrossPromo/CrossPromos.json"},
      {"http://127.0.0.1:8085/CrossPromo/Other.json", "http://127.0.0.1:8085",
       "/CrossPromo/Other.json"},
      {"http://127.0.0.1:80851/CrossPromo/CrossPromos.json", "http://127.0.0.1:8085", ""},
      {"https://elsewhere.example/CrossPromo/CrossPromos.json", "http://127.0.0.1:8085", ""},
      {"http://127.0.0.1:8085/x", "", ""},
      {"", "http://127.0.0.1:8085", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CrossPromoController::ListPath(c.url, c.base), c.expected) << c.url;
  }
}

TEST(CrossPromoGameList, ReadsTheGamesAndRefusesOtherShapes) {
  const std::optional<GameList> list = GameList::Parse(kList);
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->games.size(), 3u);
  EXPECT_EQ(list->games[0].gameName, "Gem Drift");
  EXPECT_EQ(list->games[0].videoURL, "/CrossPromo/videos/gem-drift.mp4");
  EXPECT_EQ(list->games[0].playStoreLink, "https://play.example/gem");
  EXPECT_EQ(list->games[0].appStoreLink, "https://apps.example/gem");
  EXPECT_EQ(list->games[1].appStoreLink, "");
  // A member that is missing or of the wrong type reads as an empty string and the game stays in
  // the list. The outer shape is strict: the root must be an object with an array games whose
  // entries are objects.
  const std::optional<GameList> missing = GameList::Parse(R"({"games": [{"gameName": 5}]})");
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->games.at(0).gameName, "");
  for (const char* bad :
       {"", "[]", "{", R"({"list": []})", R"({"games": {}})", R"({"games": [1, 2]})"}) {
    EXPECT_FALSE(GameList::Parse(bad).has_value()) << bad;
  }
}

}  // namespace

TEST_F(CrossPromoControllerTest, TheCardPlaysItsClipOnGameTimeAndABrokenOneLeavesThePlainCard) {
  const std::string clip =
      "file:" + std::string(BS_ASSETS_DIR) + "/services/CrossPromo/videos/gem-drift.mp4";
  list_ = testing_support::ScriptedHttpClient::Json(
      R"({"games": [{"gameName": "Gem Drift", "videoURL": ")" + clip +
      R"("}, {"gameName": "Tower Tumble", "videoURL": "/CrossPromo/videos/missing.mp4"}]})");
  configure_ = [](RemoteManager& remote) {
    // The walk begins at the second entry, so {1, 0} shows Gem Drift, the clip that plays, before
    // Tower Tumble.
    remote.SetCrossPromoGameFunnel({1, 0});
    remote.SetCrossPromoChangeShowCount(2);
    remote.SetCrossPromoDisplayTime(5);
  };
  LoadMain();
  ASSERT_TRUE(UntilCardIn());
  ASSERT_EQ(Controller().DisplayingGameInfo().gameName, "Gem Drift");
  CrossPromoVideoPlayer* player = Controller().videoPlayer.Get();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(FramesUntil([player] { return player->FramesShown() >= 3; }, 200));
  engine::Image* image = player->image.Get();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->Picture(), nullptr);
  EXPECT_EQ(image->Picture()->Width(), 360);
  EXPECT_EQ(image->Picture()->Height(), 640);
  EXPECT_FALSE(player->plainLabel.Get()->ActiveSelf());

  engine::Time::SetTimeScale(0.0f);
  const std::uint64_t paused = player->FramesShown();
  // The sleeps give the decoder real time to get further pictures ready, so an unchanged count
  // shows that the clip follows game time and not the wall clock.
  for (int i = 0; i < 30; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  EXPECT_EQ(player->FramesShown(), paused);
  engine::Time::SetTimeScale(1.0f);
  ASSERT_TRUE(FramesUntil([&] { return player->FramesShown() >= paused + 5; }, 200));

  // The next card's clip is not on any host: its name on the plain card.
  Controller().OnCloseClicked();
  ASSERT_TRUE(UntilCardIn(20.0));
  ASSERT_EQ(Controller().DisplayingGameInfo().gameName, "Tower Tumble");
  EXPECT_EQ(player->Address(), "http://127.0.0.1:1/CrossPromo/videos/missing.mp4");
  ASSERT_TRUE(FramesUntil([player] { return player->Failed(); }, 200));
  Frames(2);
  // The last picture of the Gem Drift clip must be gone, or it would appear with the other game's
  // name.
  EXPECT_EQ(image->Picture(), nullptr);
  ASSERT_TRUE(player->plainLabel.Get()->ActiveSelf());
  EXPECT_EQ(player->plainLabel.Get()->GetComponent<engine::Text>()->GetText(), "Tower Tumble");
  EXPECT_TRUE(console_.Contains(Kind::Warning, "does not play"));
}

TEST(CrossPromoVideoAddress, PathsAreOnTheServicesHost) {
  // A slash at the end of the base is dropped so that the join has just one. A path without a base
  // gives an empty address, and a full address passes unchanged even on another host, where
  // ListPath gives an empty string.
  EXPECT_EQ(CrossPromoVideoPlayer::Resolve("/CrossPromo/videos/a.mp4", "http://127.0.0.1:5/"),
            "http://127.0.0.1:5/CrossPromo/videos/a.mp4");
  EXPECT_EQ(CrossPromoVideoPlayer::Resolve("/CrossPromo/videos/a.mp4", ""), "");
  EXPECT_EQ(CrossPromoVideoPlayer::Resolve("https://cdn.example/a.mp4", "http://127.0.0.1:5"),
            "https://cdn.example/a.mp4");
}
