/*
 * Holds the outline points of a 2D collider and passes them to AddPolygon as one polygon; new
 * points are stored first, then Rebuild is called.
 */
#include "engine/physics/PolygonCollider2D.hpp"

#include <cassert>
#include <utility>

namespace engine {

PolygonCollider2D::PolygonCollider2D(std::vector<glm::vec2> points) : points_(std::move(points)) {
  assert(points_.size() <= kMaxPoints && "a polygon collider has at most 8 points");
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
  assert(points.size() <= kMaxPoints && "a polygon collider has at most 8 points");
  points_ = std::move(points);
  Rebuild();
}

void PolygonCollider2D::BuildShapes() {
  AddPolygon(points_);
}

}  // namespace engine
