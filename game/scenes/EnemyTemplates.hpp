#pragma once

#include <string_view>
#include <vector>

#include "core/pools/Pool.hpp"

namespace engine {
class PrefabRegistry;
}  // namespace engine

// The pooled pieces of the enemy side, as templates for the object pools: the enemy ("barrel")
// and the floating damage number. Also the two shared materials they draw with: "Enemy", which
// every enemy shares (each shows its own colour through a property block), and "Flash", whose
// white emission turns a hit enemy white for a moment.
//
// The barrel is a dynamic 2D body with light gravity and strong drag, so it drifts down the field
// and settles on what it meets (the rope, other barrels); fixed rotation keeps its number upright.
// A solid circle carries it, a slightly larger trigger circle on a child reaches the base and the
// rope's trigger, and the first shape renderer under it is the one coloured by health.
class EnemyTemplates {
 public:
  EnemyTemplates() = delete;

  static constexpr std::string_view kEnemy = "Barrel";
  static constexpr std::string_view kGhostText = "GhostText";
  static constexpr std::string_view kEnemyMaterial = "Enemy";
  static constexpr std::string_view kFlashMaterial = "Flash";
  static constexpr int kEnemyPoolSize = 16;
  static constexpr int kGhostTextPoolSize = 24;

  // Barrels live on this layer (the scene keeps tokens from touching it).
  static constexpr int kEnemyLayer = 12;
  // A barrel's larger trigger circle, its reach to the base and the rope's range, lives on this
  // one, which the scene lets meet only those (layer 0 and the obstacles): against other barrels
  // and bullets it only made contacts that nobody listens to, two of every three in a full field.
  static constexpr int kEnemyReachLayer = 14;

  static constexpr float kEnemyRadius = 0.45f;
  static constexpr float kEnemyTriggerRadius = 0.5f;
  static constexpr float kEnemyGravityScale = 0.6f;
  static constexpr float kEnemyDrag = 1.5f;

  // The data-asset types of the enemy side ("ColorManager").
  static void RegisterAssetTypes();
  // The templates, and the shared materials' authored colours.
  static void Register(engine::PrefabRegistry& prefabs);
  // The Enemy1 and GhostText pool definitions over the registered templates.
  static std::vector<Pool> Pools(const engine::PrefabRegistry& prefabs);
};
