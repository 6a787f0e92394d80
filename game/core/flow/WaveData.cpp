/*
 * Scales the spawn wait linearly: 5 of 10 destroyed gives 0.7.
 */
#include "core/flow/WaveData.hpp"

float WaveData::GetSpawnRateMult(int currentCount, int totalEnemyCount) const {
  return 1.0f + -0.6f * static_cast<float>(currentCount) / static_cast<float>(totalEnemyCount);
}
