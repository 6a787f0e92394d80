#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "enemies/IRopeInit.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class EdgeCollider2D;
}  // namespace engine

// The rope's collider: a 2D edge collider on this object whose points the rope replaces ten times
// a second with its bones' world positions.
//
// At rope set-up it registers itself with the rope and moves itself to the local position
// (rope.y - 0.1, -rope.x, 0), rope.x and rope.y being the rope's world position. The rope object
// is authored turned a quarter turn clockwise (and this object a quarter turn back), which puts
// this object at world (0, 0.1) unturned: the bones' world points then lie 0.1 under the surface
// enemies rest on, the rope's half thickness.
class EdgeColliderController : public engine::Component, public IRopeInit {
 public:
  static constexpr float kSurfaceLift = 0.1f;

  engine::Handle<engine::EdgeCollider2D> edgeCollider;

  void OnRopeInit(RopeController& ropeController) override;
  void SetPoints(const std::vector<glm::vec2>& pointsPoses);
};
