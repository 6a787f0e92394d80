/*
 * Intersects a ray with a flat plane set by the transform, unbounded unless size_ trims it to a
 * rectangle.
 */
#include "engine/physics/PlaneCollider3D.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.hpp"

namespace engine {

std::optional<RaycastHit3D> PlaneCollider3D::Intersect(const Ray& ray) const {
  const Transform& t = transform();
  const glm::vec3 localNormal = axis_ == NormalAxis::Up ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  glm::vec3 normal = t.TransformDirection(localNormal);
  const float facing = glm::dot(ray.direction, normal);
  if (std::abs(facing) < 1e-7f) return std::nullopt;  // parallel
  // Solves dot(origin + direction * distance - position, normal) = 0. With the plane at y = 0,
  // origin y = 5 and direction (0, -1, 0), that is -5 / -1 = 5; a negative result lies behind the
  // origin.
  const float distance = glm::dot(t.Position() - ray.origin, normal) / facing;
  if (distance < 0.0f) return std::nullopt;
  const glm::vec3 point = ray.origin + ray.direction * distance;
  if (size_) {
    const glm::vec3 local = t.InverseTransformPoint(point);
    const float across = axis_ == NormalAxis::Up ? local.z : local.y;
    if (std::abs(local.x) > size_->x * 0.5f || std::abs(across) > size_->y * 0.5f) {
      return std::nullopt;
    }
  }
  // A ray arriving from the back gets the flipped normal, so the reported one opposes the ray.
  if (facing > 0.0f) normal = -normal;
  return RaycastHit3D{point, glm::normalize(normal), distance, const_cast<PlaneCollider3D*>(this)};
}

}  // namespace engine
