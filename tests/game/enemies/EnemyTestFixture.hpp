#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/BulletBase.hpp"
#include "core/flow/GameManager.hpp"
#include "core/flow/LevelController.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/pools/PoolManager.hpp"
#include "core/registry/HalvexManagers.hpp"
#include "core/save/DataManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "core/types/PoolType.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/FileStore.hpp"
#include "engine/render/Camera.hpp"
#include "game/GameTestFixture.hpp"
#include "scenes/EnemyTemplates.hpp"
#include "scenes/GameScenes.hpp"
#include "sdk/HalvRemoteConfig.hpp"

namespace enemy_testing {

// A bullet that hits for a scripted amount and counts how often an enemy made it react.
class ScriptedBullet final : public BulletBase {
 public:
  float damage = 1.0f;
  int interactions = 0;
  void OnEnemyInteract() override { ++interactions; }
  float GetBulletDamage() override { return damage; }
};

// The enemy side on its own: 2D physics, a camera, the data assets the enemy reads (a level whose
// template is a bare LevelController, its wave shape, colours with borders 2..40 running from
// black to white, the flash material), the real enemy and ghost-text templates in pools, bare
// stand-ins in the token pools, and the upgrade level store with the permanent BaseHealth level
// given to BuildScene. Every pool request is counted by type.
class EnemyTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    HalvRemoteConfig::ResetInstance();
    engine::Assets::SetRoot(AssetsDir());
    WriteAsset("ScriptableManagers/LevelManager", R"({"type": "LevelManager"})");
    WriteAsset("ScriptableManagers/MaterialManager",
               R"({"type": "MaterialManager", "flashMaterial": "Flash"})");
    WriteAsset("ScriptableManagers/ColorManager", R"({"type": "ColorManager",
        "enemyLevelGradient": {"colors": [["#000000", 0], ["#FFFFFF", 1]]},
        "levelBorders": [2, 40]})");
    WriteAsset(
        "Levels/Level 1",
        R"({"type": "LevelScriptable", "levelPrefab": "TestLevel", "waveData": "Waves/Wave"})");
    WriteAsset("Waves/Wave", R"({"type": "WaveData"})");
    GameScenes::RegisterAssetTypes();
    EnemyTemplates::RegisterAssetTypes();
    physics_ = &Eng().AddSystem<engine::PhysicsWorld2D>();
    EnemyTemplates::Register(Eng().prefabs());
    Eng().prefabs().Register("TestLevel", [](engine::Transform* parent) -> engine::GameObject& {
      engine::GameObject& root = engine::GameObject::Create("TestLevel", parent);
      root.AddComponent<LevelController>();
      return root;
    });
    Eng().prefabs().Register("Probe", [](engine::Transform* parent) -> engine::GameObject& {
      return engine::GameObject::Create("Probe", parent);
    });
  }

  void TearDown() override {
    HalvRemoteConfig::ResetInstance();
    GameTest::TearDown();
  }

  // The level settings funnel of this run (remote override), before anything reads it.
  void UseFunnel(const std::string& funnel) {
    ASSERT_TRUE(HalvRemoteConfig::Instance().LoadOverridesFromJson(
        R"({"level_settings_funnel": ")" + funnel + R"("})"));
  }

  void BuildScene(int baseHealthLevel = 0) {
    ActionManager::GetItemFromPool.Add([this](PoolType type, glm::vec3, engine::Transform*) {
      takenAt_[type].push_back(engine::Time::GameTime());
      return static_cast<engine::GameObject*>(nullptr);
    });
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>();

    std::vector<Pool> pools = EnemyTemplates::Pools(Eng().prefabs());
    pools.push_back(Pool{PoolType::ExperienceToken, Eng().prefabs().Get("Probe"), 4});
    pools.push_back(Pool{PoolType::CoinToken, Eng().prefabs().Get("Probe"), 2});
    pool_ = &engine::GameObject::Create("PoolManager").AddComponent<PoolManager>(pools);

    dataManager_ = std::make_unique<Halvex::DataManager>(engine::FileStore(DataDir()));
    GameData defaults;
    defaults.permaUpgradeDatas = {{PermaUpgradeType::Damage, 0},
                                  {PermaUpgradeType::BaseHealth, 0},
                                  {PermaUpgradeType::CoinIncome, 0}};
    engine::GameObject::Create("GameDataManager")
        .AddComponent<GameDataManager>(*dataManager_, defaults, MainUpgradeData{});
    RaiseBaseHealthLevelTo(baseHealthLevel);
    ASSERT_NE(HalvexManagers::Instance(), nullptr);
  }

  // Buys BaseHealth levels in the store (its file) until the level is `level`.
  void RaiseBaseHealthLevelTo(int level) {
    GameDataManager* store = ActionManager::GameDataManager.Invoke();
    ASSERT_NE(store, nullptr);
    while (store->GetPermaUpgradeLevel(PermaUpgradeType::BaseHealth) < level) {
      store->IncreasePermaUpgradeLevel(PermaUpgradeType::BaseHealth);
    }
  }

  // How many objects of `type` were asked of the pools, and at which game times.
  int Taken(PoolType type) const { return static_cast<int>(TakenAt(type).size()); }
  const std::vector<double>& TakenAt(PoolType type) const {
    static const std::vector<double> none;
    const auto it = takenAt_.find(type);
    return it == takenAt_.end() ? none : it->second;
  }

  GameManager& Game() { return *GameManager::Instance(); }

  engine::PhysicsWorld2D* physics_ = nullptr;
  PoolManager* pool_ = nullptr;
  std::map<PoolType, std::vector<double>> takenAt_;

 private:
  std::unique_ptr<Halvex::DataManager> dataManager_;
};

}  // namespace enemy_testing
