#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
}  // namespace engine

class CompanionSettings;

// The support cannon: once activated it patrols in world x between movementLimits (x left,
// y right) in legs of 2 s each whatever their length, turning its wheel by the direction of
// travel on every physics step, and fires one companion bullet straight up every
// GetFireCooldown() seconds of game time (re-read before every wait; the first shot one cooldown
// after it starts), until the scene goes. Its object is authored inactive: only Activate brings
// it into play. Scene component.
class Companion final : public engine::Component {
 public:
  static constexpr float kLegSeconds = 2.0f;
  static constexpr float kWheelDegreesPerSecond = 400.0f;
  static constexpr const char* kFireTrigger = "Fire";

  engine::GameObjectHandle firePoint;
  glm::vec2 movementLimits{-6.0f, 6.0f};
  engine::Handle<engine::Animator> canonAnimator;
  engine::GameObjectHandle companionWheel;
  std::shared_ptr<CompanionSettings> companionSettings;
  int dir = 1;

  void Activate();
  void StartMovement();
  void FireBullet();

  // Shots fired since activation.
  int ShotsFired() const { return shotsFired_; }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine FireLoop();
  void MoveLeft();

  engine::RoutineId fireCr_;
  engine::TweenHandle moveTween_;
  int shotsFired_ = 0;
};
