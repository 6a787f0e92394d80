/*
 * Answers the hub's request for the world x under the pointer by casting a camera ray into the 3D
 * scene at the moment of the call.
 */
#include "combat/RayCastManager.hpp"

#include "core/hub/ActionManager.hpp"
#include "engine/input/Input.hpp"

void RayCastManager::Start() {
  cam = engine::Camera::Main();
  ActionManager::GetXRayPos.Assign(this, &RayCastManager::GetXPos);
}

void RayCastManager::OnDestroy() {
  ActionManager::GetXRayPos.Remove(this, &RayCastManager::GetXPos);
}

float RayCastManager::GetXPos() const {
  const engine::Camera* camera = cam.Get();
  // The camera is held by handle and checked on each query, since it may be gone by then.
  if (camera == nullptr) return 0.0f;
  const glm::vec2 pointer = engine::Input::MousePosition();
  const engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0.0f});
  const auto hit = engine::Physics3D::Raycast(ray, kRayLength, rayLayer);
  return hit ? hit->point.x : 0.0f;
}
