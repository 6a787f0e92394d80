#pragma once

namespace engine {

// A burst of a particle system: at `time` seconds into each loop of the system's duration, emit
// a count picked uniformly in [minCount, maxCount]; then `cycles - 1` more times, `interval`
// seconds apart, within the same loop. A burst whose time lies at or beyond the duration never
// fires.
struct ParticleBurst {
  float time = 0.0f;
  int minCount = 30;
  int maxCount = 30;
  int cycles = 1;
  float interval = 0.01f;

  bool operator==(const ParticleBurst&) const = default;
};

}  // namespace engine
