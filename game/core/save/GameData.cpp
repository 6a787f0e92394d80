#include "core/save/GameData.hpp"

#include <algorithm>

int GameData::GetPermaUpgradeLevel(PermaUpgradeType permaUpgradeType) const {
  const auto it = std::find_if(
      permaUpgradeDatas.begin(), permaUpgradeDatas.end(),
      [&](const PermaUpgradeData& d) { return d.permaUpgradeType == permaUpgradeType; });
  return it == permaUpgradeDatas.end() ? 0 : it->permaUpgradeLevel;
}

void GameData::IncreasePermaUpgradeLevel(PermaUpgradeType permaUpgradeType) {
  const auto it = std::find_if(
      permaUpgradeDatas.begin(), permaUpgradeDatas.end(),
      [&](const PermaUpgradeData& d) { return d.permaUpgradeType == permaUpgradeType; });
  if (it == permaUpgradeDatas.end()) {
    CreateUpgradeData(permaUpgradeType);
  } else {
    ++it->permaUpgradeLevel;
  }
}

PermaUpgradeData& GameData::CreateUpgradeData(PermaUpgradeType permaUpgradeType) {
  return permaUpgradeDatas.emplace_back(PermaUpgradeData{permaUpgradeType, 1});
}
