#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Collider2D.hpp"

namespace engine {

// A convex polygon of 3 to 8 points (collider-local, any winding; the convex hull is used).
// More than 8 points is a programming error; degenerate lists give no fixture and one log line.
class PolygonCollider2D final : public Collider2D {
 public:
  static constexpr std::size_t kMaxPoints = 8;

  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<glm::vec2> points);

  const std::vector<glm::vec2>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec2> points);

 protected:
  void BuildShapes() override;

 private:
  std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
