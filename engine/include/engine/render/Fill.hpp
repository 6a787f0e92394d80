#pragma once

#include <glm/vec2.hpp>

#include "engine/render/Color.hpp"

namespace engine {

// How a shape is coloured: one colour, or a two-colour gradient. Gradient geometry (the points
// and the radius) is in the same local units as the shape it fills. Colours are evaluated at the
// shape's vertices and interpolated linearly between them, so a gradient is exact for a linear
// ramp and a close approximation for a radial one (shapes are tessellated finely enough).
struct Fill {
  enum class Kind { Solid, Linear, Radial };

  Kind kind = Kind::Solid;
  Color from = Color::kWhite;  // the solid colour, the colour at `start`, or the centre colour
  Color to = Color::kWhite;    // the colour at `end`, or at `radius` from the centre and beyond
  glm::vec2 start{0.0f};       // linear: where `from` is; radial: the centre
  glm::vec2 end{0.0f, 1.0f};   // linear: where `to` is
  float radius = 1.0f;         // radial only

  static Fill Solid(const Color& color);
  // `from` at `startPoint`, `to` at `endPoint`, clamped beyond them along the axis.
  static Fill Linear(const Color& from, const Color& to, glm::vec2 startPoint, glm::vec2 endPoint);
  static Fill Radial(const Color& inner, const Color& outer, glm::vec2 centre, float radius);

  // The fill's colour at a local point.
  Color At(glm::vec2 point) const;
  // This fill with both colours multiplied by `tint` (material colour, alpha fades).
  Fill Tinted(const Color& tint) const;
  bool IsSolid() const { return kind == Kind::Solid; }
  bool operator==(const Fill&) const = default;
};

}  // namespace engine
