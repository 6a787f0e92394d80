/*
 * Eases an object towards a target by a fixed fraction per physics step: at 0.1, a gap of 10
 * shrinks to 9, then to 8.1.
 */
#include "presentation/CameraMovement.hpp"

#include <algorithm>

#include <glm/common.hpp>

void CameraMovement::FixedUpdate() {
  engine::GameObject* followed = target.Get();
  if (followed == nullptr) return;
  const glm::vec3 current = transform().Position();
  const glm::vec3 goal = followed->transform().Position();
  const glm::vec3 wanted{followOnX ? goal.x + offset.x : current.x, goal.y + offset.y,
                         goal.z + offset.z};
  transform().SetPosition(glm::mix(current, wanted, std::clamp(lerpTime, 0.0f, 1.0f)));
}
