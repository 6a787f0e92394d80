/*
 * Counts down enemy touches from a budget refilled at each exit from the pool, and returns the
 * bullet when it is spent.
 */
#include "combat/PierceBullet.hpp"

#include "combat/PerkPowers.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/types/PoolType.hpp"

void PierceBullet::OnObjectGetFromPool() {
  BulletBase::OnObjectGetFromPool();
  pierceCount = PerkPowers::IntPower(UpgradeType::Piercing);
}

void PierceBullet::DestroyBullet() {
  // Read before the base call, which may change isActive, so the pool return depends on the state
  // at entry.
  const bool wasActive = isActive;
  BulletBase::DestroyBullet();
  if (wasActive) ActionManager::ReturnItemToPool.Invoke(&gameObject(), PoolType::PierceBullet);
}

void PierceBullet::OnEnemyInteract() {
  if (!isActive) return;
  --pierceCount;
  // A count of 3 goes to 2, 1 and 0, ending the bullet at the third touch.
  if (pierceCount <= 0) DestroyBullet();
}

float PierceBullet::GetBulletDamage() {
  return StandardDamage();
}
