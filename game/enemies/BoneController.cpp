/*
 * Ties a bone's weight to the rope's enemy count; the scale is computed afresh from each count
 * rather than accumulated, so 3 enemies give 0.2 x 3 + 0.5 = 1.1.
 */
#include "enemies/BoneController.hpp"

#include "enemies/RopeController.hpp"
#include "engine/physics/Rigidbody2D.hpp"

void BoneController::OnRopeInit(RopeController& ropeController) {
  body = GetComponent<engine::Rigidbody2D>();
  ropeController.OnEnemiesInRangeChange.Add(this, &BoneController::SetGravity);
}

void BoneController::SetGravity(int count) {
  if (engine::Rigidbody2D* rigidbody = body.Get()) rigidbody->SetGravityScale(GravityFor(count));
}
