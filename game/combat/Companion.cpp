/*
 * Runs a patrol and a firing loop side by side, both begun in Start. The patrol is a chain of
 * tweens in which StartMovement and MoveLeft each launch the other on completion, with dir telling
 * FixedUpdate which way to roll the wheel. FireLoop is a routine that alternates a wait with
 * FireBullet.
 */
#include "combat/Companion.hpp"

#include <glm/vec3.hpp>

#include "combat/BulletBase.hpp"
#include "combat/CompanionSettings.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/types/PoolType.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Time.hpp"

void Companion::Activate() {
  gameObject().SetActive(true);
}

void Companion::Start() {
  StartMovement();
  fireCr_ = StartRoutine(FireLoop());
}

void Companion::OnDestroy() {
  moveTween_.Kill();
}

void Companion::StartMovement() {
  dir = 1;
  // Called from outside while a leg is running, this would otherwise leave two tweens competing
  // for the same x.
  moveTween_.Kill();
  // The callback holds a handle instead of a raw pointer, so a completion arriving after the
  // component is gone does nothing.
  const engine::Handle<Companion> self(this);
  // The first leg starts from wherever the object stands: from x 0 to 6 it runs at 3 units per
  // second, while later full legs of 12 units run at 6.
  moveTween_ = engine::Tweens::MoveX(transform(), movementLimits.y, kLegSeconds)
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([self] {
                     if (Companion* alive = self.Get()) alive->MoveLeft();
                   });
}

void Companion::MoveLeft() {
  dir = -1;
  const engine::Handle<Companion> self(this);
  moveTween_ = engine::Tweens::MoveX(transform(), movementLimits.x, kLegSeconds)
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([self] {
                     if (Companion* alive = self.Get()) alive->StartMovement();
                   });
}

void Companion::FixedUpdate() {
  engine::GameObject* wheel = companionWheel.Get();
  if (wheel == nullptr) return;
  // Rolling right turns the wheel clockwise, which is a negative angle about the screen axis.
  wheel->transform().Rotate(
      {0.0f, 0.0f,
       -kWheelDegreesPerSecond * static_cast<float>(dir) * engine::Time::FixedDeltaTime()});
}

engine::Routine Companion::FireLoop() {
  while (true) {
    // Without settings the cannon fires once per second.
    const float cooldown = companionSettings ? companionSettings->GetFireCooldown() : 1.0f;
    co_await engine::WaitForSeconds(cooldown);
    FireBullet();
  }
}

void Companion::FireBullet() {
  // The animation trigger comes before the pool request, so it plays even when no bullet is
  // obtained.
  if (engine::Animator* animator = canonAnimator.Get()) animator->SetTrigger(kFireTrigger);
  const engine::GameObject* muzzle = firePoint.Get();
  const glm::vec3 origin =
      muzzle != nullptr ? muzzle->transform().Position() : transform().Position();
  engine::GameObject* copy =
      ActionManager::GetItemFromPool.Invoke(PoolType::CompanionBullet, origin, nullptr);
  if (copy == nullptr) return;
  BulletBase* bullet = copy->GetComponent<BulletBase>();
  if (bullet == nullptr) return;
  // Reached only with a usable bullet, so failed pool requests are not counted as shots.
  ++shotsFired_;
  const glm::vec3 position = copy->transform().Position();
  copy->transform().LookAt(position + glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  bullet->Shoot();
}
