#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// A captured transform state, as a plain value: world and local position, local and world
// rotation, local and world ("lossy") scale.
struct HalvTransform {
  glm::vec3 globalPosition{0.0f};
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat globalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};
  glm::vec3 lossyScale{1.0f};

  HalvTransform() = default;
  // A world pose with its local scale; the other fields keep their defaults.
  HalvTransform(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale)
      : globalPosition(position), globalRotation(rotation), localScale(scale) {}
  HalvTransform(const glm::vec3& globalPosition_, const glm::vec3& localPosition_,
                const glm::quat& localRotation_, const glm::quat& globalRotation_,
                const glm::vec3& localScale_, const glm::vec3& lossyScale_)
      : globalPosition(globalPosition_),
        localPosition(localPosition_),
        localRotation(localRotation_),
        globalRotation(globalRotation_),
        localScale(localScale_),
        lossyScale(lossyScale_) {}
};
