/*
 * Describes a perk from JSON and answers questions about its power and level. Nothing about the
 * level is kept here: GetPower and IsMax go through CurrentLevel, which asks the store each time.
 * The curve has two jobs, giving the power at a level and, through its last key, the maximum
 * level.
 */
#include "progression/perks/PerkData.hpp"

#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/hub/ActionManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "engine/core/Console.hpp"
#include "util/Saturating.hpp"

namespace {

// Serves both directions, name to type and type to name. A type without a row here is called
// "Unknown" and is refused when read from JSON. The names also become part of the text keys, such
// as "PERK_FireRate_TITLE", so changing one changes the key that is looked up.
constexpr std::array<std::pair<UpgradeType, std::string_view>, 12> kNames = {{
    {UpgradeType::AttackPower, "AttackPower"},
    {UpgradeType::FireRate, "FireRate"},
    {UpgradeType::MultiShot, "MultiShot"},
    {UpgradeType::Ricochet, "Ricochet"},
    {UpgradeType::Piercing, "Piercing"},
    {UpgradeType::CritChance, "CritChance"},
    {UpgradeType::CritDamage, "CritDamage"},
    {UpgradeType::Income, "Income"},
    {UpgradeType::Angle, "Angle"},
    {UpgradeType::GoldDropChance, "GoldDropChance"},
    {UpgradeType::ExperienceGain, "ExperienceGain"},
    {UpgradeType::FreeCoin, "FreeCoin"},
}};

}  // namespace

std::string_view PerkData::UpgradeTypeName(UpgradeType type) {
  for (const auto& [member, name] : kNames) {
    if (member == type) return name;
  }
  return "Unknown";
}

std::optional<UpgradeType> PerkData::UpgradeTypeFromName(std::string_view name) {
  for (const auto& [type, member] : kNames) {
    if (member == name) return type;
  }
  return std::nullopt;
}

UpgradeType PerkData::UpgradeTypeFromJson(const nlohmann::json& value) {
  // Accepts a number only if it belongs to a type in the table; a fractional number such as 1.0
  // matches neither branch and throws.
  if (value.is_number_integer()) {
    const auto number = value.get<std::int32_t>();
    for (const auto& [type, name] : kNames) {
      if (static_cast<std::int32_t>(type) == number) return type;
    }
  } else if (value.is_string()) {
    if (auto type = UpgradeTypeFromName(value.get<std::string>())) return *type;
  }
  throw nlohmann::json::type_error::create(302, "upgradeType is not a perk type: " + value.dump(),
                                           &value);
}

int PerkData::CurrentLevel() const {
  const GameDataManager* store = ActionManager::GameDataManager.Invoke();
  if (store == nullptr) {
    static bool reported = false;  // once per process: powers are read on every shot
    if (!reported) {
      reported = true;
      engine::Console::Error("PerkData " + Name() + ": no upgrade level store in the scene");
    }
    // Level 0 keeps callers working without a store: GetPower then gives the curve's value at 0.
    return 0;
  }
  return store->GetUpgradeLevel(upgradeType);
}

float PerkData::GetPower() const {
  return powerCurve.Evaluate(static_cast<float>(CurrentLevel()));
}

int PerkData::GetMaxLevel() const {
  // With keys at 0, 1 and 4 the maximum is 4; a last key at 4.9 gives 4 too.
  return Saturating::TruncToInt(powerCurve.LastKeyTime());
}

bool PerkData::IsMax() const {
  // Uses >= so that a stored level beyond the last key, for instance after the curve was
  // shortened, still counts as maximum.
  return CurrentLevel() >= GetMaxLevel();
}

void PerkData::Read(const nlohmann::json& data) {
  // The type and the curve are required, so at() throws when either is absent; the other members
  // are optional.
  upgradeType = UpgradeTypeFromJson(data.at("upgradeType"));
  description = data.value("description", std::string());
  upgradeTitle = data.value("upgradeTitle", std::string());
  if (const auto icon = data.find("upgradeIcon"); icon != data.end()) {
    upgradeIcon = PerkIcon::FromJson(*icon);
  }
  if (const auto icon = data.find("canonPartIcon"); icon != data.end()) {
    canonPartIcon = PerkIcon::FromJson(*icon);
  }
  std::optional<engine::AnimationCurve> curve =
      engine::AnimationCurve::FromJson(data.at("powerCurve"));
  if (!curve) {
    throw nlohmann::json::type_error::create(302, "powerCurve is not a curve", &data);
  }
  powerCurve = std::move(*curve);
  // Passing the member as its own default keeps its present value when the key is absent, which is
  // false on a new asset.
  notOfferable = data.value("notOfferable", notOfferable);
  isSecondaryPerk = data.value("isSecondaryPerk", isSecondaryPerk);
}
