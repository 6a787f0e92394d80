#pragma once

#include <cstdint>

namespace engine {

// The small generator each particle system draws from (splitmix64). A system takes its seed
// from the shared engine::Random once, so a run started with a fixed seed replays the same
// effects, while the many draws of the particles leave the shared sequence alone. Same seed,
// same sequence on every platform.
class ParticleRandom {
 public:
  explicit ParticleRandom(std::uint32_t seed = 1) { Seed(seed); }

  void Seed(std::uint32_t seed);
  std::uint32_t NextU32();
  // Uniform in [0, 1].
  float Value();
  // Uniform in [lo, hi], both included.
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  // Uniform in [lo, hi], both included; lo when hi < lo.
  int RangeInclusive(int lo, int hi);

 private:
  std::uint64_t state_ = 0;
};

}  // namespace engine
