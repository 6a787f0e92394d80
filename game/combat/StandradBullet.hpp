#pragma once

#include "combat/BulletBase.hpp"

// The standard bullet (pool StandardBullet): ends at the first enemy it touches, and goes back to
// its pool at the end of its life.
class StandradBullet final : public BulletBase {
 public:
  void DestroyBullet() override;
  void OnEnemyInteract() override;
  float GetBulletDamage() override;
};
