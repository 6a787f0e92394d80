#pragma once

#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Collider2D.hpp"

namespace engine {

// An open line through a list of points (collider-local), made of one two-sided edge fixture
// per segment; segments shorter than Box2D's tolerance are skipped. The point list may be
// replaced at run time (a rope's current shape, for instance); fewer than two points give no
// fixture. `edgeRadius` thickens every segment.
class EdgeCollider2D final : public Collider2D {
 public:
  EdgeCollider2D() = default;
  explicit EdgeCollider2D(std::vector<glm::vec2> points) : points_(std::move(points)) {}

  const std::vector<glm::vec2>& Points() const { return points_; }
  // Copies the points into the collider's own list (no allocation when it has the room).
  void SetPoints(const std::vector<glm::vec2>& points);
  float EdgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 protected:
  void BuildShapes() override;

 private:
  std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  float edgeRadius_ = 0.0f;
};

}  // namespace engine
