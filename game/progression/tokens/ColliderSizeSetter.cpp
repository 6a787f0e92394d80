#include "progression/tokens/ColliderSizeSetter.hpp"

#include "engine/core/Random.hpp"
#include "engine/physics/CircleCollider2D.hpp"

void ColliderSizeSetter::Start() {
  sphereCollider = GetComponent<engine::CircleCollider2D>();
  engine::CircleCollider2D* collider = sphereCollider.Get();
  if (collider == nullptr) return;
  colliderSize = collider->Radius();
  captured_ = true;
  sizeCr = StartRoutine(Resize());
}

void ColliderSizeSetter::OnEnable() {
  // Deactivation ended the previous routine (a disabled component keeps it, so stop it here);
  // before the first frame Start begins it.
  if (!captured_) return;
  StopRoutine(sizeCr);
  sizeCr = StartRoutine(Resize());
}

engine::Routine ColliderSizeSetter::Resize() {
  while (true) {
    co_await engine::WaitForSeconds(engine::Random::Range(kMinWait, kMaxWait));
    if (engine::CircleCollider2D* collider = sphereCollider.Get()) {
      collider->SetRadius(colliderSize * engine::Random::Range(kMinFactor, kMaxFactor));
    }
  }
}
