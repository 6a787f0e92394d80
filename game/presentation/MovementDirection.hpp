#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

// A unit direction for a sliding motion; opposite directions are negatives of each other.
enum class MovementDirection : std::int32_t {
  Up = 1,
  Down = -1,
  Right = 2,
  Left = -2,
  Forth = 3,
  Back = -3,
};

// (0, 1, 0) for Up, (1, 0, 0) for Right, (0, 0, 1) for Forth and their negatives; zero for a
// value outside the enumeration.
glm::vec3 DirectionVector(MovementDirection direction);
