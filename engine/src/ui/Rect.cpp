/*
 * Tests points and overlaps for axis-aligned rectangles; edges count as inside, so touching
 * rectangles overlap, while one with a negative width or height contains and overlaps nothing.
 */
#include "engine/ui/Rect.hpp"

namespace engine {

bool Rect::Contains(glm::vec2 p) const {
  return width >= 0.0f && height >= 0.0f && p.x >= x && p.x <= x + width && p.y >= y &&
         p.y <= y + height;
}

bool Rect::Overlaps(const Rect& other) const {
  return width >= 0.0f && height >= 0.0f && other.width >= 0.0f && other.height >= 0.0f &&
         x <= other.XMax() && other.x <= XMax() && y <= other.YMax() && other.y <= YMax();
}

glm::vec2 Rect::PointAt(glm::vec2 normalized) const {
  return {x + width * normalized.x, y + height * normalized.y};
}

}  // namespace engine
