#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/registry/ScriptableBase.hpp"
#include "core/types/PermaUpgradeType.hpp"
#include "engine/anim/AnimationCurve.hpp"

// What one permanent-upgrade button sells: a data asset (type "PermaUpgradeButtonData").
// The level is the persisted one (GameData.json, through ActionManager::GameDataManager), read
// at every query; the price is the curve at that level, truncated toward zero, so the first
// purchase from level 0 costs the curve's value at 0. Permanent upgrades have no maximum:
// beyond the last key the price holds the curve's end value.
//
// Authored as {"type": "PermaUpgradeButtonData", "permaUpgradeType": "Damage",
// "permaUpgradeName": "DAMAGE", "priceCurve": [[0, 100], [10, 1200]]}; the type by member name
// or number. A missing or malformed type or curve makes the asset fail to load.
class PermaUpgradeButtonData : public ScriptableBase {
 public:
  PermaUpgradeType permaUpgradeType = PermaUpgradeType::Damage;
  std::string permaUpgradeName;
  engine::AnimationCurve priceCurve;

  // The stored level; 0, with an error line, when the scene has no upgrade level store.
  int GetLevel() const;
  int GetPrice() const;

  void Read(const nlohmann::json& data) override;

  // "Damage", "BaseHealth", "CoinIncome".
  static std::string_view PermaUpgradeTypeName(PermaUpgradeType type);
  static std::optional<PermaUpgradeType> PermaUpgradeTypeFromName(std::string_view name);
};
