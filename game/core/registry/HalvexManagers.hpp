#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/registry/ManagerKind.hpp"
#include "core/registry/ScriptableBase.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace Halvex {
class ParticleManager;
}  // namespace Halvex

class GameManager;
class LevelManager;
class MaterialManager;
class PrefabManager;
class SpriteManager;
class SystemControlManager;

// The registry of the data-asset managers of the game scene; one per scene load.
//
// Instance() returns the scene's registry. The first read in a scene load (the play button, when
// it is created) builds it: the target frame rate becomes 60, an object "HalvexManagers" gets the
// component, every data asset of the resources folder "ScriptableManagers" is loaded into
// `managers`, and WakeUp() runs. A registry already present in the scene is used as it is.
//
// WakeUp() picks each kind's manager out of `managers` by asset name, initialises the level
// manager (which chooses and instantiates the level), then the data, particle and audio managers
// when present, creates the GameManager, and installs the hub providers of the particle, sprite
// and material managers.
//
// The assets are shared with the asset cache and outlive the registry: the next scene load's
// registry finds the same instances, with whatever fields this load left in them. Main thread
// only.
class HalvexManagers final : public engine::Component {
 public:
  static constexpr const char* kManagersFolder = "ScriptableManagers";

  static HalvexManagers* Instance();
  // The level analytics a waking registry subscribes to its GameManager's start, win and fail,
  // each called with the level of that scene load. Installed by the layer that owns the
  // analytics sender (the game's registration); none installed: nothing is sent.
  struct LevelAnalytics {
    std::function<void(int level)> started;
    std::function<void(int level)> completed;
    std::function<void(int level)> failed;
  };
  static void SetLevelAnalytics(LevelAnalytics analytics);
  // Forgets the stored instance (tests).
  static void ResetInstance();

  // The start-of-game debug line (silent in the shipped configuration).
  void Init();

  // Every data asset found in "ScriptableManagers", in name order.
  std::vector<std::shared_ptr<ScriptableBase>> managers;

  // The manager of a kind, or nullptr when no asset name matched.
  ScriptableBase* Manager(ManagerKind kind) const { return picked_[Index(kind)].get(); }
  template <typename T>
  T* Manager(ManagerKind kind) const {
    return dynamic_cast<T*>(Manager(kind));
  }
  ::LevelManager* LevelManager() const;
  ::Halvex::ParticleManager* ParticleManager() const;
  ::PrefabManager* PrefabManager() const;
  ::SpriteManager* SpriteManager() const;
  // A template only so that the registry need not know the class (it lives in presentation/,
  // above core/): the caller, which includes it, instantiates the cast.
  template <typename T = ::SystemControlManager>
  T* SystemControlManager() const {
    return Manager<T>(ManagerKind::SystemControlManager);
  }
  ::MaterialManager* MaterialManager() const;

  // The scene's GameManager, taken when the registry woke.
  GameManager* gameManager() const;

  // Matches the kinds, initialises the managers and installs the hub providers (see above).
  void WakeUp();

 private:
  static std::size_t Index(ManagerKind kind) { return static_cast<std::size_t>(kind); }
  void SetManagers();
  // Level start, completion and failure go to the installed level analytics with this load's
  // level.
  void SubscribeLevelAnalytics();
  void InstallProviders();

  std::array<std::shared_ptr<ScriptableBase>, kManagerKindCount> picked_;
  engine::Handle<GameManager> gameManager_;
};
