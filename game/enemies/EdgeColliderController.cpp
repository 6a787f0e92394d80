/*
 * Passes the rope's bone points on to the edge collider on this object, after finding the collider
 * and registering with the rope at set-up.
 */
#include "enemies/EdgeColliderController.hpp"

#include <utility>

#include <glm/vec3.hpp>

#include "enemies/RopeController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/EdgeCollider2D.hpp"

void EdgeColliderController::OnRopeInit(RopeController& ropeController) {
  edgeCollider = GetComponent<engine::EdgeCollider2D>();
  ropeController.SetEdgeColliderController(*this);
  const glm::vec3 rope = ropeController.transform().Position();
  // The axes are swapped because the parent is turned: a rope at world (1, 3) gives local (2.9,
  // -1, 0).
  transform().SetLocalPosition({rope.y - kSurfaceLift, -rope.x, 0.0f});
}

void EdgeColliderController::SetPoints(const std::vector<glm::vec2>& pointsPoses) {
  if (engine::EdgeCollider2D* edge = edgeCollider.Get()) edge->SetPoints(pointsPoses);
}
