#pragma once

#include <cstdint>

// One level's wave settings, as delivered by the level-settings funnel of the remote values.
// A plain value record; the spawner and the remaining-enemy counter read it.
struct LevelSettings {
  // Enemies the level spawns; destroying that many wins the level.
  std::int32_t totalBarrelCount = 0;
  // Base pause before each spawn, in seconds.
  float spawnRate = 0.0f;
  // Maximum health of the first enemy of the wave.
  std::int32_t enemyMinLevel = 0;
  // Top end of the health ramp (never reached exactly).
  std::int32_t enemyMaxLevel = 0;

  friend bool operator==(const LevelSettings&, const LevelSettings&) = default;
};
