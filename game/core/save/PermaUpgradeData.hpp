#pragma once

#include "core/types/PermaUpgradeType.hpp"

// The level of one permanent upgrade, as stored in GameData.json.
struct PermaUpgradeData {
  PermaUpgradeType permaUpgradeType = PermaUpgradeType::Damage;
  int permaUpgradeLevel = 0;

  bool operator==(const PermaUpgradeData&) const = default;
};
