/*
 * Supplies a centred rectangle as collision shape, wound counter-clockwise with y up, and rebuilds
 * only when the size changes.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include <vector>

namespace engine {

void BoxCollider2D::SetSize(glm::vec2 size) {
  if (size == size_) return;
  size_ = size;
  Rebuild();
}

void BoxCollider2D::BuildShapes() {
  const glm::vec2 h = size_ * 0.5f;
  AddPolygon({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
}

}  // namespace engine
