/*
 * Ends the bullet at its first enemy contact and hands it back to the pool, taking damage from the
 * shared settings.
 */
#include "combat/CompanionBullet.hpp"

#include "combat/CompanionSettings.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/types/PoolType.hpp"

void CompanionBullet::DestroyBullet() {
  // Keeps a repeated call on an inactive bullet from returning the same object to the pool twice.
  if (!isActive) return;
  BulletBase::DestroyBullet();
  ActionManager::ReturnItemToPool.Invoke(&gameObject(), PoolType::CompanionBullet);
}

void CompanionBullet::OnEnemyInteract() {
  if (isActive) DestroyBullet();
}

float CompanionBullet::GetBulletDamage() {
  return companionSettings ? companionSettings->GetDamage() : 0.0f;
}
