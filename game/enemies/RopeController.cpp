/*
 * Keeps an edge collider in the shape of a bone chain by sampling the bones in a coroutine that
 * first runs after the rope's parts are set up.
 */
#include "enemies/RopeController.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "enemies/EdgeColliderController.hpp"
#include "enemies/IRopeInit.hpp"

void RopeController::Start() {
  std::vector<IRopeInit*> parts;
  gameObject().GetComponentsInChildren(parts, true);
  // Parts register themselves here, so this must come before the first refresh.
  for (IRopeInit* part : parts) part->OnRopeInit(*this);
  StartRoutine(EdgeRoutine());
}

engine::Routine RopeController::EdgeRoutine() {
  while (true) {
    SetEdgeColliderPoints();
    co_await engine::WaitForSeconds(kEdgeRefreshSeconds);
  }
}

void RopeController::SetEdgeColliderPoints() {
  EdgeColliderController* edge = edgeColliderController.Get();
  if (edge == nullptr) return;
  edgePoints_.clear();
  for (const engine::GameObjectHandle& bone : bones) {
    // A destroyed bone is left out, so its neighbours become adjacent points.
    if (const engine::GameObject* object = bone.Get()) {
      const glm::vec3 p = object->transform().Position();
      edgePoints_.emplace_back(p.x, p.y);
    }
  }
  edge->SetPoints(edgePoints_);
}

void RopeController::SetEdgeColliderController(EdgeColliderController& controller) {
  edgeColliderController = &controller;
}
