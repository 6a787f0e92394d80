/*
 * Checks how the manager registry builds itself from the JSON assets under ScriptableManagers.
 * Each test writes its assets first, because the first read of the instance is what loads them,
 * picks managers by name and wakes the registry. The outcome is then looked for in the registry's
 * getters, in the world's objects and in the provider slots of the static ActionManager hub. The
 * asset objects live longer than the registry, so a later registry meets the same ones again.
 */
#include "core/registry/HalvexManagers.hpp"

#include <gtest/gtest.h>

#include "core/flow/GameManager.hpp"
#include "core/flow/LevelController.hpp"
#include "core/flow/LevelManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/registry/MaterialManager.hpp"
#include "core/registry/SpriteManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Assets.hpp"
#include "game/GameTestFixture.hpp"
#include "presentation/SystemControlManager.hpp"
#include "scenes/GameScenes.hpp"

namespace {

class HalvexManagersTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Assets::SetRoot(AssetsDir());
    GameScenes::RegisterAssetTypes();
    // The asset refers to its prefab by the key "Lvl", so the same key must be registered below
    // before a level manager wakes and instantiates the level.
    WriteAsset("Levels/Level 1", R"({"type": "LevelScriptable", "levelPrefab": "Lvl"})");
    Eng().prefabs().Register("Lvl", [](engine::Transform* parent) -> engine::GameObject& {
      engine::GameObject& root = engine::GameObject::Create("Lvl", parent);
      root.AddComponent<LevelController>();
      return root;
    });
  }
};

TEST_F(HalvexManagersTest, BuildsOnFirstReadPicksManagersByNameAndWakes) {
  // Matching is on the asset's name: "Main LevelManager Asset" is the level manager, and a
  // level manager named otherwise is not taken for that kind.
  WriteAsset("ScriptableManagers/Main LevelManager Asset", R"({"type": "LevelManager"})");
  WriteAsset("ScriptableManagers/Devices", R"({"type": "SystemControlManager"})");
  WriteAsset("ScriptableManagers/SpriteManager", R"({"type": "SpriteManager"})");
  WriteAsset("ScriptableManagers/MaterialManager", R"({"type": "MaterialManager"})");
  // Starts from a rate other than 60, so the check below proves that building the registry changed
  // it.
  engine::Time::SetTargetFrameRate(30);

  HalvexManagers* registry = HalvexManagers::Instance();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->gameObject().Name(), "HalvexManagers");
  EXPECT_EQ(HalvexManagers::Instance(), registry);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  // All four assets are listed, including "Devices": a name that matches no kind leaves the getter
  // null but does not drop the asset from the list.
  EXPECT_EQ(registry->managers.size(), 4u);

  ASSERT_NE(registry->LevelManager(), nullptr);
  EXPECT_EQ(registry->LevelManager()->Name(), "Main LevelManager Asset");
  EXPECT_EQ(registry->SystemControlManager(), nullptr);
  EXPECT_EQ(registry->PrefabManager(), nullptr);
  ASSERT_NE(registry->SpriteManager(), nullptr);

  // Waking chose and instantiated the level, and created the game manager.
  ASSERT_NE(registry->LevelManager()->level.Get(), nullptr);
  EXPECT_EQ(registry->LevelManager()->level->Name(), "Lvl");
  EXPECT_EQ(registry->gameManager(), GameManager::Instance());

  EXPECT_EQ(ActionManager::SpriteManager.Invoke(), registry->SpriteManager());
  EXPECT_EQ(ActionManager::MaterialManager.Invoke(), registry->MaterialManager());
}

TEST_F(HalvexManagersTest, WithoutALevelManagerNoLevelIsCreatedAndTheRestProceeds) {
  WriteAsset("ScriptableManagers/SpriteManager", R"({"type": "SpriteManager"})");
  HalvexManagers* registry = HalvexManagers::Instance();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->LevelManager(), nullptr);
  EXPECT_TRUE(World().FindObjectsOfType<LevelController>(true).empty());
  EXPECT_NE(registry->gameManager(), nullptr);
  EXPECT_NE(ActionManager::SpriteManager.Invoke(), nullptr);
  // No material manager asset was written, so the hub's call yields null, while the sprite
  // provider beside it still answers.
  EXPECT_EQ(ActionManager::MaterialManager.Invoke(), nullptr);
}

TEST_F(HalvexManagersTest, TheAssetsOutliveTheRegistryAndKeepTheirFields) {
  WriteAsset("ScriptableManagers/LevelManager", R"({"type": "LevelManager"})");
  LevelManager* first = HalvexManagers::Instance()->LevelManager();
  ASSERT_NE(first, nullptr);
  // With a single level asset a refresh must bring this back to 1, so 99 cannot survive by chance.
  first->totalLevelCount = 99;
  World().Destroy(HalvexManagers::Instance()->gameObject());
  // The frame lets the destruction finish; the next read of the instance then has to build a new
  // registry.
  Frames(1);

  // A new registry (as after a scene reload) finds the same asset instance, which Initialize
  // then refreshes.
  LevelManager* second = HalvexManagers::Instance()->LevelManager();
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->totalLevelCount, 1);
}

TEST_F(HalvexManagersTest, BrokenManagerAssetsAreLoggedAndSkipped) {
  WriteAsset("ScriptableManagers/NotJson", "{ nope");
  WriteAsset("ScriptableManagers/Unknown", R"({"type": "NoSuchType"})");
  // The three files fail at different stages: the first does not parse, the second names an
  // unknown type, and this one has a known type but a number in a field that does not accept it.
  // Each adds one error line, hence 3.
  WriteAsset("ScriptableManagers/WrongField", R"({"type": "LevelManager", "cloneLevelData": 3})");
  HalvexManagers* registry = HalvexManagers::Instance();
  EXPECT_TRUE(registry->managers.empty());
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 3u);
  EXPECT_TRUE(console_.Contains(engine::Console::Kind::Error, "NoSuchType"));
}

}  // namespace
