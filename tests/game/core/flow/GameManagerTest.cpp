/*
 * Covers the life of the game manager: created on first request, driven through start, win and
 * fail events, and replaced when the level is left. Its event lists belong to the instance while
 * the action hub is global, so leaving a level has to clear the hub explicitly, whereas the
 * instance's handlers go with the scene reload. The stored level is what carries progress from one
 * manager to the next.
 */
#include "core/flow/GameManager.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "core/save/HalvUtil.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/GameObject.hpp"
#include "game/GameTestFixture.hpp"

namespace {

// A game scene reduced to a marker object, so reloads can be observed.
class GameManagerTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Eng().scenes().Register(std::string(HalvUtil::MAIN_SCENE), 1, [this] {
      ++loads_;
      engine::GameObject::Create("Marker");
    });
    Eng().scenes().LoadSceneNow(1);
    // The load above counted itself, so the counter is reset and the tests see reloads alone.
    loads_ = 0;
  }
  int loads_ = 0;
};

TEST_F(GameManagerTest, InstanceCreatesOneManagerWithItsOwnHandlersAndCleanFlags) {
  GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->gameObject().Name(), "GameManager");
  EXPECT_EQ(GameManager::Instance(), game);
  EXPECT_EQ(World().FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_FALSE(game->IsGameStarted());
  EXPECT_FALSE(game->IsGameFinish());
  EXPECT_FALSE(game->ExecuteGame());
  // The single handler on each of these four events is the manager's own, added when it is
  // created.
  EXPECT_EQ(game->GameStart.Count(), 1u);
  EXPECT_EQ(game->GameWin.Count(), 1u);
  EXPECT_EQ(game->GameFail.Count(), 1u);
  EXPECT_EQ(game->FinishEnter.Count(), 1u);
  EXPECT_TRUE(game->GameInit.Empty());
  EXPECT_TRUE(game->GameRestart.Empty());
}

// Handlers run in the order they were added. The manager's come first, so a listener on GameWin
// already finds ExecuteGame false, and one on GameStart finds it true.
TEST_F(GameManagerTest, OwnHandlersRunFirstSoLaterHandlersSeeTheLevelEnded) {
  GameManager* game = GameManager::Instance();
  std::vector<bool> seenOnStart, seenOnWin, seenOnFail;
  game->GameStart.Add([&] { seenOnStart.push_back(game->ExecuteGame()); });
  game->GameWin.Add([&] { seenOnWin.push_back(game->ExecuteGame()); });
  game->GameFail.Add([&] { seenOnFail.push_back(game->ExecuteGame()); });

  game->GameStart.Invoke();
  EXPECT_TRUE(game->IsGameStarted());
  EXPECT_TRUE(game->ExecuteGame());
  game->GameWin.Invoke();
  game->GameFail.Invoke();

  EXPECT_EQ(seenOnStart, std::vector<bool>{true});
  EXPECT_EQ(seenOnWin, std::vector<bool>{false});
  EXPECT_EQ(seenOnFail, std::vector<bool>{false});
  EXPECT_TRUE(game->IsGameFinish());
  EXPECT_FALSE(game->ExecuteGame());
}

struct LeaveCase {
  bool next;
  int storedBefore;
  int storedAfter;
  // -1 is the fallback the test passes when reading, so it means that the key was not stored.
  int bypassAfter;
};

class LeaveLevelTest : public GameManagerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveLevelTest, ClearsTheHubRaisesRestartAndReloadsTheGameScene) {
  const LeaveCase& c = GetParam();
  PrefManager::SetLevel(c.storedBefore);
  GameManager* game = GameManager::Instance();
  int restarts = 0;
  bool hubEmptyAtRestart = false;
  // An arbitrary handler that makes the hub non-empty, so that its clearing can be observed.
  ActionManager::OnMoneyChanged.Add([] {});
  // This handler sits on the manager and not on the hub, so it survives the clearing and can look
  // at the hub at the moment of the restart.
  game->GameRestart.Add([&] {
    ++restarts;
    hubEmptyAtRestart = ActionManager::OnMoneyChanged.Empty();
  });

  if (c.next) {
    game->NextLevel();
  } else {
    game->RestartLevel();
  }
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(hubEmptyAtRestart);
  EXPECT_EQ(loads_, 0) << "the load waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(loads_, 1);
  EXPECT_EQ(PrefManager::GetLevel(), c.storedAfter);
  EXPECT_EQ(engine::PrefStore::Instance().GetInt(HalvUtil::PKEY_BYPASS, -1), c.bypassAfter);

  // The new manager is recognised by its state: clean flags, its own start handler, and no trace
  // of the restart handler added above.
  GameManager* fresh = GameManager::Instance();
  EXPECT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsGameStarted());
  EXPECT_FALSE(fresh->IsGameFinish());
  EXPECT_EQ(fresh->GameStart.Count(), 1u);
  EXPECT_TRUE(fresh->GameRestart.Empty());
}

INSTANTIATE_TEST_SUITE_P(NextAndRetry, LeaveLevelTest,
                         ::testing::Values(LeaveCase{true, 1, 2, 1}, LeaveCase{true, 41, 42, 1},
                                           LeaveCase{false, 1, 1, -1}, LeaveCase{false, 7, 7, -1}));

TEST_F(GameManagerTest, FiveWinsInARowRaiseTheStoredLevelToSix) {
  for (int i = 0; i < 5; ++i) {
    // The manager is fetched anew in each round, because the reload at the end of the previous one
    // replaced it.
    GameManager* game = GameManager::Instance();
    game->GameStart.Invoke();
    game->GameWin.Invoke();
    game->NextLevel();
    Frames(1);
  }
  EXPECT_EQ(loads_, 5);
  EXPECT_EQ(PrefManager::GetLevel(), 6);
}

TEST_F(GameManagerTest, AManagerAlreadyInTheSceneIsUsed) {
  engine::GameObject& object = engine::GameObject::Create("Authored");
  // Added before the test first asks for the instance, which must then find this component and not
  // create a second one.
  GameManager& authored = object.AddComponent<GameManager>();
  EXPECT_EQ(GameManager::Instance(), &authored);
}

}  // namespace
