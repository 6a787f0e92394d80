#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/Camera.hpp"

// Pans the camera by dragging a finger, within bounds, and can shake it.
//
// Every frame, unless the pointer is over the interface, the drag is read from the first touch
// through the orthographic camera of the object registry: its beginning sets the drag origin,
// moving or resting measures diff = (finger - origin) * sensitivity while the origin eases a
// tenth of the way towards the finger each frame, and its end or cancellation zeroes diff. Every
// physics step the camera moves towards (x - diff.x * cameraSpeed, y, z - diff.y * cameraSpeed) by
// the fraction lerpTime * step (clamped to [0, 1]), then X and Z are clamped into their bounds
// (maximum first, then minimum), so a vertical drag moves the camera along Z.
class DynamicCameraMovement final : public engine::Component {
 public:
  glm::vec2 minMaxPositionZ{0.0f};
  glm::vec2 minMaxPositionX{0.0f};
  float lerpTime = 10.0f;
  float sensitivity = 1.0f;
  float cameraSpeed = 3.0f;
  float shakeDuration = 0.3f;
  float shakeStrength = 0.1f;
  int shakeVibrato = 10;

  // Shakes the camera's position unless a shake is running.
  void ShakeTheCamera();

  const glm::vec3& diff() const { return diff_; }

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  glm::vec3 ToWorld(glm::vec2 screen) const;

  engine::Handle<engine::Camera> ortho_;
  glm::vec3 diff_{0.0f};
  glm::vec3 firstPos_{0.0f};
  glm::vec3 mousePos_{0.0f};
  engine::TweenHandle shake_;
};
