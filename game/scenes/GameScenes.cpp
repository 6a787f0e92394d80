/*
 * Fills a fresh engine with the game's asset types, prefab builders and two scene builders, and
 * undoes the process-wide state of a finished run. Registration mostly stores callables: prefab
 * and scene builders, erasers and analytics hooks run later, when something asks for them. The
 * game scene gets its save store as a plain pointer from a process-wide owner that each
 * registration refills. Registration has to come before the first scene load, because the game
 * scene looks up its coin and pool templates while it is being built.
 */
#include "scenes/GameScenes.hpp"

#include <memory>
#include <string>

#include "ads/AdsReporting.hpp"
#include "ads/AdvertisementManager.hpp"
#include "ads/AdvertisementSystemSettings.hpp"
#include "ads/AppLovinMAXManager.hpp"
#include "ads/BannerCanvas.hpp"
#include "ads/InterstitialListener.hpp"
#include "combat/CompanionSettings.hpp"
#include "core/flow/GameManager.hpp"
#include "core/flow/LevelManager.hpp"
#include "core/flow/LevelScriptable.hpp"
#include "core/flow/ObjectManager.hpp"
#include "core/flow/Singleton.hpp"
#include "core/flow/WaveData.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/pools/ParticleManager.hpp"
#include "core/registry/HalvexManagers.hpp"
#include "core/registry/MaterialManager.hpp"
#include "core/registry/PrefabManager.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "core/registry/SpriteManager.hpp"
#include "core/save/DataManager.hpp"
#include "core/save/GameData.hpp"
#include "core/save/HalvUtil.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/platform/FileStore.hpp"
#include "engine/platform/Haptics.hpp"
#include "engine/platform/PrefStore.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/ads/MediationSdk.hpp"
#include "platform/analytics/AnalyticsOutbox.hpp"
#include "presentation/DialogStack.hpp"
#include "presentation/ScreenReservation.hpp"
#include "presentation/SystemControlManager.hpp"
#include "presentation/audio/AudioManager.hpp"
#include "presentation/audio/MusicPlayer.hpp"
#include "progression/offers/RewardedItemData.hpp"
#include "progression/perks/ProgressionAssetTypes.hpp"
#include "progression/screens/CanvasManager.hpp"
#include "progression/screens/GameEndPanel.hpp"
#include "progression/screens/MoneyParticle.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/EnemyTemplates.hpp"
#include "scenes/LevelTemplates.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/ParticlePrefabs.hpp"
#include "scenes/SdkScene.hpp"
#include "scenes/TokenTemplates.hpp"
#include "sdk/CrossPromoController.hpp"
#include "sdk/FB_Init.hpp"
#include "sdk/FirebaseInitializer.hpp"
#include "sdk/HalvRemoteConfig.hpp"
#include "sdk/HalvexCore.hpp"
#include "sdk/HalvexNetworkConnection.hpp"
#include "sdk/HalvexSDKUtils.hpp"
#include "sdk/LanguageInitializer.hpp"
#include "sdk/LocalizationBase.hpp"
#include "sdk/SDKActions.hpp"
#include "sdk/UserDataErasers.hpp"

namespace {

// The store of GameData.json, shared by every load of the game scene of this registration.
std::unique_ptr<Halvex::DataManager>& DataStore() {
  // Created empty on the first call and returned by reference, so Register can swap the store in
  // place; the pointer is null until Register has run.
  static std::unique_ptr<Halvex::DataManager> store;
  return store;
}

// Builder behind kCoinParticleTemplate, which the game scene fetches by that name for
// MoneyParticle's gold entry. The object takes the same constant as its name and hangs under the
// parent passed in.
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

// Each eraser returns true only when its data is gone by its own check, so a caller can tell a
// failed erase from a finished one.
void GameScenes::RegisterDataErasers(const std::filesystem::path& dataFolder) {
  UserDataErasers::Add("preferences", [] {
    // With the store closed nothing can be erased, so this reports failure instead of touching the
    // instance.
    if (!engine::PrefStore::IsOpen()) return false;
    engine::PrefStore::Instance().DeleteAll();
    // DeleteAll is followed by Save so that the emptied state is written out too, not just held in
    // memory.
    engine::PrefStore::Instance().Save();
    return true;
  });
  // Makes an eraser for one file. Folder and name are captured by value because the eraser runs
  // long after this function's arguments are gone.
  const auto deleteFile = [dataFolder](const std::string& name) {
    return [dataFolder, name] {
      const engine::FileStore files(dataFolder);
      files.Delete(name);
      // Success is judged by the file's absence, not by the delete call, so a file that never
      // existed counts as erased.
      return !files.Exists(name);
    };
  };
  UserDataErasers::Add(std::string(GameData::kRecordName) + ".json",
                       deleteFile(std::string(GameData::kRecordName) + ".json"));
  // This name is used as it stands, while the record name above gets ".json" added; each must
  // match the file the store really writes.
  UserDataErasers::Add(std::string(HalvRemoteConfig::REMOTE_CONFIG_FILE),
                       deleteFile(std::string(HalvRemoteConfig::REMOTE_CONFIG_FILE)));
  // The outbox is open for the run: withdrawing consent empties it, and the new player is asked
  // again (the answer went with the preferences).
  UserDataErasers::Add(std::string(platform::AnalyticsOutbox::kFileName), [] {
    platform::ServicesContext& services = platform::ServicesContext::Get();
    // Consent goes first, since withdrawing it is what empties the outbox; the count below then
    // checks the result. Having no outbox counts as erased.
    services.SetConsent(false);
    platform::AnalyticsOutbox* outbox = services.Outbox();
    return outbox == nullptr || outbox->Count() == 0;
  });
}

// The strings are the keys that resources use in their "type" member, so renaming a C++ class must
// not change its string. EnemyTemplates and ProgressionAssetTypes add their own types.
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
  ScriptableAssets::RegisterType<AdvertisementSystemSettings>("AdvertisementSystemSettings");
  ScriptableAssets::RegisterType<AudioManager>("AudioManager");
  ScriptableAssets::RegisterType<CompanionSettings>("CompanionSettings");
  ScriptableAssets::RegisterType<RewardedItemData>("RewardedItemData");
  ProgressionAssetTypes::Register();
  ScriptableAssets::RegisterType<LocalizationBase>(std::string(LanguageInitializer::kAssetType));
}

void GameScenes::Register(engine::Engine& engine, const std::filesystem::path& dataFolder) {
  RegisterAssetTypes();
  // Assigning destroys the store of an earlier registration, so no scene built with that pointer
  // may still be in use.
  DataStore() = std::make_unique<Halvex::DataManager>(engine::FileStore(dataFolder));
  RegisterDataErasers(dataFolder);

  EnemyTemplates::Register(engine.prefabs());
  LevelTemplates::Register(engine.prefabs());
  ParticlePrefabs::Register(engine.prefabs());
  CombatTemplates::Register(engine.prefabs());
  TokenTemplates::Register(engine.prefabs());
  engine.prefabs().Register(std::string(kCoinParticleTemplate), BuildCoinParticle);

  HalvexSDKUtils::SetDataFolder(dataFolder);
  // The hooks are positional: started, completed, failed. Each looks up FB_Init when called, so
  // none keeps a pointer to an instance that has since been reset.
  HalvexManagers::SetLevelAnalytics(
      {[](int level) { FB_Init::Instance().StartLevelEvent(level); },
       [](int level) { FB_Init::Instance().CompletedLevelEvent(level); },
       [](int level) { FB_Init::Instance().FailedLevelEvent(level); }});
  engine.scenes().Register(std::string(kBootScene), kBootBuildIndex, [] { SdkScene::BuildBoot(); });
  // DataStore() is read at every load, not captured here, so each load gets the current store; the
  // scene borrows it and does not own it.
  engine.scenes().Register(std::string(HalvUtil::MAIN_SCENE), kMainBuildIndex,
                           [] { MainScene::Build(DataStore().get()); });
}

// New singletons or static settings that a run changes need a line here, or they leak into the
// next run. The save store is left alone: the next Register replaces it.
void GameScenes::ResetProcessState() {
  ActionManager::ClearActionManagerData();
  engine::DeviceMetrics::Reset();
  engine::Haptics::Reset();
  ScriptableAssets::UnloadAll();
  HalvRemoteConfig::ResetInstance();
  GameManager::ResetInstance();
  HalvexManagers::ResetInstance();
  Singleton<ObjectManager>::ResetInstance();
  Singleton<CanvasManager>::ResetInstance();
  Singleton<GameEndPanel>::ResetInstance();
  Singleton<MoneyParticle>::ResetInstance();
  LanguageInitializer::ResetInstance();
  DialogStack::Clear();
  AdvertisementManager::ResetInstance();
  AppLovinMAXManager::ResetInstance();
  InterstitialListener::ResetInstance();
  CrossPromoController::ResetInstance();
  BannerCanvas::ResetInstance();
  ScreenReservation::Reset();
  AdsReporting::Install(nullptr);
  platform::ads::MediationSdk::Install(nullptr);
  SDKActions::Clear();
  HalvexCore::ResetInstance();
  // The ask-consent flag is set apart from the instance reset above, so a run that turned it on
  // does not pass it on.
  HalvexCore::SetAskConsent(false);
  FirebaseInitializer::ResetInstance();
  FB_Init::ResetInstance();
  HalvexNetworkConnection::Reset();
  platform::ServicesContext::Reset();
  MusicPlayer::ResetAdvertisementPauses();
}
