#pragma once

#include "core/types/UpgradeType.hpp"

// The level of one perk type within an attempt.
struct UpgradeData {
  UpgradeType upgradeType = UpgradeType::AttackPower;
  int upgradeLevel = 0;

  bool operator==(const UpgradeData&) const = default;
};
