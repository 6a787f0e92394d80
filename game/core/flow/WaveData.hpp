#pragma once

#include "core/registry/ScriptableBase.hpp"

// The wave shape of a level, referenced by its level asset: the factor by which the spawn wait
// shrinks as the wave is destroyed. Authored as {"type": "WaveData"}; it has no fields.
class WaveData : public ScriptableBase {
 public:
  // 1 - 0.6 * currentCount / totalEnemyCount, in single precision: the full wait at the start,
  // falling linearly towards 0.4 of it as the destroyed count approaches the total.
  float GetSpawnRateMult(int currentCount, int totalEnemyCount) const;
};
