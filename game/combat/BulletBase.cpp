/*
 * Carries a pooled bullet through its flights: reset when taken, launched by Shoot, perhaps parked
 * high up, and ended by DestroyBullet. Whoever takes a copy aims it before calling Shoot, which
 * turns the current forward axis into velocity. `isActive` says whether the flight is still on,
 * and `parked_` whether the body has been taken out of the simulation.
 */
#include "combat/BulletBase.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "combat/IBullet.hpp"
#include "combat/PerkPowers.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider2D.hpp"

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

}  // namespace

void BulletBase::OnObjectInstantiate() {
  trailRenderer = gameObject().GetComponentInChildren<engine::TrailRenderer>(true);
  body = gameObject().GetComponentInChildren<engine::Rigidbody2D>(true);
  isActive = true;
}

void BulletBase::OnObjectGetFromPool() {
  Unpark();
  if (engine::Rigidbody2D* rigidbody = body.Get()) {
    rigidbody->SetLinearVelocity({0.0f, 0.0f});
    rigidbody->SetAngularVelocity(0.0f);
  }
  // Timers of the last use ended when the copy was deactivated; forget their id.
  destroyRun = {};
  LookAt(transform().Position() + kWorldUp * kAimDistance);
  if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->Clear();
  isActive = true;
}

void BulletBase::OnObjectReturnToPool() {
  if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->Clear();
}

void BulletBase::Shoot() {
  // A bullet can be launched again while parked; its body must be simulated again to move.
  Unpark();
  const glm::vec3 forward = transform().Forward();
  if (engine::Rigidbody2D* rigidbody = body.Get()) {
    rigidbody->SetLinearVelocity(glm::vec2(forward.x, forward.y) * kSpeed);
  }
  AlignVisual();
  // Without this a bullet relaunched after 3 s would still end at 4 s instead of 7 s.
  if (destroyRun) StopRoutine(destroyRun);
  destroyRun = Invoke(kLifeSeconds, [this] {
    // Cleared first, so that DestroyBullet does not try to stop the routine it is being called
    // from.
    destroyRun = {};
    DestroyBullet();
  });
}

void BulletBase::FixedUpdate() {
  if (parked_ || !isActive) return;
  // The Transform, not the body: a copy just taken from its pool is moved there before the body
  // follows at the next step.
  engine::Rigidbody2D* rigidbody = body.Get();
  // A bullet flying level or downward is never parked, as it could still meet something in the
  // field.
  if (rigidbody == nullptr || transform().Position().y <= parkHeight ||
      rigidbody->LinearVelocity().y <= 0.0f) {
    return;
  }
  rigidbody->SetSimulated(false);
  parked_ = true;
}

void BulletBase::Unpark() {
  if (!parked_) return;
  parked_ = false;
  if (engine::Rigidbody2D* rigidbody = body.Get()) rigidbody->SetSimulated(true);
}

void BulletBase::DestroyBullet() {
  // Later calls in the same flight do nothing. `isActive` is false on return, so an override that
  // needs to know whether the bullet was in flight must read it before calling this.
  if (!isActive) return;
  if (destroyRun) StopRoutine(destroyRun);
  destroyRun = {};
  isActive = false;
}

void BulletBase::OnTriggerEnter2D(engine::Collider2D& other) {
  other.gameObject().ForEachComponent<IBullet>(
      [this](IBullet& target) { target.OnBulletInteractEnter(*this); });
}

float BulletBase::StandardDamage() {
  float damage = PerkPowers::Power(UpgradeType::AttackPower);
  // Drawn even when the chance is 0, so each call takes one roll. The comparison is strict: a
  // chance of 0 never beats a roll of 0.
  const float roll = engine::Random::Range(0.0f, kCritRollMax);
  if (PerkPowers::Power(UpgradeType::CritChance) > roll) {
    damage *= PerkPowers::Power(UpgradeType::CritDamage);
  }
  const int level = PerkPowers::PermanentLevel(PermaUpgradeType::Damage);
  // With attack power 10, a critical factor of 2 and level 3: 10 x 2 x 1.39 = 27.8.
  damage *= 1.0f + kPermanentDamageStep * static_cast<float>(level);
  return damage;
}

void BulletBase::LookAt(const glm::vec3& target) {
  transform().LookAt(target, kWorldUp);
}

void BulletBase::AlignVisual() {
  engine::GameObject* drawn = visual.Get();
  if (drawn == nullptr) return;
  const glm::vec3 forward = transform().Forward();
  const float length = std::hypot(forward.x, forward.y);
  // A forward axis along z has no direction in the x-y plane, so the drawn part keeps its last
  // rotation.
  if (length < 1e-6f) return;
  // The angle about z that turns +y onto the flight direction.
  const float angle = std::atan2(-forward.x, forward.y);
  drawn->transform().SetRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
}
