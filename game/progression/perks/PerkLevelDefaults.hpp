#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/registry/ScriptableBase.hpp"
#include "core/save/MainUpgradeData.hpp"

// The perk levels every level attempt starts from: a data asset (type "PerkLevelDefaults") that
// the game scene copies into GameDataManager::defaultUpgradeData.
//
// Authored as {"type": "PerkLevelDefaults", "upgradeDatas": [{"upgradeType": "AttackPower",
// "upgradeLevel": 0}, ...]}, types by member name or number. Order and coverage follow
// MainUpgradeData: the first entry of a type counts, an absent type starts at level 0.
class PerkLevelDefaults : public ScriptableBase {
 public:
  MainUpgradeData upgradeData;

  void Read(const nlohmann::json& data) override;
};
