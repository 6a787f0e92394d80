#pragma once

#include "engine/render/Color.hpp"
#include "engine/render/Gradient.hpp"

namespace engine {

// How a particle's start colour is picked: one colour, a random blend between two colours, or a
// random point of a gradient. `t` in [0, 1] comes from the system's generator.
class ParticleColor {
 public:
  enum class Mode { Constant, TwoColors, RandomInGradient };

  ParticleColor() = default;
  // One colour.
  ParticleColor(const Color& color);  // NOLINT: implicit on purpose, like a plain colour field
  static ParticleColor Between(const Color& a, const Color& b);
  static ParticleColor RandomIn(Gradient gradient);

  Mode GetMode() const { return mode_; }
  Color Pick(float t) const;

 private:
  Mode mode_ = Mode::Constant;
  Color a_ = Color::kWhite;
  Color b_ = Color::kWhite;
  Gradient gradient_;
};

}  // namespace engine
