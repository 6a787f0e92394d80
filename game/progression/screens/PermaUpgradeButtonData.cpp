/*
 * Turns a JSON asset into the type, caption and price curve of one permanent upgrade, and answers
 * level and price queries from it. Read accepts the type by name or number, checking both against
 * one small table. Afterwards GetLevel asks the store found through the hub, and GetPrice
 * evaluates the curve at that level, so no price is cached and a raised level shows in the next
 * query.
 */
#include "progression/screens/PermaUpgradeButtonData.hpp"

#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/hub/ActionManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "engine/core/Console.hpp"
#include "util/Saturating.hpp"

namespace {

// These names are what assets may write as the type, and UpgradeButton appends them to "UPGRADE_"
// to form caption keys, so a change here affects both.
constexpr std::array<std::pair<PermaUpgradeType, std::string_view>, 3> kNames = {{
    {PermaUpgradeType::Damage, "Damage"},
    {PermaUpgradeType::BaseHealth, "BaseHealth"},
    {PermaUpgradeType::CoinIncome, "CoinIncome"},
}};

PermaUpgradeType ReadType(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    const auto number = value.get<std::int32_t>();
    for (const auto& [type, name] : kNames) {
      if (static_cast<std::int32_t>(type) == number) return type;
    }
  } else if (value.is_string()) {
    if (auto type = PermaUpgradeButtonData::PermaUpgradeTypeFromName(value.get<std::string>())) {
      return *type;
    }
  }
  // Reached by a number or name absent from the table and by other JSON kinds, such as null or an
  // array.
  throw nlohmann::json::type_error::create(
      302, "permaUpgradeType is not a permanent upgrade: " + value.dump(), &value);
}

}  // namespace

std::string_view PermaUpgradeButtonData::PermaUpgradeTypeName(PermaUpgradeType type) {
  for (const auto& [member, name] : kNames) {
    if (member == type) return name;
  }
  return "Unknown";
}

std::optional<PermaUpgradeType> PermaUpgradeButtonData::PermaUpgradeTypeFromName(
    std::string_view name) {
  for (const auto& [type, member] : kNames) {
    if (member == name) return type;
  }
  return std::nullopt;
}

int PermaUpgradeButtonData::GetLevel() const {
  GameDataManager* store = ActionManager::GameDataManager.Invoke();
  if (store == nullptr) {
    engine::Console::Error("PermaUpgradeButtonData " + Name() +
                           ": no upgrade level store in the scene");
    return 0;
  }
  return store->GetPermaUpgradeLevel(permaUpgradeType);
}

int PermaUpgradeButtonData::GetPrice() const {
  // Without a store GetLevel gives 0, so the price is then the curve's value at 0.
  return Saturating::TruncToInt(priceCurve.Evaluate(static_cast<float>(GetLevel())));
}

void PermaUpgradeButtonData::Read(const nlohmann::json& data) {
  // at() throws on a missing key, while value() below accepts a missing name and leaves it empty.
  permaUpgradeType = ReadType(data.at("permaUpgradeType"));
  permaUpgradeName = data.value("permaUpgradeName", std::string());
  std::optional<engine::AnimationCurve> curve =
      engine::AnimationCurve::FromJson(data.at("priceCurve"));
  if (!curve) {
    throw nlohmann::json::type_error::create(302, "priceCurve is not a curve", &data);
  }
  priceCurve = std::move(*curve);
}
