#pragma once

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Transform.hpp"

namespace engine {

// A position and a rotation about z (radians) in the plane: how the 2D physics sees a
// Transform. Private to the physics sources.
struct Pose2D {
  glm::vec2 position{0.0f};
  float angle = 0.0f;

  // The rotation about z of a 3D rotation: the direction its x axis takes in the plane (its y
  // axis when x points along z).
  static float ZAngle(const glm::quat& q) {
    const glm::vec3 right = q * glm::vec3(1.0f, 0.0f, 0.0f);
    if (right.x * right.x + right.y * right.y > 1e-8f) return std::atan2(right.y, right.x);
    const glm::vec3 up = q * glm::vec3(0.0f, 1.0f, 0.0f);
    return std::atan2(-up.x, up.y);
  }

  static Pose2D Of(const Transform& t) {
    const glm::vec3 p = t.Position();
    return {{p.x, p.y}, ZAngle(t.Rotation())};
  }

  glm::vec2 Apply(glm::vec2 local) const {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return position + glm::vec2(c * local.x - s * local.y, s * local.x + c * local.y);
  }

  // This pose seen from `base`'s frame.
  Pose2D RelativeTo(const Pose2D& base) const {
    const glm::vec2 d = position - base.position;
    const float c = std::cos(base.angle);
    const float s = std::sin(base.angle);
    return {{c * d.x + s * d.y, -s * d.x + c * d.y}, WrapAngle(angle - base.angle)};
  }

  // Into (-pi, pi].
  static float WrapAngle(float a) {
    constexpr float kPi = 3.14159265358979f;
    a = std::remainder(a, 2.0f * kPi);
    return a <= -kPi ? a + 2.0f * kPi : a;
  }
};

}  // namespace engine
