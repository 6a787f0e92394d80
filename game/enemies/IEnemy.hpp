#pragma once

class EnemyBase;

// Implemented by what an enemy can reach (the base, the rope's trigger); called by the enemy
// when its trigger touches them.
class IEnemy {
 public:
  virtual ~IEnemy() = default;
  virtual void OnEnemyInteractEnter(EnemyBase& enemy) = 0;
};
