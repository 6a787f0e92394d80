/*
 * Loads two curves from JSON and samples them at the stored companion level on each query, so
 * nothing has to be refreshed when the level changes.
 */
#include "combat/CompanionSettings.hpp"

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/save/PrefManager.hpp"

namespace {

// Both failures surface as nlohmann::json exceptions: at() throws for an absent key, and an
// unreadable curve is turned into a type_error naming the key.
engine::AnimationCurve ReadCurve(const nlohmann::json& data, const char* key) {
  std::optional<engine::AnimationCurve> read = engine::AnimationCurve::FromJson(data.at(key));
  if (!read) {
    throw nlohmann::json::type_error::create(302, std::string(key) + " is not a curve", &data);
  }
  return std::move(*read);
}

}  // namespace

float CompanionSettings::GetDamage() const {
  return damageAnimCurve.Evaluate(static_cast<float>(PrefManager::GetCompanionLevel()));
}

float CompanionSettings::GetFireCooldown() const {
  return fireCooldownCurve.Evaluate(static_cast<float>(PrefManager::GetCompanionLevel()));
}

void CompanionSettings::Read(const nlohmann::json& data) {
  damageAnimCurve = ReadCurve(data, "damageAnimCurve");
  fireCooldownCurve = ReadCurve(data, "fireCooldownCurve");
}
