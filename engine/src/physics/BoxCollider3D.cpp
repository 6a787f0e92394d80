/*
 * Finds where a ray enters an oriented box by moving the ray into the box's local frame and
 * clipping it against three pairs of parallel faces. The latest entry and earliest exit bound the
 * overlap, and the axis of that entry supplies the normal.
 */
#include "engine/physics/BoxCollider3D.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.hpp"

namespace engine {

std::optional<RaycastHit3D> BoxCollider3D::Intersect(const Ray& ray) const {
  const glm::mat4& toWorld = transform().LocalToWorld();
  if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return std::nullopt;  // flat
  const glm::mat4 toLocal = glm::inverse(toWorld);
  // The same parameter t names the same point in both frames, so t stays a world distance.
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - center_;
  const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  const glm::vec3 half = glm::abs(size_) * 0.5f;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-12f) {
      if (std::abs(origin[axis]) > half[axis]) return std::nullopt;  // outside this slab for good
      continue;
    }
    // For half size 1, origin -5 and direction +1, near is 4 and far is 6, entering through the
    // negative face.
    float near = (-half[axis] - origin[axis]) / direction[axis];
    float far = (half[axis] - origin[axis]) / direction[axis];
    float sign = -1.0f;  // entering through the negative face
    if (near > far) {
      std::swap(near, far);
      sign = 1.0f;
    }
    if (near > enter) {
      enter = near;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::min(exit, far);
    // The ray leaves one slab before entering another, so it misses.
    if (enter > exit) return std::nullopt;
  }
  if (enterAxis < 0 || enter < 0.0f) return std::nullopt;  // behind, or starting inside
  glm::vec3 localNormal(0.0f);
  localNormal[enterAxis] = enterSign;
  // The inverse transpose keeps the normal perpendicular to its face under uneven scaling.
  const glm::mat3 normalMatrix = glm::transpose(glm::mat3(toLocal));
  return RaycastHit3D{ray.origin + ray.direction * enter,
                      glm::normalize(normalMatrix * localNormal), enter,
                      const_cast<BoxCollider3D*>(this)};
}

}  // namespace engine
