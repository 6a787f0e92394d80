/*
 * Gives the base collider one circle centred on its offset, rebuilt when the radius really
 * changes.
 */
#include "engine/physics/CircleCollider2D.hpp"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  Rebuild();
}

void CircleCollider2D::BuildShapes() {
  AddCircle({0.0f, 0.0f}, radius_);
}

}  // namespace engine
