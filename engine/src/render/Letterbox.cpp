/*
 * Fits a logical canvas into an output of another shape with one uniform scale and centred bars,
 * and maps points both ways, flipping y between the two spaces.
 */
#include "engine/render/Letterbox.hpp"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(glm::vec2 logical, glm::vec2 output) {
  Letterbox box;
  box.logicalSize = logical;
  box.outputSize = output;
  if (logical.x <= 0.0f || logical.y <= 0.0f || output.x <= 0.0f || output.y <= 0.0f) {
    return box;
  }
  // The smaller ratio keeps the whole canvas visible. A 1600x900 canvas in a 1600x1200 output gets
  // min(1, 1.33) = 1 and an offset of (0, 150).
  box.scale = std::min(output.x / logical.x, output.y / logical.y);
  box.offset = (output - logical * box.scale) * 0.5f;
  return box;
}

glm::vec2 Letterbox::LogicalToOutput(glm::vec2 logical) const {
  return {offset.x + logical.x * scale, offset.y + (logicalSize.y - logical.y) * scale};
}

glm::vec2 Letterbox::OutputToLogical(glm::vec2 output) const {
  return {(output.x - offset.x) / scale, logicalSize.y - (output.y - offset.y) / scale};
}

bool Letterbox::ContainsOutput(glm::vec2 output) const {
  const glm::vec2 size = ContentSize();
  return output.x >= offset.x && output.y >= offset.y && output.x < offset.x + size.x &&
         output.y < offset.y + size.y;
}

}  // namespace engine
