/*
 * Turns a finger drag into a camera pan in two stages: Update reads the touch into diff_, and
 * FixedUpdate moves the camera by it. The shake runs apart from both, as a tween on the same
 * transform.
 */
#include "presentation/DynamicCameraMovement.hpp"

#include <algorithm>

#include <glm/common.hpp>

#include "core/flow/ObjectManager.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UISystem.hpp"

void DynamicCameraMovement::Start() {
  if (ObjectManager* objects = ObjectManager::Instance()) ortho_ = objects->OrthoCamera;
}

glm::vec3 DynamicCameraMovement::ToWorld(glm::vec2 screen) const {
  const engine::Camera* camera = ortho_.Get();
  return camera != nullptr ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f})
                           : glm::vec3(screen, 0.0f);
}

void DynamicCameraMovement::Update() {
  const auto* ui = engine::Engine::Instance().GetSystem<engine::UISystem>();
  if (ui != nullptr && ui->IsPointerOverUI(engine::Input::MousePosition())) return;
  // The origin chases the last finger position, so a resting finger's pull fades: a gap of 10
  // becomes 9, then 8.1, and the pan dies out.
  firstPos_ = glm::mix(firstPos_, mousePos_, 0.1f);
  if (engine::Input::TouchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      mousePos_ = ToWorld(touch.position);
      // Starting both points together makes a new drag begin from zero, not from where the last
      // one ended.
      firstPos_ = mousePos_;
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
      mousePos_ = ToWorld(touch.position);
      diff_ = (mousePos_ - firstPos_) * sensitivity;
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      diff_ = glm::vec3(0.0f);
      break;
  }
}

void DynamicCameraMovement::FixedUpdate() {
  const glm::vec3 current = transform().Position();
  const glm::vec3 wanted{current.x - diff_.x * cameraSpeed, current.y,
                         current.z - diff_.y * cameraSpeed};
  // With lerpTime 10 and a step of 0.02 s, the camera covers a fifth of the distance per step.
  const float t = std::clamp(lerpTime * engine::Time::FixedDeltaTime(), 0.0f, 1.0f);
  glm::vec3 next = glm::mix(current, wanted, t);
  // Unlike std::clamp, this order is defined even when the bounds are reversed: the minimum wins,
  // so (5, 2) gives 5.
  next.x = std::max(std::min(next.x, minMaxPositionX.y), minMaxPositionX.x);
  next.z = std::max(std::min(next.z, minMaxPositionZ.y), minMaxPositionZ.x);
  transform().SetPosition(next);
}

void DynamicCameraMovement::ShakeTheCamera() {
  if (shake_.IsActive()) return;
  shake_ = engine::Tweens::ShakePosition(transform(), shakeDuration, shakeStrength, shakeVibrato,
                                         90.0f, true);
}
