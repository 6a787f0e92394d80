/*
 * Maps a health value to a colour by its position between two borders, both read from the asset's
 * JSON. The two keys are read independently, so an error in one does not stop the other.
 */
#include "enemies/ColorManager.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Console.hpp"

engine::Color ColorManager::GetEnemyColor(float health) const {
  // With borders 2 and 40, health 21 gives 19 / 38 = 0.5, the middle of the gradient. The borders
  // must differ, as their distance is the divisor.
  const float t = (health - levelBorders.x) / (levelBorders.y - levelBorders.x);
  return enemyLevelGradient.Evaluate(t);
}

void ColorManager::Read(const nlohmann::json& data) {
  // A missing key keeps the current value silently; a malformed one keeps it too but logs an
  // error.
  if (const auto gradient = data.find("enemyLevelGradient"); gradient != data.end()) {
    if (std::optional<engine::Gradient> parsed = engine::Gradient::FromJson(*gradient)) {
      enemyLevelGradient = std::move(*parsed);
    } else {
      engine::Console::Error("ColorManager " + Name() + ": enemyLevelGradient is not a gradient");
    }
  }
  if (const auto borders = data.find("levelBorders"); borders != data.end()) {
    if (borders->is_array() && borders->size() == 2 && (*borders)[0].is_number() &&
        (*borders)[1].is_number()) {
      levelBorders = {(*borders)[0].get<float>(), (*borders)[1].get<float>()};
    } else {
      engine::Console::Error("ColorManager " + Name() + ": levelBorders is not [x, y]");
    }
  }
}
