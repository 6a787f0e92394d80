#pragma once

#include <vector>

#include "core/save/UpgradeData.hpp"
#include "core/types/UpgradeType.hpp"

// Perk levels of one attempt. Entries may come in any order and need not cover every type: the
// first entry of a type is the one that counts, and a type without an entry has level 0.
struct MainUpgradeData {
  std::vector<UpgradeData> upgradeDatas;

  int GetUpgradeLevel(UpgradeType upgradeType) const;
  // Adds 1 to the first entry of the type, or appends an entry at level 1 when there is none.
  void IncreaseUpgradeLevel(UpgradeType upgradeType);
  // Appends an entry of the type at level 1 and returns it.
  UpgradeData& CreateUpgradeData(UpgradeType upgradeType);

  bool operator==(const MainUpgradeData&) const = default;
};
