#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/physics/Collider3D.hpp"

namespace engine {

// A plane through the object's position whose normal is the object's up (+y) or forward (+z)
// axis. Unbounded by default; with a size it is a rectangle centred on the object, spanning
// the object's local x and z axes (normal up) or x and y axes (normal forward), in local units
// (the Transform's scale applies). Hit from either side.
class PlaneCollider3D final : public Collider3D {
 public:
  enum class NormalAxis : std::uint8_t { Up, Forward };

  PlaneCollider3D() = default;
  explicit PlaneCollider3D(NormalAxis axis) : axis_(axis) {}

  NormalAxis Axis() const { return axis_; }
  void SetAxis(NormalAxis axis) { axis_ = axis; }
  bool IsInfinite() const { return !size_.has_value(); }
  glm::vec2 Size() const { return size_.value_or(glm::vec2(0.0f)); }
  void SetSize(glm::vec2 size) { size_ = size; }
  void SetInfinite() { size_.reset(); }

  std::optional<RaycastHit3D> Intersect(const Ray& ray) const override;

 private:
  NormalAxis axis_ = NormalAxis::Up;
  std::optional<glm::vec2> size_;
};

}  // namespace engine
