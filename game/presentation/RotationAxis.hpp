#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

// An axis for the rotating motions.
enum class RotationAxis : std::int32_t { X = 0, Y = 1, Z = 2 };

// The unit vector along `axis` (zero for a value outside the enumeration).
glm::vec3 AxisVector(RotationAxis axis);
