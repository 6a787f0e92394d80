#pragma once

namespace engine {

// A float picked per particle between two bounds (a constant when both are equal): start
// lifetime, speed, size, rotation, angular speed. `t` in [0, 1] comes from the system's own
// generator, so the same seed picks the same values.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;

  constexpr ParticleRange() = default;
  // A constant.
  constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: implicit on purpose
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}

  constexpr float Pick(float t) const { return min + (max - min) * t; }
  constexpr bool IsConstant() const { return min == max; }

  bool operator==(const ParticleRange&) const = default;
};

}  // namespace engine
