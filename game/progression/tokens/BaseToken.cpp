/*
 * Resets pooled pickups between uses and filters their contacts: a token out of the pool hands
 * each trigger contact to its subclass through InteractWith, and a returned one drops it.
 */
#include "progression/tokens/BaseToken.hpp"

#include "engine/anim/Tweens.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

void BaseToken::Awake() {
  body = gameObject().GetComponentInChildren<engine::Rigidbody2D>(true);
  // Remembered because a subclass may change it during use, as CoinToken does for its flight;
  // OnObjectGetFromPool writes it back.
  if (engine::Rigidbody2D* rb = body.Get()) authoredGravityScale_ = rb->GravityScale();
}

void BaseToken::OnObjectGetFromPool() {
  isActive = true;
  engine::Tweens::KillTarget(gameObject());
  if (engine::Rigidbody2D* rb = body.Get()) {
    rb->SetGravityScale(authoredGravityScale_);
    rb->SetLinearVelocity({0.0f, 0.0f});
    rb->SetAngularVelocity(0.0f);
  }
}

void BaseToken::OnObjectReturnToPool() {
  isActive = false;
  engine::Tweens::KillTarget(gameObject());
}

void BaseToken::JumpToGround() {
  if (engine::Rigidbody2D* rb = body.Get()) {
    rb->AddImpulse({engine::Random::Range(-kJumpImpulse, kJumpImpulse), 0.0f});
  }
}

void BaseToken::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!isActive) return;
  InteractWith(other.gameObject());
}
