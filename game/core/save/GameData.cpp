/*
 * Looks up, raises and range-checks permanent levels in a plain list; lookup and increase both
 * stop at a type's first entry, so a later duplicate affects neither.
 */
#include "core/save/GameData.hpp"

#include <algorithm>

int GameData::GetPermaUpgradeLevel(PermaUpgradeType permaUpgradeType) const {
  const auto it = std::find_if(
      permaUpgradeDatas.begin(), permaUpgradeDatas.end(),
      [&](const PermaUpgradeData& d) { return d.permaUpgradeType == permaUpgradeType; });
  return it == permaUpgradeDatas.end() ? 0 : ClampLevel(it->permaUpgradeLevel);
}

void GameData::IncreasePermaUpgradeLevel(PermaUpgradeType permaUpgradeType) {
  const auto it = std::find_if(
      permaUpgradeDatas.begin(), permaUpgradeDatas.end(),
      [&](const PermaUpgradeData& d) { return d.permaUpgradeType == permaUpgradeType; });
  if (it == permaUpgradeDatas.end()) {
    CreateUpgradeData(permaUpgradeType);
  } else {
    // Clamping before adding keeps a stored INT_MAX from overflowing: it becomes 10000 and stays
    // there, while -5 becomes 0, then 1.
    it->permaUpgradeLevel = std::min(ClampLevel(it->permaUpgradeLevel) + 1, kMaxPermaUpgradeLevel);
  }
}

// Does not check for an existing entry, so callers look first; the returned reference is invalid
// once the list reallocates.
PermaUpgradeData& GameData::CreateUpgradeData(PermaUpgradeType permaUpgradeType) {
  return permaUpgradeDatas.emplace_back(PermaUpgradeData{permaUpgradeType, 1});
}

int GameData::ClampLevel(int level) {
  return std::clamp(level, 0, kMaxPermaUpgradeLevel);
}

bool GameData::HasLevelOutOfRange() const {
  return std::any_of(permaUpgradeDatas.begin(), permaUpgradeDatas.end(),
                     [](const PermaUpgradeData& d) {
                       // A level in range equals its own clamp: -1 differs from 0 and is reported,
                       // 10000 is not.
                       return d.permaUpgradeLevel != ClampLevel(d.permaUpgradeLevel);
                     });
}

void GameData::ClampLevels() {
  for (PermaUpgradeData& d : permaUpgradeDatas)
    d.permaUpgradeLevel = ClampLevel(d.permaUpgradeLevel);
}
