#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider3D;

// The nearest hit of a 3D ray cast. `collider` is valid for the rest of the frame in which the
// query ran; keep a Handle to hold it longer.
struct RaycastHit3D {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit surface normal at `point`, facing the ray's origin
  float distance = 0.0f;   // world units along the ray
  Collider3D* collider = nullptr;
};

}  // namespace engine
