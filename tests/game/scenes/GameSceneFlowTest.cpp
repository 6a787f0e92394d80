/*
 * Plays the booted game scene through its buttons and events, and checks which panels show, which
 * level is loaded and what is saved. A tap on play starts a level, a win or fail is raised
 * directly on the game manager, and the next or retry button reloads the scene. The game manager
 * is replaced by each reload, so the tests fetch its instance anew, while the ActionManager events
 * and the saved values outlive the scene. Later tests restart the program, or end it abruptly in a
 * child process, to see which progress is kept.
 */
#include "scenes/GameScenes.hpp"

#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/flow/GameManager.hpp"
#include "core/flow/LevelManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/registry/HalvexManagers.hpp"
#include "core/save/GameDataManager.hpp"
#include "core/save/HalvUtil.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameSceneFixture.hpp"

namespace {

// The real game scene in a headless engine, driven through the interface system's pointer.
class GameSceneFlowTest : public game_testing::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    StartProgram();
  }

  // Relies on Find passing over inactive objects, so a panel that exists but is hidden counts as
  // not shown.
  bool Shown(std::string_view name) { return World().Find(name) != nullptr; }
  // The name must belong to an object that carries a Text component, as the result is
  // dereferenced.
  std::string TextOf(std::string_view name) {
    return Object(name).GetComponent<engine::Text>()->GetText();
  }
};

TEST_F(GameSceneFlowTest, BootLoadsTheGameSceneWhichWaitsOnTheMainMenu) {
  ASSERT_NE(Eng().scenes().ActiveScene(), nullptr);
  EXPECT_EQ(Eng().scenes().ActiveScene()->Name(), HalvUtil::MAIN_SCENE);
  EXPECT_EQ(Eng().scenes().ActiveScene()->BuildIndex(), GameScenes::kMainBuildIndex);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

  GameManager* game = GameManager::Instance();
  EXPECT_FALSE(game->IsGameStarted());
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_TRUE(Shown("PlayButton"));
  EXPECT_FALSE(Shown("WinPanel"));
  EXPECT_FALSE(Shown("FailPanel"));
  EXPECT_EQ(TextOf("LevelText"), "Lv.1");
  EXPECT_EQ(TextOf("MoneyText"), "$0");

  LevelManager* levels = HalvexManagers::Instance()->LevelManager();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->totalLevelCount, 5);
  ASSERT_NE(levels->level.Get(), nullptr);
  EXPECT_EQ(levels->level->Name(), "Level_1");
  // Booting has to finish without a single logged error, which catches trouble that leaves the
  // checked objects intact.
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 0u);
}

TEST_F(GameSceneFlowTest, PressingPlayStartsTheLevelAtPointerDown) {
  // Only the press is sent, without a release, so the checks that follow prove that the start does
  // not wait for a full tap.
  input_->InjectTouch(engine::TouchPhase::Began, CenterOf("PlayButton"));
  Frames(1);
  EXPECT_TRUE(GameManager::Instance()->IsGameStarted());
  EXPECT_TRUE(GameManager::Instance()->ExecuteGame());
  EXPECT_FALSE(Shown("MainMenu"));
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::PrefStore::Instance().GetInt(HalvUtil::PKEY_BYPASS, -1), 0);
  // Releasing far away does not cancel the start.
  input_->InjectTouch(engine::TouchPhase::Moved, {5.0f, 5.0f});
  Frames(1);
  input_->InjectTouch(engine::TouchPhase::Ended, {5.0f, 5.0f});
  Frames(2);
  EXPECT_TRUE(GameManager::Instance()->IsGameStarted());
}

TEST_F(GameSceneFlowTest, AWinLeadsToTheNextLevelAndAFailToARetryThroughReloads) {
  Tap("PlayButton");
  GameManager::Instance()->GameWin.Invoke();
  Frames(1);
  EXPECT_FALSE(GameManager::Instance()->ExecuteGame());
  EXPECT_TRUE(Shown("WinPanel"));
  EXPECT_FALSE(Shown("FailPanel"));
  EXPECT_TRUE(Shown("Confetti"));

  // The handle empties when its object is destroyed, so it can show that the scene was really
  // rebuilt and not merely reset in place.
  const engine::Handle<GameManager> before = GameManager::Instance();
  Tap("NextButton");
  EXPECT_EQ(before.Get(), nullptr) << "the scene was reloaded";
  EXPECT_EQ(PrefManager::GetLevel(), 2);
  EXPECT_FALSE(GameManager::Instance()->IsGameStarted());
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_EQ(TextOf("LevelText"), "Lv.2");
  EXPECT_EQ(HalvexManagers::Instance()->LevelManager()->level->Name(), "Level_2");

  Tap("PlayButton");
  GameManager::Instance()->GameFail.Invoke();
  Frames(1);
  EXPECT_FALSE(GameManager::Instance()->ExecuteGame());
  EXPECT_TRUE(Shown("FailPanel"));
  EXPECT_FALSE(Shown("WinPanel"));
  EXPECT_FALSE(Shown("Confetti"));
  Tap("RetryButton");
  // A fail leaves the stored level alone, so the reload brings back Level_2.
  EXPECT_EQ(PrefManager::GetLevel(), 2);
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_EQ(HalvexManagers::Instance()->LevelManager()->level->Name(), "Level_2");
}

TEST_F(GameSceneFlowTest, EachRestartRegistersEverySubscriberExactlyOnce) {
  // This event is static and outlives the scene, so a subscriber that failed to leave on reload
  // would raise the count with each attempt.
  const std::size_t moneySubscribers = ActionManager::OnMoneyChanged.Count();
  EXPECT_GE(moneySubscribers, 1u) << "the status bar";
  // One attempt first: its swipe tutorial is then shown for good (the retry button grows in a
  // second after the fail panel, long enough for it), and the tutorial stops subscribing.
  Tap("PlayButton");
  GameManager::Instance()->GameFail.Invoke();
  Frames(1);
  Tap("RetryButton");
  // Counted on the manager created by the reload. The same number after three more rounds means
  // that each new scene subscribes exactly as the one before.
  const std::size_t startSubscribers = GameManager::Instance()->GameStart.Count();
  for (int i = 0; i < 3; ++i) {
    Tap("PlayButton");
    GameManager::Instance()->GameFail.Invoke();
    Frames(1);
    Tap("RetryButton");
  }
  EXPECT_EQ(ActionManager::OnMoneyChanged.Count(), moneySubscribers);
  EXPECT_EQ(GameManager::Instance()->GameStart.Count(), startSubscribers);
  EXPECT_EQ(ActionManager::GetCurrencyPlaceTR.Count(), 1u);

  PrefManager::ChangeMoney(1500);
  // Read without running a frame in between, so the status text has to follow the money event
  // itself. 1500 is shown in thousands with one decimal.
  EXPECT_EQ(TextOf("MoneyText"), "$1.5K");
  EXPECT_FALSE(Shown("Balance")) << "the menu shows the money once, in the status strip";
}

TEST_F(GameSceneFlowTest, ProgressSurvivesARestartOfTheProgram) {
  Tap("PlayButton");
  GameManager::Instance()->GameWin.Invoke();
  Frames(1);
  Tap("NextButton");
  PrefManager::ChangeMoney(1234567);
  GameDataManager* data = ActionManager::GameDataManager.Invoke();
  ASSERT_NE(data, nullptr);
  data->IncreasePermaUpgradeLevel(PermaUpgradeType::Damage);
  // Raised twice so that the saved level, 2, differs from a mere flag, while the untouched
  // BaseHealth must still read 0 afterwards.
  data->IncreasePermaUpgradeLevel(PermaUpgradeType::Damage);

  RestartProgram();

  EXPECT_EQ(PrefManager::GetLevel(), 2);
  EXPECT_EQ(PrefManager::GetMoney(), 1234567);
  EXPECT_EQ(TextOf("LevelText"), "Lv.2");
  EXPECT_EQ(TextOf("MoneyText"), "$1.23M");
  // Asked for again after the restart, since the earlier pointer belongs to the engine that was
  // closed.
  GameDataManager* reopened = ActionManager::GameDataManager.Invoke();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetPermaUpgradeLevel(PermaUpgradeType::Damage), 2);
  EXPECT_EQ(reopened->GetPermaUpgradeLevel(PermaUpgradeType::BaseHealth), 0);
  EXPECT_EQ(HalvexManagers::Instance()->LevelManager()->level->Name(), "Level_2");
}

// The program ends on the win panel, without NEXT and without closing anything: the win is kept.
TEST_F(GameSceneFlowTest, AWinLeftOnTheEndPanelCarriesOnToTheNextLevelAtTheNextStart) {
  // The engine is closed before the fork, so that parent and child do not share an open one. The
  // child opens its own and the parent opens another only after the child has ended.
  CloseEngine();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OpenEngine();
    StartProgram();
    Tap("PlayButton");
    GameManager::Instance()->GameWin.Invoke();
    Seconds(1.5);  // the plain button grows in a second after the panel shows
    // Leaves at once, without destructors or exit handlers, so only what was already written at
    // the win can survive. Code 0 also requires the level to be still 1, which proves that the
    // move to level 2 happens at the next start and not at the win.
    _exit(Shown("NextButton") && PrefManager::GetLevel() == 1 ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code is meaningful only after a normal exit, so a child killed by a signal fails here
  // first.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the child did not reach the win panel";

  OpenEngine();
  StartProgram();
  EXPECT_EQ(PrefManager::GetLevel(), 2);
  EXPECT_EQ(TextOf("LevelText"), "Lv.2");
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_EQ(HalvexManagers::Instance()->LevelManager()->level->Name(), "Level_2");

  // NEXT after a carried win moves on once, and a later start does not move again.
  Tap("PlayButton");
  // Wins level 2 after the carried win of level 1. NEXT must lead to 3, and the restart must not
  // count the same win again and arrive at 4.
  GameManager::Instance()->GameWin.Invoke();
  Frames(1);
  Tap("NextButton");
  EXPECT_EQ(PrefManager::GetLevel(), 3);
  RestartProgram();
  EXPECT_EQ(PrefManager::GetLevel(), 3);
}

// A failed attempt or a mark left for another level moves nothing.
TEST_F(GameSceneFlowTest, OnlyAnUncarriedWinOfTheStoredLevelMovesItOn) {
  Tap("PlayButton");
  GameManager::Instance()->GameFail.Invoke();
  Frames(1);
  RestartProgram();
  EXPECT_EQ(PrefManager::GetLevel(), 1);

  PrefManager::SetLevel(4);
  // The mark names level 3 while level 4 is stored, so the start must not advance. The second
  // restart checks that the leftover mark has no delayed effect either.
  PrefManager::MarkLevelWon(3);
  RestartProgram();
  EXPECT_EQ(PrefManager::GetLevel(), 4);
  RestartProgram();
  EXPECT_EQ(PrefManager::GetLevel(), 4);
}

}  // namespace
