#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/physics/RaycastHit3D.hpp"

namespace engine {

// Base of the simple 3D colliders that camera rays are cast against (Physics3D::Raycast).
// There is no 3D simulation: a collider is only a shape placed by its Transform, seen by
// queries while it is enabled on an active object. Its layer is its object's Layer().
class Collider3D : public Component {
 public:
  ~Collider3D() override;

  int Layer() const { return gameObject().Layer(); }

  // The first point where `ray` (unit direction) meets the shape at a distance of 0 or more,
  // or nullopt. A ray that starts inside a solid shape does not hit it.
  virtual std::optional<RaycastHit3D> Intersect(const Ray& ray) const = 0;

 protected:
  Collider3D() = default;
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class Physics3D;
  std::size_t registryIndex_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
