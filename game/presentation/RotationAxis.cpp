/*
 * Maps each axis to a unit vector, falling back to zero for other values.
 */
#include "presentation/RotationAxis.hpp"

glm::vec3 AxisVector(RotationAxis axis) {
  switch (axis) {
    case RotationAxis::X:
      return {1.0f, 0.0f, 0.0f};
    case RotationAxis::Y:
      return {0.0f, 1.0f, 0.0f};
    case RotationAxis::Z:
      return {0.0f, 0.0f, 1.0f};
  }
  return glm::vec3(0.0f);
}
