#pragma once

#include <glm/vec3.hpp>

#include "combat/BulletBase.hpp"
#include "combat/IWall.hpp"

// The ricochet bullet (pool RicochetBullet): each enemy touch uses up one of its ricochetCount
// (the Ricochet power, truncated, read when it leaves the pool); the touch that brings it to 0 or
// less ends the bullet, any other one turns it towards a random point a little up the field
// (1.5 +- 1 up, +-5 sideways) and launches it again. A side wall reflects it about the wall's
// normal and launches it again without using up the count; a bullet already heading into the
// field (the normal's side) is left on its course. Every launch restarts the 4-second life.
//
// At the end of its life the bullet's object is destroyed, not returned: its pool makes new
// copies on demand once its first ones are used up.
class RicochetBullet final : public BulletBase, public IWall {
 public:
  static constexpr float kReaimUpMin = 0.5f;
  static constexpr float kReaimUpMax = 2.5f;
  static constexpr float kReaimSide = 5.0f;

  int ricochetCount = 0;

  void OnObjectGetFromPool() override;
  void DestroyBullet() override;
  void OnEnemyInteract() override;
  float GetBulletDamage() override;
  void OnWallInteractEnter(Wall& wall) override;

  // Mirrors the forward axis f about the unit normal n (f - 2 (f . n) n) and launches again.
  void Reflect(const glm::vec3& normal);
};
