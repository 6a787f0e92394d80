#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: the corner with the smallest coordinates and a size. Interface
// rectangles are in screen pixels (origin bottom-left, y up) or in an element's local units; a
// value type with no notion of which. A negative size is allowed in arithmetic (a sizeDelta can
// shrink a stretched element past zero) and such a rectangle contains no point.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect FromMinMax(glm::vec2 min, glm::vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }

  // Edges included, so two elements that share an edge both contain a point on it.
  bool Contains(glm::vec2 p) const;
  bool Overlaps(const Rect& other) const;
  // The point at normalised coordinates (0, 0) = Min(), (1, 1) = Max().
  glm::vec2 PointAt(glm::vec2 normalized) const;

  bool operator==(const Rect&) const = default;
};

}  // namespace engine
