#pragma once

#include "combat/BulletBase.hpp"

// The piercing bullet (pool PierceBullet): passes through enemies, each touch using up one of its
// pierceCount (the Piercing power, truncated, read when it leaves the pool); it ends at the touch
// that brings the count to 0 or less, so a count of p damages p enemies (one when p <= 0). It goes
// back to its pool at the end of its life.
class PierceBullet final : public BulletBase {
 public:
  int pierceCount = 0;

  void OnObjectGetFromPool() override;
  void DestroyBullet() override;
  void OnEnemyInteract() override;
  float GetBulletDamage() override;
};
