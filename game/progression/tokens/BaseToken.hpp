#pragma once

#include "core/pools/IPooledObject.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

// A pickup dropped by a killed enemy: a pooled physics body that hops sideways, falls and is
// collected when the cannon's trigger touches it. Subclasses fix what it is worth when it leaves
// the pool and what collecting it does.
//
// The component sits on the root of the pooled copy, next to (or above) its Rigidbody2D; its
// trigger may be on the root or on a child collider of the same body, since contacts reach the
// body's object too. A copy taken from the pool is reset (active flag, motion, gravity, running
// tweens): nothing of its last use carries over.
//
// isActive holds from the moment the token leaves the pool until it is returned; contacts while
// it is not active are ignored.
class BaseToken : public engine::Component, public IPooledObject {
 public:
  static constexpr int kInitialAmount = 10;
  // Half-width of the sideways hop's impulse range.
  static constexpr float kJumpImpulse = 4.0f;

  // What the token is worth (experience points or coins), fixed when it leaves the pool.
  int amount = kInitialAmount;
  // The first Rigidbody2D of the token's hierarchy, found when the component wakes.
  engine::Handle<engine::Rigidbody2D> body;
  bool isActive = false;

  void OnObjectInstantiate() override {}
  void OnObjectGetFromPool() override;
  void OnObjectReturnToPool() override;
  // The cannon has collected the token.
  virtual void OnCanonInteract() {}
  // A sideways impulse of (x, 0), x uniform in [-4, 4]; called by the enemy right after the drop.
  virtual void JumpToGround();

  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  void Awake() override;
  // Calls the matching contact interface on every component of `other` that has it, while the
  // token stays active (the first call that collects it ends the walk).
  virtual void InteractWith(engine::GameObject& other) = 0;

 private:
  float authoredGravityScale_ = 1.0f;
};
