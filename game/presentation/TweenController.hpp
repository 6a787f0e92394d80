#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Easing.hpp"
#include "engine/core/Component.hpp"
#include "presentation/MovementDirection.hpp"
#include "presentation/MovementType.hpp"
#include "presentation/RotationAxis.hpp"

// Gives a decorative object an endless motion chosen in the scene (see MovementType), started on
// its first frame. Needs no code beyond setting the fields before that frame.
//
// Every tween belongs to this component (it is the tweens' target), so KillTweens and the
// component's destruction end them. The motions start after `delay` and repeat without end; they
// advance in the physics step on real time, so they keep moving while the game is paused, except
// the first leg of Oscillation, which advances in the frame update on game time. Rotations take
// the shortest way to their target angle; Circular turns relative to where it is.
class TweenController final : public engine::Component {
 public:
  MovementType type = MovementType::Circular;
  engine::Ease ease = engine::Ease::Linear;
  float tweenTime = 1.0f;  // seconds per leg
  bool randomDelay = false;
  float delay = 0.0f;
  glm::vec2 randomDelayLimits{0.0f, 0.0f};  // lowest and highest random delay
  float rotationSpeed = 30.0f;              // degrees per leg, Circular
  glm::vec3 scale{1.0f, 1.0f, 1.0f};        // target scale, Scale
  RotationAxis rotationAxis = RotationAxis::Y;
  MovementDirection movementDirection = MovementDirection::Right;
  float movementRange = 0.0f;  // half the travel, BasicMovement
  bool symmetrical = false;    // centre the travel on the start position
  float maxDegree = 45.0f;     // swing amplitude, Oscillation and Slice

  // Starts the configured motion (drawing the delay first when `randomDelay`).
  void SetMovement();
  // A fixed delay for a motion started afterwards; switches the random delay off.
  void SetDelayTime(float delayTime);
  // Stops every tween of this component where it is.
  void KillTweens();

 protected:
  void Start() override;

 private:
  void StartSecondOscillationLeg();
};
