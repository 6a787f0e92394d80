#include "engine/render/ShapeRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/DrawList.hpp"

namespace engine {
namespace {

// Closed outline of an ellipse or rounded rectangle, for outlines drawn as closed polylines.
std::vector<glm::vec2> EllipsePoints(glm::vec2 radii, int segments) {
  std::vector<glm::vec2> points;
  const int n = std::max(segments, 8);
  for (int i = 0; i < n; ++i) {
    const float a =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    points.push_back(radii * glm::vec2(std::cos(a), std::sin(a)));
  }
  return points;
}

std::vector<glm::vec2> RoundedPoints(glm::vec2 half, float radius, int perCorner) {
  std::vector<glm::vec2> points;
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const glm::vec2 centres[4] = {{half.x - r, -half.y + r},
                                {half.x - r, half.y - r},
                                {-half.x + r, half.y - r},
                                {-half.x + r, -half.y + r}};
  constexpr float kQuarter = std::numbers::pi_v<float> * 0.5f;
  const int n = std::max(perCorner, 2);
  for (int corner = 0; corner < 4; ++corner) {
    for (int k = 0; k <= n; ++k) {
      const float a = -kQuarter + kQuarter * (static_cast<float>(corner) +
                                              static_cast<float>(k) / static_cast<float>(n));
      points.push_back(centres[corner] + r * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
  return points;
}

}  // namespace

void ShapeRenderer::Draw(DrawList& list, const RenderView&) {
  list.PushTransform(LocalToWorld2D());
  const Fill fill = Shade(fill_);
  const glm::vec2 half = size_ * 0.5f;
  switch (kind_) {
    case Kind::Rectangle:
      list.AddRect(-half, half, fill);
      break;
    case Kind::RoundedRectangle:
      list.AddRoundedRect(-half, half, cornerRadius_, fill, segments_);
      break;
    case Kind::Circle:
      list.AddEllipse({0.0f, 0.0f}, half, fill, segments_);
      break;
    case Kind::Polygon:
      list.AddConvexPolygon(points_, fill);
      break;
  }
  if (outlineWidth_ > 0.0f) {
    const Fill outline = Fill::Solid(Shade(outlineColor_));
    switch (kind_) {
      case Kind::Rectangle:
        list.AddRectOutline(-half, half, outlineWidth_, outline);
        break;
      case Kind::RoundedRectangle:
        list.AddPolyline(RoundedPoints(half, cornerRadius_, segments_ > 0 ? segments_ : 6),
                         outlineWidth_, outline, true);
        break;
      case Kind::Circle:
        list.AddPolyline(EllipsePoints(half, segments_ > 0 ? segments_ : 48), outlineWidth_,
                         outline, true);
        break;
      case Kind::Polygon:
        list.AddPolyline(points_, outlineWidth_, outline, true);
        break;
    }
  }
  list.PopTransform();
}

}  // namespace engine
