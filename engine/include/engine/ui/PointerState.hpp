#pragma once

#include <glm/vec2.hpp>

namespace engine {

// One frame's sample of the primary pointer (the first finger, or the left mouse button), in
// screen pixels with the origin at the bottom-left and y up. `down` and `up` hold only in the
// frame the press begins or ends; both may hold in one frame for a very short tap.
struct PointerState {
  glm::vec2 position{0.0f};
  bool down = false;
  bool held = false;
  bool up = false;
};

}  // namespace engine
