#pragma once

#include <glm/vec2.hpp>

#include "engine/render/Color.hpp"

namespace engine {

// One live particle of a ParticleSystem, in the system's simulation space (the object's local
// x-y plane, or the world's). Sizes are full widths; angles are degrees, counter-clockwise.
struct Particle {
  glm::vec2 position{0.0f};
  glm::vec2 velocity{0.0f};
  float rotation = 0.0f;
  float angularVelocity = 0.0f;
  float startSize = 1.0f;
  Color startColor = Color::kWhite;
  float age = 0.0f;
  float lifetime = 1.0f;

  // 0 when born, 1 at the end of its life.
  float NormalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

}  // namespace engine
