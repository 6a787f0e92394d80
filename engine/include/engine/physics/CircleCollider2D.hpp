#pragma once

#include "engine/physics/Collider2D.hpp"

namespace engine {

// A circle around the collider's offset. The radius may change at run time (SetRadius rebuilds
// the fixture without breaking the contacts it keeps).
class CircleCollider2D final : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}

  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes() override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
