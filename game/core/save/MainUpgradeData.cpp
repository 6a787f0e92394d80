/*
 * Finds and raises perk levels by linear search, where the first entry of a type wins.
 */
#include "core/save/MainUpgradeData.hpp"

#include <algorithm>

int MainUpgradeData::GetUpgradeLevel(UpgradeType upgradeType) const {
  const auto it = std::find_if(upgradeDatas.begin(), upgradeDatas.end(),
                               [&](const UpgradeData& d) { return d.upgradeType == upgradeType; });
  return it == upgradeDatas.end() ? 0 : it->upgradeLevel;
}

void MainUpgradeData::IncreaseUpgradeLevel(UpgradeType upgradeType) {
  const auto it = std::find_if(upgradeDatas.begin(), upgradeDatas.end(),
                               [&](const UpgradeData& d) { return d.upgradeType == upgradeType; });
  if (it == upgradeDatas.end()) {
    CreateUpgradeData(upgradeType);
  } else {
    ++it->upgradeLevel;
  }
}

UpgradeData& MainUpgradeData::CreateUpgradeData(UpgradeType upgradeType) {
  // Does not look for an existing entry; a duplicate would stay hidden behind the first. The
  // returned reference is valid only until the vector next reallocates.
  return upgradeDatas.emplace_back(UpgradeData{upgradeType, 1});
}
