/*
 * Picks a random start position and direction for one particle from the configured emitter shape.
 * Emit first samples in the shape's own frame, then blends in a random direction, then rotates,
 * and adds the offset last. All randomness comes from the caller's generator, so the same state
 * and settings give the same sample.
 */
#include "engine/particles/ParticleShape.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/particles/ParticleRandom.hpp"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

glm::vec2 UnitAt(float radians) {
  return {std::cos(radians), std::sin(radians)};
}

glm::vec2 RandomUnit(ParticleRandom& random) {
  return UnitAt(random.Range(0.0f, 2.0f * std::numbers::pi_v<float>));
}

// Up (+y) tilted by `degrees`, positive towards +x.
glm::vec2 UpTilted(float degrees) {
  const float a = degrees * kDegToRad;
  return {std::sin(a), std::cos(a)};
}

glm::vec2 Rotate(glm::vec2 v, float degrees) {
  const float a = degrees * kDegToRad;
  const float c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Picks a point evenly along the perimeter, walking clockwise from the top left, with the outward
// normal as direction. For size (4, 2) and d = 5, the top edge uses up 4, leaving 1 on the right
// edge: position (2, 0), direction +x. A box without perimeter emits upwards from its centre.
ParticleShape::Sample BoxOutline(glm::vec2 size, ParticleRandom& random) {
  const glm::vec2 half = size * 0.5f;
  const float perimeter = 2.0f * (size.x + size.y);
  if (perimeter <= 0.0f) return {{0.0f, 0.0f}, {0.0f, 1.0f}};
  float d = random.Value() * perimeter;
  if (d < size.x) return {{-half.x + d, half.y}, {0.0f, 1.0f}};
  d -= size.x;
  if (d < size.y) return {{half.x, half.y - d}, {1.0f, 0.0f}};
  d -= size.y;
  if (d < size.x) return {{half.x - d, -half.y}, {0.0f, -1.0f}};
  d -= size.x;
  return {{-half.x, -half.y + d}, {-1.0f, 0.0f}};
}

}  // namespace

ParticleShape::Sample ParticleShape::Emit(ParticleRandom& random) const {
  Sample sample;
  switch (kind) {
    case Kind::Point:
      sample.direction = RandomUnit(random);
      break;
    case Kind::Circle: {
      const float a = random.Value() * std::clamp(arc, 0.0f, 360.0f) * kDegToRad;
      // Thickness 0 gives inner = 1, so particles start on the rim; thickness 1 fills the whole
      // disc.
      const float inner = std::clamp(1.0f - radiusThickness, 0.0f, 1.0f);
      // Uniform over the ring's area.
      const float r = radius * std::sqrt(inner * inner + (1.0f - inner * inner) * random.Value());
      sample.direction = UnitAt(a);
      sample.position = sample.direction * r;
      break;
    }
    case Kind::Cone: {
      const float u = random.Range(-1.0f, 1.0f);
      sample.position = {u * radius, 0.0f};
      // Tilt follows the position along the base, so the streams fan out without crossing. A zero
      // radius has no base to follow and draws the tilt separately.
      const float tilt = radius > 0.0f ? u * angle : random.Range(-angle, angle);
      sample.direction = UpTilted(tilt);
      break;
    }
    case Kind::Box:
      if (emitFromEdge) {
        sample = BoxOutline(boxSize, random);
      } else {
        // Braced initialisers evaluate left to right, so x is drawn before y on every compiler.
        sample.position = {random.Range(-0.5f, 0.5f) * boxSize.x,
                           random.Range(-0.5f, 0.5f) * boxSize.y};
      }
      break;
    case Kind::Edge:
      sample.position = {random.Range(-radius, radius), 0.0f};
      break;
  }
  if (randomizeDirection > 0.0f) {
    const float amount = std::clamp(randomizeDirection, 0.0f, 1.0f);
    const glm::vec2 mixed = sample.direction * (1.0f - amount) + RandomUnit(random) * amount;
    const float length = glm::length(mixed);
    // Opposite vectors can cancel out in the blend, and normalising a near-zero sum would divide
    // by almost nothing.
    sample.direction = length > 1e-5f ? mixed / length : RandomUnit(random);
  }
  if (rotation != 0.0f) {
    sample.position = Rotate(sample.position, rotation);
    sample.direction = Rotate(sample.direction, rotation);
  }
  // Added after the rotation, so the offset itself is not turned.
  sample.position += offset;
  return sample;
}

}  // namespace engine
