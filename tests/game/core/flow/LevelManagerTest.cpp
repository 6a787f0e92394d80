/*
 * Covers how a stored level number becomes a level object in the scene. The fixture writes level
 * assets as JSON and registers a matching template for each, so Initialize can go the whole way:
 * choose an asset, copy it, clear away an old level, instantiate the template and hand the data to
 * its controller. The manager is a plain object here, and nothing happens until Initialize is
 * called.
 */
#include "core/flow/LevelManager.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flow/LevelController.hpp"
#include "core/flow/LevelScriptable.hpp"
#include "core/flow/WaveData.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Assets.hpp"
#include "game/GameTestFixture.hpp"
#include "scenes/GameScenes.hpp"

namespace {

class LevelManagerTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Assets::SetRoot(AssetsDir());
    GameScenes::RegisterAssetTypes();
    WriteAsset("Waves/Wave", R"({"type": "WaveData"})");
  }

  // Level assets with these numbers, each naming a template "TestLevel_<n>" with a controller.
  void AuthorLevels(const std::vector<int>& numbers) {
    for (int n : numbers) {
      const std::string name = "TestLevel_" + std::to_string(n);
      WriteAsset("Levels/Level " + std::to_string(n),
                 R"({"type": "LevelScriptable", "levelPrefab": ")" + name +
                     R"(", "waveData": "Waves/Wave"})");
      // The name is captured by value because the template is built later, when the loop variable
      // no longer exists.
      Eng().prefabs().Register(name, [name](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create(name, parent);
        root.AddComponent<LevelController>();
        return root;
      });
    }
  }

  std::vector<LevelController*> Controllers() {
    return World().FindObjectsOfType<LevelController>(true);
  }
};

struct ChoiceCase {
  std::vector<int> assets;
  int storedLevel;
  int expectedAsset;  // 0: no level object; a stored level below 1 is recovered as level 1
};

class LevelChoiceTest : public LevelManagerTest,
                        public ::testing::WithParamInterface<ChoiceCase> {};

// An asset with the stored number wins; otherwise the number wraps over the count of assets, as
// ((n - 1) mod count) + 1. With five assets, 6 plays 1 and 10 plays 5.
TEST_P(LevelChoiceTest, PlaysTheExactAssetOrTheWrappedOne) {
  const ChoiceCase& c = GetParam();
  AuthorLevels(c.assets);
  PrefManager::SetLevel(c.storedLevel);

  LevelManager manager;
  manager.Initialize();

  EXPECT_EQ(manager.totalLevelCount, static_cast<int>(c.assets.size()));
  const std::vector<LevelController*> controllers = Controllers();
  if (c.expectedAsset == 0) {
    EXPECT_EQ(manager.activeLevel, nullptr);
    EXPECT_EQ(manager.level.Get(), nullptr);
    EXPECT_TRUE(controllers.empty());
    return;
  }
  ASSERT_NE(manager.activeLevel, nullptr);
  EXPECT_EQ(manager.activeLevel->Name(), "Level " + std::to_string(c.expectedAsset));
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(&controllers[0]->gameObject(), manager.level.Get());
  EXPECT_EQ(controllers[0]->gameObject().Name(), "TestLevel_" + std::to_string(c.expectedAsset));
  // The controller receives the very object the manager holds, not a second copy.
  EXPECT_EQ(controllers[0]->ActiveLevelScriptable, manager.activeLevel);
  ASSERT_NE(manager.activeLevel->waveData, nullptr);
}

const std::vector<int> kOneToFive = {1, 2, 3, 4, 5};
// Six assets with a gap at 6. Level 7 exists and is played directly, 8 wraps to 2, and 6 wraps to
// itself, finds no asset and yields no level.
const std::vector<int> kOneToFiveAndSeven = {1, 2, 3, 4, 5, 7};

INSTANTIATE_TEST_SUITE_P(
    Table, LevelChoiceTest,
    ::testing::Values(ChoiceCase{kOneToFive, 1, 1}, ChoiceCase{kOneToFive, 3, 3},
                      ChoiceCase{kOneToFive, 6, 1}, ChoiceCase{kOneToFive, 10, 5},
                      ChoiceCase{kOneToFive, 11, 1}, ChoiceCase{kOneToFive, 0, 1},
                      ChoiceCase{kOneToFive, -7, 1}, ChoiceCase{kOneToFiveAndSeven, 7, 7},
                      ChoiceCase{kOneToFiveAndSeven, 8, 2}, ChoiceCase{kOneToFiveAndSeven, 6, 0},
                      ChoiceCase{{}, 1, 0}));

TEST_F(LevelManagerTest, PlaysACopyOfTheAssetUnlessCloningIsOff) {
  AuthorLevels({1, 2});
  PrefManager::SetLevel(2);
  // The loader hands out one shared object per asset, which is why the pointer comparisons below
  // can tell a copy from the asset itself.
  const auto asset = ScriptableAssets::Load<LevelScriptable>("Levels/Level 2");
  ASSERT_NE(asset, nullptr);

  LevelManager cloning;
  cloning.Initialize();
  ASSERT_NE(cloning.activeLevel, nullptr);
  EXPECT_NE(cloning.activeLevel, asset);
  EXPECT_EQ(cloning.activeLevel->levelPrefab, asset->levelPrefab);
  // The copy is shallow: the wave data is still shared with the asset, so a change made to it
  // through the copy would reach the asset too.
  EXPECT_EQ(cloning.activeLevel->waveData, asset->waveData);

  LevelManager sharing;
  sharing.cloneLevelData = false;
  sharing.Initialize();
  EXPECT_EQ(sharing.activeLevel, asset);
}

TEST_F(LevelManagerTest, InitializeRemovesALevelLeftInTheSceneBeforeInstantiating) {
  AuthorLevels({1});
  engine::GameObject& leftover = engine::GameObject::Create("Leftover");
  leftover.AddComponent<LevelController>();

  LevelManager manager;
  manager.Initialize();
  // The frame lets a removal that is deferred to the end of the frame take effect before the
  // controllers are counted.
  Frames(1);

  const std::vector<LevelController*> controllers = Controllers();
  ASSERT_EQ(controllers.size(), 1u);
  EXPECT_EQ(controllers[0]->gameObject().Name(), "TestLevel_1");
}

// The data is still chosen and kept when the template is missing. Only the object is absent, and
// the error names the template.
TEST_F(LevelManagerTest, ALevelWhoseTemplateIsNotRegisteredCreatesNoObject) {
  WriteAsset("Levels/Level 1", R"({"type": "LevelScriptable", "levelPrefab": "Missing"})");
  LevelManager manager;
  manager.Initialize();
  ASSERT_NE(manager.activeLevel, nullptr);
  EXPECT_EQ(manager.level.Get(), nullptr);
  EXPECT_TRUE(Controllers().empty());
  EXPECT_TRUE(console_.Contains(engine::Console::Kind::Error, "Missing"));
}

TEST_F(LevelManagerTest, TheLevelObjectRaisesGameInitOnItsFirstFrame) {
  AuthorLevels({1});
  LevelManager manager;
  manager.Initialize();
  int raised = 0;
  // Subscribing after Initialize is early enough, since the event waits for the level object's
  // first frame. The three further frames show that it is raised only once.
  GameManager::Instance()->GameInit.Add([&raised] { ++raised; });
  Frames(1);
  EXPECT_EQ(raised, 1);
  Frames(3);
  EXPECT_EQ(raised, 1);
}

}  // namespace
