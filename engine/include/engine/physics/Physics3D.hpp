#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/Ray.hpp"
#include "engine/physics/RaycastHit3D.hpp"

namespace engine {

class Collider3D;

// Ray casts against the 3D colliders that are enabled on active objects. The set of colliders
// is kept by the colliders themselves (joining in OnEnable, leaving in OnDisable), so there is
// nothing to reset between engines.
class Physics3D {
 public:
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

  // The nearest hit within `maxDistance` among colliders on layers in `layerMask` (bit i =
  // layer i), skipping objects being destroyed. A zero direction hits nothing.
  static std::optional<RaycastHit3D> Raycast(
      const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
      std::uint32_t layerMask = kAllLayers);
  // Every hit within `maxDistance`, nearest first.
  static std::vector<RaycastHit3D> RaycastAll(
      const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
      std::uint32_t layerMask = kAllLayers);

  static std::size_t ColliderCount();

 private:
  friend class Collider3D;
  static void Add(Collider3D& collider);
  static void Remove(Collider3D& collider);
};

}  // namespace engine
