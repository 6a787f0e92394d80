#pragma once

#include <memory>

#include "combat/BulletBase.hpp"

class CompanionSettings;

// The companion's bullet (pool CompanionBullet): stops at the first enemy it touches and deals
// exactly the companion curve's damage at the stored companion level, with no critical roll and
// no permanent damage bonus. With no settings it deals nothing.
class CompanionBullet final : public BulletBase {
 public:
  std::shared_ptr<CompanionSettings> companionSettings;

  void DestroyBullet() override;
  void OnEnemyInteract() override;
  float GetBulletDamage() override;
};
