#pragma once

#include <glm/vec2.hpp>

namespace engine {

class ParticleRandom;

// Where a particle system's particles are born and which way they first move, in the object's
// local x-y plane (up is +y). After the kind's own placement, the direction is blended towards a
// random one by `randomizeDirection`, then position and direction are turned by `rotation`
// (degrees, counter-clockwise) and the position moved by `offset`.
//
//   Point   at the origin, in a random direction.
//   Circle  inside a ring from radius * (1 - radiusThickness) to `radius` (0: on the edge only,
//           1: the whole disc), over `arc` degrees counter-clockwise from +x; moving outwards.
//   Cone    across a base from -radius to +radius on x, moving up with a spread of `angle`
//           degrees on each side (the tilt follows the place on the base; with radius 0 it is
//           random within the spread).
//   Box     inside a box of `boxSize` moving up, or with `emitFromEdge` on its outline, moving
//           out of the side it was born on.
//   Edge    on a line from -radius to +radius on x, moving up.
struct ParticleShape {
  enum class Kind { Point, Circle, Cone, Box, Edge };

  struct Sample {
    glm::vec2 position{0.0f};
    glm::vec2 direction{0.0f, 1.0f};  // unit length
  };

  Kind kind = Kind::Point;
  float radius = 1.0f;
  float radiusThickness = 1.0f;
  float arc = 360.0f;
  float angle = 25.0f;
  glm::vec2 boxSize{1.0f, 1.0f};
  bool emitFromEdge = false;
  float randomizeDirection = 0.0f;
  float rotation = 0.0f;
  glm::vec2 offset{0.0f};

  Sample Emit(ParticleRandom& random) const;
};

}  // namespace engine
