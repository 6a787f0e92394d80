#include "engine/physics/EdgeCollider2D.hpp"

#include <algorithm>

namespace engine {

void EdgeCollider2D::SetPoints(const std::vector<glm::vec2>& points) {
  points_ = points;
  // A rope re-shaped every few frames keeps its fixtures (and its contacts) when it can.
  if (!ReshapeEdges(points_, edgeRadius_)) Rebuild();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = std::max(radius, 0.0f);
  Rebuild();
}

void EdgeCollider2D::BuildShapes() {
  for (std::size_t i = 1; i < points_.size(); ++i) AddEdge(points_[i - 1], points_[i], edgeRadius_);
}

}  // namespace engine
