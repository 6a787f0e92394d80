#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider3D.hpp"

namespace engine {

// A box of `size` around `center`, both in the object's local frame: it turns and scales with
// the Transform (an oriented box in the world).
class BoxCollider3D final : public Collider3D {
 public:
  BoxCollider3D() = default;
  explicit BoxCollider3D(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f))
      : center_(center), size_(size) {}

  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center) { center_ = center; }
  glm::vec3 Size() const { return size_; }
  void SetSize(glm::vec3 size) { size_ = size; }

  std::optional<RaycastHit3D> Intersect(const Ray& ray) const override;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace engine
