/*
 * Finds or builds the scene's registry, wakes the managers in a fixed order and connects them to
 * the hub and the level analytics. Instance() tries the stored handle, then the scene, and only
 * then creates a registry and calls WakeUp(). SetManagers() has to run first there, because the
 * later manager lookups read picked_, the table it fills. The stored handle and the installed
 * analytics live outside the registry object, so analytics set once serve later scene loads too.
 */
#include "core/registry/HalvexManagers.hpp"

#include <string>
#include <utility>

#include "core/flow/GameManager.hpp"
#include "core/flow/LevelManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/pools/ParticleManager.hpp"
#include "core/registry/MaterialManager.hpp"
#include "core/registry/PrefabManager.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "core/registry/SpriteManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "util/Log.hpp"

namespace {
engine::Handle<HalvexManagers> instance;
}  // namespace

HalvexManagers* HalvexManagers::Instance() {
  if (HalvexManagers* alive = instance.Get()) return alive;
  engine::World& world = engine::World::Current();
  if (HalvexManagers* found = world.FindObjectOfType<HalvexManagers>()) {
    instance = found;
    return found;
  }
  engine::Time::SetTargetFrameRate(60);
  engine::GameObject& object = world.CreateObject("HalvexManagers");
  HalvexManagers& created = object.AddComponent<HalvexManagers>();
  // Stored before the managers load and wake, so that a call to Instance() from inside WakeUp()
  // gets this registry instead of starting a second build.
  instance = &created;
  created.managers = ScriptableAssets::LoadAll(kManagersFolder);
  created.WakeUp();
  return &created;
}

void HalvexManagers::ResetInstance() {
  instance.Reset();
}

void HalvexManagers::Init() {
  Halvex::Log::Message("Game Initialized", Halvex::Colors::green);
}

GameManager* HalvexManagers::gameManager() const {
  return gameManager_.Get();
}

::LevelManager* HalvexManagers::LevelManager() const {
  return Manager<::LevelManager>(ManagerKind::LevelManager);
}
::Halvex::ParticleManager* HalvexManagers::ParticleManager() const {
  return Manager<::Halvex::ParticleManager>(ManagerKind::ParticleManager);
}
::PrefabManager* HalvexManagers::PrefabManager() const {
  return Manager<::PrefabManager>(ManagerKind::PrefabManager);
}
::SpriteManager* HalvexManagers::SpriteManager() const {
  return Manager<::SpriteManager>(ManagerKind::SpriteManager);
}
::MaterialManager* HalvexManagers::MaterialManager() const {
  return Manager<::MaterialManager>(ManagerKind::MaterialManager);
}

// Earlier picks are cleared, so a kind without a matching asset gives nullptr. The first match in
// list order wins: with "LevelManager" ahead of "LevelManagerB", the former is taken.
void HalvexManagers::SetManagers() {
  for (std::size_t k = 0; k < kManagerKindCount; ++k) {
    const std::string_view kindName = ManagerKindName(static_cast<ManagerKind>(k));
    picked_[k] = nullptr;
    for (const auto& asset : managers) {
      if (asset && asset->Name().find(kindName) != std::string::npos) {
        picked_[k] = asset;
        break;
      }
    }
  }
}

void HalvexManagers::WakeUp() {
  SetManagers();
  // A win the player left on the end panel (the game closed before NEXT) still counts.
  if (PrefManager::CarryWonLevel()) {
    engine::Console::Log("Level " + std::to_string(PrefManager::GetLevel() - 1) +
                         " was won last time: carried on to level " +
                         std::to_string(PrefManager::GetLevel()));
  }
  if (ScriptableBase* levels = Manager(ManagerKind::LevelManager)) {
    levels->Initialize();
  } else {
    Halvex::Log::Message("Level Manager Scriptable not found!", Halvex::Colors::red);
  }
  for (ManagerKind kind :
       {ManagerKind::DataManager, ManagerKind::ParticleManager, ManagerKind::AudioManager}) {
    if (ScriptableBase* manager = Manager(kind)) manager->Initialize();
  }
  // Must precede SubscribeLevelAnalytics(), which does nothing without a GameManager.
  gameManager_ = GameManager::Instance();
  SubscribeLevelAnalytics();
  InstallProviders();
}

namespace {

// A function-local static is made on first use, so installing analytics does not depend on the
// order in which source files are initialised.
HalvexManagers::LevelAnalytics& InstalledLevelAnalytics() {
  static HalvexManagers::LevelAnalytics analytics;
  return analytics;
}

}  // namespace

void HalvexManagers::SetLevelAnalytics(LevelAnalytics analytics) {
  InstalledLevelAnalytics() = std::move(analytics);
}

void HalvexManagers::SubscribeLevelAnalytics() {
  GameManager* game = gameManager_.Get();
  if (game == nullptr) return;
  // The level of this scene load: the stored number only changes on the way to the next load.
  const int level = PrefManager::GetLevel();
  // Each handler holds its own copy of the callback, so a later SetLevelAnalytics() reaches only
  // registries that wake after it. Empty callbacks are skipped because calling an empty
  // std::function throws.
  const LevelAnalytics& send = InstalledLevelAnalytics();
  if (send.started) game->GameStart.Add([started = send.started, level] { started(level); });
  if (send.completed) {
    game->GameWin.Add([completed = send.completed, level] { completed(level); });
  }
  if (send.failed) game->GameFail.Add([failed = send.failed, level] { failed(level); });
}

void HalvexManagers::InstallProviders() {
  // The providers keep the assets alive themselves: the hub may be read after this registry's
  // scene object is gone (until the hub is emptied before the next load).
  auto particles = std::dynamic_pointer_cast<::Halvex::ParticleManager>(
      picked_[Index(ManagerKind::ParticleManager)]);
  // An absent asset, or one of another class, makes the cast give an empty pointer, and the
  // provider then returns nullptr.
  ActionManager::ParticleManager.Assign([particles] { return particles.get(); });
  auto sprites =
      std::dynamic_pointer_cast<::SpriteManager>(picked_[Index(ManagerKind::SpriteManager)]);
  ActionManager::SpriteManager.Assign([sprites] { return sprites.get(); });
  auto materials =
      std::dynamic_pointer_cast<::MaterialManager>(picked_[Index(ManagerKind::MaterialManager)]);
  ActionManager::MaterialManager.Assign([materials] { return materials.get(); });
}
