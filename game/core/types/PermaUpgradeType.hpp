#pragma once

#include <cstdint>

// Permanent upgrades bought with coins between levels. The values are written to GameData.json,
// so they are fixed.
enum class PermaUpgradeType : std::int32_t {
  Damage = 0,
  BaseHealth = 1,
  CoinIncome = 2,
};
