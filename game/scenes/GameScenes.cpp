#include "scenes/GameScenes.hpp"

#include <memory>
#include <string>

#include "core/ActionManager.hpp"
#include "core/DataManager.hpp"
#include "core/GameManager.hpp"
#include "core/HalvUtil.hpp"
#include "core/HalvexManagers.hpp"
#include "core/LevelManager.hpp"
#include "core/LevelScriptable.hpp"
#include "core/MaterialManager.hpp"
#include "core/ObjectManager.hpp"
#include "core/ParticleManager.hpp"
#include "core/PrefabManager.hpp"
#include "core/ScriptableAssets.hpp"
#include "core/Singleton.hpp"
#include "core/SpriteManager.hpp"
#include "enemies/WaveData.hpp"
#include "engine/Color.hpp"
#include "engine/DeviceMetrics.hpp"
#include "engine/Engine.hpp"
#include "engine/FileStore.hpp"
#include "engine/GameObject.hpp"
#include "engine/Haptics.hpp"
#include "engine/ShapeRenderer.hpp"
#include "presentation/SystemControlManager.hpp"
#include "progression/CanvasManager.hpp"
#include "progression/GameEndPanel.hpp"
#include "progression/MoneyParticle.hpp"
#include "progression/ProgressionAssetTypes.hpp"
#include "scenes/BootSceneLoader.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/EnemyTemplates.hpp"
#include "scenes/LevelTemplates.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/ParticlePrefabs.hpp"
#include "scenes/TokenTemplates.hpp"

namespace {

// The store of GameData.json, shared by every load of the game scene of this registration.
std::unique_ptr<Halvex::DataManager>& DataStore() {
  static std::unique_ptr<Halvex::DataManager> store;
  return store;
}

engine::GameObject& BuildCoinParticle(engine::Transform* parent) {
  engine::GameObject& coin =
      engine::GameObject::Create(std::string(GameScenes::kCoinParticleTemplate), parent);
  auto& shape = coin.AddComponent<engine::ShapeRenderer>();
  shape.SetKind(engine::ShapeRenderer::Kind::Circle);
  shape.SetSize({0.6f, 0.6f});
  shape.SetColor(engine::Color{1.0f, 0.80f, 0.20f, 1.0f});
  shape.SetOutline(0.06f, engine::Color{0.75f, 0.52f, 0.05f, 1.0f});
  return coin;
}

}  // namespace

void GameScenes::RegisterAssetTypes() {
  EnemyTemplates::RegisterAssetTypes();
  ScriptableAssets::RegisterType<LevelManager>("LevelManager");
  ScriptableAssets::RegisterType<LevelScriptable>("LevelScriptable");
  ScriptableAssets::RegisterType<WaveData>("WaveData");
  ScriptableAssets::RegisterType<PrefabManager>("PrefabManager");
  ScriptableAssets::RegisterType<SpriteManager>("SpriteManager");
  ScriptableAssets::RegisterType<MaterialManager>("MaterialManager");
  ScriptableAssets::RegisterType<Halvex::ParticleManager>("ParticleManager");
  ScriptableAssets::RegisterType<SystemControlManager>("SystemControlManager");
  ProgressionAssetTypes::Register();
}

void GameScenes::Register(engine::Engine& engine, const std::filesystem::path& dataFolder) {
  RegisterAssetTypes();
  DataStore() = std::make_unique<Halvex::DataManager>(engine::FileStore(dataFolder));

  EnemyTemplates::Register(engine.prefabs());
  LevelTemplates::Register(engine.prefabs());
  ParticlePrefabs::Register(engine.prefabs());
  CombatTemplates::Register(engine.prefabs());
  TokenTemplates::Register(engine.prefabs());
  engine.prefabs().Register(std::string(kCoinParticleTemplate), BuildCoinParticle);

  engine.scenes().Register(std::string(kBootScene), kBootBuildIndex, [] {
    engine::GameObject::Create("BootSceneLoader").AddComponent<BootSceneLoader>();
  });
  engine.scenes().Register(std::string(HalvUtil::MAIN_SCENE), kMainBuildIndex,
                           [] { MainScene::Build(DataStore().get()); });
}

void GameScenes::ResetProcessState() {
  ActionManager::ClearActionManagerData();
  engine::DeviceMetrics::Reset();
  engine::Haptics::Reset();
  ScriptableAssets::UnloadAll();
  GameManager::ResetInstance();
  HalvexManagers::ResetInstance();
  Singleton<ObjectManager>::ResetInstance();
  Singleton<CanvasManager>::ResetInstance();
  Singleton<GameEndPanel>::ResetInstance();
  Singleton<MoneyParticle>::ResetInstance();
}
