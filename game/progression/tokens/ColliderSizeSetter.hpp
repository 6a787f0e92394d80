#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class CircleCollider2D;
}  // namespace engine

// Jitters the radius of its object's circle collider so that pickups lying on the field do not
// settle into neat stacks: every 4 to 7 seconds of game time (uniform) the radius becomes the
// authored radius times a factor uniform in [0.88, 1.12]. The factor always applies to the
// radius captured on the first frame, never to a previous jittered one.
//
// The routine is owned by the component, so it stops while the object is inactive (a token
// waiting in its pool) and starts again from a fresh wait each time the object is re-activated.
class ColliderSizeSetter final : public engine::Component {
 public:
  static constexpr float kMinWait = 4.0f;
  static constexpr float kMaxWait = 7.0f;
  static constexpr float kMinFactor = 0.88f;
  static constexpr float kMaxFactor = 1.12f;

  engine::Handle<engine::CircleCollider2D> sphereCollider;
  // The authored radius, captured on the first frame.
  float colliderSize = 0.0f;
  engine::RoutineId sizeCr;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine Resize();
  bool captured_ = false;
};
