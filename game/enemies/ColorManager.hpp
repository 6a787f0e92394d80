#pragma once

#include <glm/vec2.hpp>

#include "core/registry/ScriptableBase.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Gradient.hpp"

// Registry asset that colours enemies by health, reached through the managers registry
// (HalvexManagers, kind ColorManager). Authored as
//   {"type": "ColorManager", "enemyLevelGradient": <gradient JSON>, "levelBorders": [2, 40]}
// where levelBorders.x is the health shown with the gradient's start colour and levelBorders.y
// the health shown with its end colour. A bad gradient is logged and leaves the default (white).
class ColorManager : public ScriptableBase {
 public:
  engine::Gradient enemyLevelGradient;
  glm::vec2 levelBorders{0.0f, 1.0f};

  // The gradient at (health - x) / (y - x); the gradient clamps outside the borders, so healths
  // below x or above y take its end colours.
  engine::Color GetEnemyColor(float health) const;

  void Read(const nlohmann::json& data) override;
};
