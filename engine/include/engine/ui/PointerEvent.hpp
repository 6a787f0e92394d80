#pragma once

#include <glm/vec2.hpp>

namespace engine {

// What an interface element is told about the primary pointer, in screen pixels (origin
// bottom-left, y up).
struct PointerEvent {
  glm::vec2 position{0.0f};       // where the pointer is now
  glm::vec2 pressPosition{0.0f};  // where the current (or just ended) press began
  glm::vec2 delta{0.0f};          // movement since the previous frame
};

}  // namespace engine
