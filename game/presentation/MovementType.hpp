#pragma once

#include <cstdint>

// The endless decorative motions a TweenController can play. Values are scene data.
enum class MovementType : std::int32_t {
  BasicMovement = 0,  // slide back and forth along a direction
  Circular = 1,       // spin on without reversing
  Oscillation = 2,    // pendulum swing between +max and -max
  Slice = 3,          // one-sided swing between the start angle and +max
  Scale = 4,          // pulse between the start scale and a target scale
};
