/*
 * Describes how a shape is coloured and computes that colour at a point. The factories set the
 * fields that At reads; a radial fill keeps its centre in start.
 */
#include "engine/render/Fill.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

Fill Fill::Solid(const Color& color) {
  Fill fill;
  fill.from = color;
  fill.to = color;
  return fill;
}

Fill Fill::Linear(const Color& from, const Color& to, glm::vec2 startPoint, glm::vec2 endPoint) {
  Fill fill;
  fill.kind = Kind::Linear;
  fill.from = from;
  fill.to = to;
  fill.start = startPoint;
  fill.end = endPoint;
  return fill;
}

Fill Fill::Radial(const Color& inner, const Color& outer, glm::vec2 centre, float radius) {
  Fill fill;
  fill.kind = Kind::Radial;
  fill.from = inner;
  fill.to = outer;
  fill.start = centre;
  fill.radius = radius;
  return fill;
}

Color Fill::At(glm::vec2 point) const {
  switch (kind) {
    case Kind::Solid:
      return from;
    case Kind::Linear: {
      const glm::vec2 axis = end - start;
      const float lengthSquared = glm::dot(axis, axis);
      if (lengthSquared <= 0.0f) return from;
      // Projects the point onto the axis: from (0, 0) to (10, 0), the point (2.5, 7) gives 25 /
      // 100 = 0.25. Lerp clamps, so the end colours continue past both ends.
      return Color::Lerp(from, to, glm::dot(point - start, axis) / lengthSquared);
    }
    case Kind::Radial:
      // Without a radius, each point counts as outside and takes the outer colour.
      if (radius <= 0.0f) return to;
      return Color::Lerp(from, to, glm::length(point - start) / radius);
  }
  return from;
}

Fill Fill::Tinted(const Color& tint) const {
  Fill fill = *this;
  fill.from = from * tint;
  fill.to = to * tint;
  return fill;
}

}  // namespace engine
