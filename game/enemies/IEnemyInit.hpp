#pragma once

class EnemyBase;

// Set-up call made by an enemy at spawn on every implementing component of its hierarchy,
// with the spawn health.
class IEnemyInit {
 public:
  virtual ~IEnemyInit() = default;
  virtual void OnEnemyInit(EnemyBase& enemy, float maxLevel) = 0;
};
