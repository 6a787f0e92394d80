#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/registry/ScriptableBase.hpp"
#include "core/types/UpgradeType.hpp"
#include "engine/anim/AnimationCurve.hpp"
#include "progression/perks/PerkIcon.hpp"

// One perk of the catalogue: a data asset (type "PerkData") describing an in-run upgrade of the
// cannon. The asset only describes; the perk's level lives in the upgrade level store and is
// read through ActionManager::GameDataManager at every query, so the answers always reflect the
// level at that moment.
//
// Authored as
//   {"type": "PerkData", "upgradeType": "AttackPower", "upgradeTitle": "...",
//    "description": "...", "upgradeIcon": {...}, "canonPartIcon": {...},
//    "powerCurve": [[0, 5], [1, 7], ...], "notOfferable": false, "isSecondaryPerk": false}
// with the type as its member name or its number; icons as PerkIcon describes; the curve in
// either form of engine::AnimationCurve::FromJson. A missing or malformed type or curve makes
// the asset fail to load (one error line with its path).
class PerkData : public ScriptableBase {
 public:
  UpgradeType upgradeType = UpgradeType::AttackPower;
  std::string description;
  PerkIcon upgradeIcon;
  // Not read by the rules; the cannon part the perk adds may show it.
  PerkIcon canonPartIcon;
  std::string upgradeTitle;
  // Power by level, evaluated at the level as a float; its last key's time, truncated toward
  // zero, is the maximum level.
  engine::AnimationCurve powerCurve;
  // Never shown in a rewarded offer.
  bool notOfferable = false;
  // Never offered on the level-up panel, and adds no cannon part when taken.
  bool isSecondaryPerk = false;

  // powerCurve at the current level of upgradeType.
  float GetPower() const;
  int GetMaxLevel() const;
  // Current level >= GetMaxLevel().
  bool IsMax() const;
  // The current level of upgradeType in the store; 0 when the scene has no store (one error
  // line per process).
  int CurrentLevel() const;

  void Read(const nlohmann::json& data) override;

  // "AttackPower" ... "FreeCoin", as the enumeration names them.
  static std::string_view UpgradeTypeName(UpgradeType type);
  static std::optional<UpgradeType> UpgradeTypeFromName(std::string_view name);
  // A member name or a member's number; anything else throws nlohmann::json::type_error.
  static UpgradeType UpgradeTypeFromJson(const nlohmann::json& value);
};
