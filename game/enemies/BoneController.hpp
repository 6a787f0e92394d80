#pragma once

#include "enemies/IRopeInit.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Rigidbody2D;
}  // namespace engine

// One bone of the rope: its 2D body grows heavier with every enemy in the rope's range, gravity
// scale 0.2 x count + 0.5 (author the body at 0.5, the empty rope's value). Hooked to the rope's
// OnEnemiesInRangeChange at rope set-up.
class BoneController : public engine::Component, public IRopeInit {
 public:
  static constexpr float kGravityPerEnemy = 0.2f;
  static constexpr float kEmptyGravity = 0.5f;

  engine::Handle<engine::Rigidbody2D> body;

  static float GravityFor(int count) {
    return kGravityPerEnemy * static_cast<float>(count) + kEmptyGravity;
  }

  void OnRopeInit(RopeController& ropeController) override;
  void SetGravity(int count);
};
