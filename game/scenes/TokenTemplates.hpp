#pragma once

#include <string_view>
#include <vector>

#include "core/Pool.hpp"

namespace engine {
class PrefabRegistry;
}  // namespace engine

// The pickups enemies drop, as templates for the object pools: an experience gem and a coin.
// Each is a dynamic 2D body (fixed rotation, light drag) with a solid circle that jitters its
// radius (ColliderSizeSetter) so tokens lying on the field do not stack neatly, a larger trigger
// circle on a child through which the cannon's trigger collects it, and a flat shape to see.
// Tokens live on kTokenLayer; which layers they meet is the scene's physics set-up.
class TokenTemplates {
 public:
  TokenTemplates() = delete;

  static constexpr std::string_view kExperienceToken = "ExperienceToken";
  static constexpr std::string_view kCoinToken = "CoinToken";
  static constexpr int kTokenLayer = 9;
  static constexpr int kExperiencePoolSize = 40;
  static constexpr int kCoinPoolSize = 12;

  static void Register(engine::PrefabRegistry& prefabs);
  // The two pool definitions over the registered templates, for the scene's PoolManager.
  static std::vector<Pool> Pools(const engine::PrefabRegistry& prefabs);
};
