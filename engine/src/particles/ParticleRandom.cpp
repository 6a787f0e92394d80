/*
 * A seeded SplitMix64 generator: each draw adds a fixed step to the state and scrambles the sum,
 * so equal seeds repeat the same sequence.
 */
#include "engine/particles/ParticleRandom.hpp"

namespace engine {

void ParticleRandom::Seed(std::uint32_t seed) {
  state_ = 0x853C49E6748FEA9BULL ^ seed;
}

std::uint32_t ParticleRandom::NextU32() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

float ParticleRandom::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 includes both ends.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

int ParticleRandom::RangeInclusive(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened to 64 bits because the full int range spans 2^32 values. For -2 to 3 the span is 6.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  return static_cast<int>(lo + static_cast<std::int64_t>(NextU32() % span));
}

}  // namespace engine
