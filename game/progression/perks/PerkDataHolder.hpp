#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/registry/ScriptableBase.hpp"
#include "core/types/UpgradeType.hpp"

class PerkData;

// The perk catalogue: a data asset (type "PerkDataHolder") listing the perk assets in order.
// The order decides which asset answers for a type when two share it (the first wins) and the
// order the choice panel starts from.
//
// Authored as {"type": "PerkDataHolder", "perkDatas": ["Perks/AttackPower", ...]}: each entry is
// the resource path of a PerkData asset. An entry that does not load is left out with one error
// line naming it. The perk assets are shared with the asset cache and live for the process.
class PerkDataHolder : public ScriptableBase {
 public:
  std::vector<std::shared_ptr<PerkData>> perkDatas;

  // The first asset of `type` in catalogue order, or nullptr.
  PerkData* Find(UpgradeType type) const;

  void Read(const nlohmann::json& data) override;
};
