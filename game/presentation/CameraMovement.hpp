#pragma once

#include <glm/vec3.hpp>

#include "core/flow/Singleton.hpp"
#include "engine/core/GameObject.hpp"

// Follows a target smoothly: every physics step while the target exists, the camera's object
// moves the fraction lerpTime (clamped to [0, 1]) of the way to the target's position plus
// offset, keeping its own X unless followOnX.
class CameraMovement final : public Singleton<CameraMovement> {
 public:
  engine::GameObjectHandle target;
  glm::vec3 offset{0.0f};
  float lerpTime = 0.1f;
  bool followOnX = false;

 protected:
  void FixedUpdate() override;
};
