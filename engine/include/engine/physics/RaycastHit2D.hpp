#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Collider2D;

// The nearest hit of a 2D ray cast. `collider` is valid for the rest of the frame in which the
// query ran (destruction is deferred to the end of the frame); keep a Handle to hold it longer.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};  // surface normal at `point`, facing the ray's origin
  float fraction = 0.0f;   // of the cast distance, in [0, 1]
  float distance = 0.0f;   // world units from the origin to `point`
};

}  // namespace engine
