#pragma once

#include <limits>

#include <glm/vec3.hpp>

#include "core/pools/IPooledObject.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace engine {
class Collider2D;
}  // namespace engine

// Base of the cannon's pooled bullets: a 2D trigger on a rigid body without gravity that flies
// along its forward axis at 60 units per second and ends 4 seconds after its latest launch unless
// its kind ends it sooner.
//
// The component sits on the root of the pooled copy (the pool talks to the root). Its trail and
// body are looked up once, when the pool creates the copy. A copy taken from the pool is reset:
// stopped, looking straight up the field, trail cleared, in flight, its kind's count re-read
// from the current power.
//
// A trigger contact with an object carrying IBullet (an enemy) calls OnBulletInteractEnter on each
// such component; the enemy first calls OnEnemyInteract (the kind decides whether the bullet
// goes on) and then takes GetBulletDamage, computed at that moment from the current powers and
// the permanent damage level (what its file holds at every hit):
//   AttackPower x (CritDamage when critical, else 1) x (1 + 0.13 x permanent Damage level),
// critical when the CritChance power is greater than a uniform draw in [0, 100].
//
// DestroyBullet ends the flight once: the base part cancels the life timer and clears isActive;
// each kind then does its own ending only if the bullet was in flight.
//
// Parking: a bullet that has flown above parkHeight (authored: above the top of everything the
// field holds) while heading up can touch nothing for the rest of its life, since only an enemy or
// a wall turns it. Its body then leaves the physics world (it stays where it is) until the copy is
// launched again; its life timer runs on and ends it as usual. A full volley spends most of its
// four seconds up there, where it would otherwise be moved and swept at every physics step.
//
// The bullet's forward axis (+z) is turned into the field's plane by LookAt, which leaves its
// local x-y plane edge-on to the camera; `visual`, a child holding what is drawn, is therefore
// turned at every launch so that its up axis points along the flight in the camera's plane.
class BulletBase : public engine::Component, public IPooledObject {
 public:
  static constexpr float kSpeed = 60.0f;
  static constexpr float kLifeSeconds = 4.0f;
  static constexpr float kAimDistance = 100.0f;
  static constexpr float kPermanentDamageStep = 0.13f;
  static constexpr float kCritRollMax = 100.0f;

  engine::Handle<engine::TrailRenderer> trailRenderer;
  // The pending end-of-life timer, or none.
  engine::RoutineId destroyRun;
  bool isActive = false;
  engine::Handle<engine::Rigidbody2D> body;
  // The drawn part of the bullet. Authored.
  engine::GameObjectHandle visual;
  // Height above which a bullet heading up is parked (see above). Authored; never by default.
  float parkHeight = std::numeric_limits<float>::infinity();
  bool IsParked() const { return parked_; }

  void OnObjectInstantiate() override;
  void OnObjectReturnToPool() override;
  virtual void DestroyBullet();
  virtual void OnEnemyInteract() {}
  virtual float GetBulletDamage() = 0;
  void OnObjectGetFromPool() override;

  // Launches along the forward axis and (re)starts the life timer.
  void Shoot();

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // The standard formula, shared by the cannon's three kinds.
  static float StandardDamage();

 protected:
  // Turns the bullet to look at `target` (world up as the reference up).
  void LookAt(const glm::vec3& target);
  void FixedUpdate() override;

 private:
  void AlignVisual();
  void Unpark();

  bool parked_ = false;
};
