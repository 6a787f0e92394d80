/*
 * Converts the first touch into world-space motion and shares it between two loops through diff.
 * Update refreshes mousePos and diff by way of MobileInputControl and then moves the cannon;
 * FixedUpdate reads the same diff to turn the wheels. OnCanonInit supplies the camera, speed
 * divisor and movement variant both depend on.
 */
#include "combat/CanonMovementController.hpp"

#include <algorithm>

#include "combat/CanonController.hpp"
#include "core/flow/ObjectManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/UISystem.hpp"
#include "sdk/RemoteManager.hpp"

void CanonMovementController::OnCanonInit(CanonController& canon) {
  canon.canonMovementController = this;
  thisCanon = &canon;
  if (ObjectManager* objects = ObjectManager::Instance()) ortho = objects->OrthoCamera;
  if (!ortho) {
    ortho = engine::Camera::Main();
    engine::Console::Error("CanonMovementController: no orthographic camera; using the main one");
  }
  ui_ = engine::Engine::Instance().GetSystem<engine::UISystem>();
  const RemoteManager& remote = RemoteManager::Instance();
  isMovementv2 = remote.IsMovementV2();
  speed = isMovementv2 ? remote.CannonSpeedV2() : remote.CannonSpeed();
}

void CanonMovementController::Update() {
  // Last frame's finger position becomes the reference before the touch is read, so MouseHold
  // yields motion per frame rather than since touch-down. A finger going from x 1.0 to 1.5 to 1.7
  // gives diff.x 0.5, then 0.2.
  firstPos = mousePos;
  MobileInputControl();

  if (engine::Input::GetMouseButton(0)) {
    if (PointerOverInterface()) return;
    glm::vec3 position = transform().Position();
    // With speed 200 the divisor is 2, so a diff.x of 0.5 moves the cannon 0.25 units.
    position.x = std::clamp(position.x + diff.x / (speed / 100.0f), xBorder.x, xBorder.y);
    transform().SetPosition(position);
  }

  // Runs after the drag step, so in the press frame the x under the finger replaces the dragged
  // one.
  if (isMovementv2 && engine::Input::GetMouseButtonDown(0)) {
    glm::vec3 position = transform().Position();
    position.x = ActionManager::GetXRayPos.Invoke();
    transform().SetPosition(position);
  }
}

void CanonMovementController::FixedUpdate() {
  // A diff.x of 0.1 with a 0.02 s step and wheelSpeed 1 gives 0.1 x 0.02 x 1750 = 3.5 degrees.
  const float degrees = diff.x * engine::Time::FixedDeltaTime() * kWheelDegreesPerUnit * wheelSpeed;
  if (degrees == 0.0f) return;
  for (const engine::GameObjectHandle& tire : tires) {
    if (engine::GameObject* wheel = tire.Get()) wheel->transform().Rotate({0.0f, 0.0f, degrees});
  }
}

void CanonMovementController::MobileInputControl() {
  if (engine::Input::TouchCount() <= 0) return;
  touch = engine::Input::GetTouch(0);
  const glm::vec3 screen{touch.position.x, touch.position.y, 0.0f};
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      MouseDown(screen);
      break;
    case engine::TouchPhase::Moved:
    // A resting finger must be handled too: its unchanged position brings diff back to zero, where
    // skipping it would leave the last motion in force.
    case engine::TouchPhase::Stationary:
      MouseHold(screen);
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      MouseUp();
      break;
  }
}

void CanonMovementController::MouseDown(const glm::vec3& screenPosition) {
  mousePos = ToWorld(screenPosition);
  firstPos = mousePos;
}

void CanonMovementController::MouseHold(const glm::vec3& screenPosition) {
  mousePos = ToWorld(screenPosition);
  diff = mousePos - firstPos;
}

void CanonMovementController::MouseUp() {
  // With no touch left nothing else rewrites diff, so without this reset the wheels would keep
  // turning.
  diff = glm::vec3(0.0f);
}

bool CanonMovementController::PointerOverInterface() const {
  return ui_ != nullptr && ui_->IsPointerOverUI();
}

glm::vec3 CanonMovementController::ToWorld(const glm::vec3& screenPosition) const {
  const engine::Camera* camera = ortho.Get();
  return camera != nullptr ? camera->ScreenToWorldPoint(screenPosition) : screenPosition;
}
