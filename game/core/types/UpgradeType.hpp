#pragma once

#include <cstdint>

// Perk types. Stored as 32-bit integers in perk assets and in the upgrade level store, so the
// values are fixed.
enum class UpgradeType : std::int32_t {
  AttackPower = 0,
  FireRate = 1,
  MultiShot = 2,
  Ricochet = 3,
  Piercing = 4,
  CritChance = 5,
  CritDamage = 6,
  Income = 7,
  Angle = 8,
  GoldDropChance = 9,
  ExperienceGain = 10,
  FreeCoin = 11,
};
