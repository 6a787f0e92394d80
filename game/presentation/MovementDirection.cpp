/*
 * Maps each direction to its unit axis vector through a switch.
 */
#include "presentation/MovementDirection.hpp"

glm::vec3 DirectionVector(MovementDirection direction) {
  switch (direction) {
    case MovementDirection::Up:
      return {0.0f, 1.0f, 0.0f};
    case MovementDirection::Down:
      return {0.0f, -1.0f, 0.0f};
    case MovementDirection::Right:
      return {1.0f, 0.0f, 0.0f};
    case MovementDirection::Left:
      return {-1.0f, 0.0f, 0.0f};
    case MovementDirection::Forth:
      return {0.0f, 0.0f, 1.0f};
    case MovementDirection::Back:
      return {0.0f, 0.0f, -1.0f};
  }
  // Reached only by a number cast to the enumeration without a matching enumerator, such as 0.
  return glm::vec3(0.0f);
}
