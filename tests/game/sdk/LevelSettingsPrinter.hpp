#pragma once

#include <ostream>

#include "sdk/LevelSettings.hpp"

// Readable failure messages for LevelSettings comparisons (found by GoogleTest through ADL).
inline void PrintTo(const LevelSettings& s, std::ostream* os) {
  *os << "{" << s.totalBarrelCount << ", " << s.spawnRate << ", " << s.enemyMinLevel << ", "
      << s.enemyMaxLevel << "}";
}
