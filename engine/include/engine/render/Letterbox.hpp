#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Fits the logical screen (the portrait canvas the game is laid out for, e.g. 1080x1920) into an
// output of any size: uniformly scaled to fit, centred, with bars on the two sides that do not
// fill. A value type, recomputed whenever the output size changes (window resize, hi-DPI).
//
// Two coordinate spaces:
//   logical  screen pixels of the canvas, origin bottom-left, y up (the touch convention used
//            by Camera and input)
//   output   real pixels of the window's drawable or the offscreen surface, origin top-left,
//            y down (SDL's convention)
struct Letterbox {
  glm::vec2 logicalSize{1080.0f, 1920.0f};
  glm::vec2 outputSize{1080.0f, 1920.0f};
  float scale = 1.0f;      // output pixels per logical pixel
  glm::vec2 offset{0.0f};  // output position of the content's top-left corner

  // The fit of `logical` into `output`. Degenerate sizes (zero or negative) give scale 1 and no
  // offset, so callers never divide by zero.
  static Letterbox Fit(glm::vec2 logical, glm::vec2 output);

  glm::vec2 LogicalToOutput(glm::vec2 logical) const;
  glm::vec2 OutputToLogical(glm::vec2 output) const;
  // True when an output point falls on the content rather than on a bar.
  bool ContainsOutput(glm::vec2 output) const;
  // Output-pixel rectangle of the content (top-left corner and size).
  glm::vec2 ContentSize() const { return logicalSize * scale; }

  bool operator==(const Letterbox&) const = default;
};

}  // namespace engine
