#pragma once

#include <string_view>
#include <vector>

#include "core/pools/Pool.hpp"

namespace engine {
class PrefabRegistry;
}  // namespace engine

// The pickups enemies drop, as templates for the object pools: an experience gem and a coin.
// Each is a dynamic 2D body (fixed rotation, light drag) with a bouncy solid circle that jitters
// its radius (ColliderSizeSetter), a larger trigger circle on a child through which the cannon's
// trigger collects it, and a flat shape with a glint to see. Tokens live on kTokenLayer; the
// scene lets them meet only the floor, the walls and the cannon (CombatScene). The pickup circle
// is on kPickupLayer, which meets the cannon alone: resting on the floor or against a wall it
// would otherwise hold one more contact per token that nothing listens to.
class TokenTemplates {
 public:
  TokenTemplates() = delete;

  static constexpr std::string_view kExperienceToken = "ExperienceToken";
  static constexpr std::string_view kCoinToken = "CoinToken";
  static constexpr int kTokenLayer = 9;
  static constexpr int kPickupLayer = 15;
  static constexpr float kTokenMass = 1.6f;
  static constexpr int kExperiencePoolSize = 40;
  static constexpr int kCoinPoolSize = 12;

  static void Register(engine::PrefabRegistry& prefabs);
  // The two pool definitions over the registered templates, for the scene's PoolManager.
  static std::vector<Pool> Pools(const engine::PrefabRegistry& prefabs);
};
