#pragma once

#include <string_view>
#include <vector>

#include "core/save/PermaUpgradeData.hpp"
#include "core/types/PermaUpgradeType.hpp"

// The permanent levels: one record of GameData.json. Entries may come in any order and need not
// cover every type: the first entry of a type is the one that counts, and a type without an
// entry has level 0.
//
// A level is 0..kMaxPermaUpgradeLevel. A stored level outside that (an edited or damaged file)
// reads as the nearest end: a negative Damage level would make bullets heal, a negative base
// health a level that can be neither won nor lost. Increases stop at the maximum.
struct GameData {
  // The record type's name, which names its file ("GameData.json").
  static constexpr std::string_view kRecordName = "GameData";
  static constexpr int kMaxPermaUpgradeLevel = 10'000;

  static int ClampLevel(int level);

  std::vector<PermaUpgradeData> permaUpgradeDatas;

  int GetPermaUpgradeLevel(PermaUpgradeType permaUpgradeType) const;
  // Adds 1 to the first entry of the type, or appends an entry at level 1 when there is none.
  void IncreasePermaUpgradeLevel(PermaUpgradeType permaUpgradeType);
  // Appends an entry of the type at level 1 and returns it.
  PermaUpgradeData& CreateUpgradeData(PermaUpgradeType permaUpgradeType);
  // True when some entry holds a level outside 0..kMaxPermaUpgradeLevel.
  bool HasLevelOutOfRange() const;
  // Brings every entry's level into range.
  void ClampLevels();

  bool operator==(const GameData&) const = default;
};
