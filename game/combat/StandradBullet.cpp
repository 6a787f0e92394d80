/*
 * Ends the bullet on enemy contact and hands its object back through the hub.
 */
#include "combat/StandradBullet.hpp"

#include "core/hub/ActionManager.hpp"
#include "core/types/PoolType.hpp"

void StandradBullet::DestroyBullet() {
  // Read before the base call, so only a bullet active on entry is returned.
  const bool wasActive = isActive;
  BulletBase::DestroyBullet();
  if (wasActive) ActionManager::ReturnItemToPool.Invoke(&gameObject(), PoolType::StandardBullet);
}

void StandradBullet::OnEnemyInteract() {
  DestroyBullet();
}

float StandradBullet::GetBulletDamage() {
  return StandardDamage();
}
