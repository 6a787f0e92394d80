#pragma once

#include "core/types/PermaUpgradeType.hpp"
#include "core/types/UpgradeType.hpp"

// The cannon's one way to the perk model and the upgrade level store, read at the moment a rule
// needs a value (a volley, a bullet leaving the pool, a hit); nothing is cached, so every answer
// reflects the levels as they are now.
//
// Power goes through the hub provider ActionManager::UpgradeManager and IsObtained through
// ActionManager::IsObtained; the permanent level through ActionManager::GameDataManager, which
// reads its file on every query. A missing provider is a scene without that manager: the answer
// is the model's own fallback (power 1, not obtained, level 0) and one error line is logged the
// first time it happens in the process. Main thread only.
class PerkPowers {
 public:
  PerkPowers() = delete;

  static float Power(UpgradeType type);
  // Truncated toward zero, as every integral power is read.
  static int IntPower(UpgradeType type) { return static_cast<int>(Power(type)); }
  static bool IsObtained(UpgradeType type);
  static int PermanentLevel(PermaUpgradeType type);
};
