/*
 * Holds a constant colour, a pair of colours or a gradient, and turns a caller's number t into one
 * colour. The factories fill in just the fields that Pick reads for their mode.
 */
#include "engine/particles/ParticleColor.hpp"

#include <utility>

namespace engine {

ParticleColor::ParticleColor(const Color& color) : a_(color), b_(color) {}

ParticleColor ParticleColor::Between(const Color& a, const Color& b) {
  ParticleColor pick;
  pick.mode_ = Mode::TwoColors;
  pick.a_ = a;
  pick.b_ = b;
  return pick;
}

ParticleColor ParticleColor::RandomIn(Gradient gradient) {
  ParticleColor pick;
  pick.mode_ = Mode::RandomInGradient;
  pick.gradient_ = std::move(gradient);
  return pick;
}

Color ParticleColor::Pick(float t) const {
  switch (mode_) {
    // A constant ignores t, so callers can pass one regardless of mode.
    case Mode::Constant:
      return a_;
    case Mode::TwoColors:
      return Color::Lerp(a_, b_, t);
    case Mode::RandomInGradient:
      return gradient_.Evaluate(t);
  }
  return a_;
}

}  // namespace engine
