#pragma once

#include <vector>

#include "enemies/IEnemy.hpp"
#include "enemies/IRopeInit.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

class EnemyBase;

// The rope's range: a trigger collider over the rope that counts the enemies that have touched it,
// each once, and reports the count through the rope's OnEnemiesInRangeChange. Only a death by
// damage (ActionManager::OnEnemyDie) takes an enemy out again: leaving the trigger or breaking on
// the base keeps it counted for the rest of the level.
class RopeTrigger : public engine::Component, public IRopeInit, public IEnemy {
 public:
  std::vector<engine::Handle<EnemyBase>> enemiesInRange;
  engine::Handle<RopeController> ropeController;

  void OnRopeInit(RopeController& ropeController) override;
  void OnEnemyInteractEnter(EnemyBase& enemy) override;
  void OnEnemyDie(EnemyBase* enemy);

 protected:
  void OnDestroy() override;

 private:
  void Report();

  bool subscribed_ = false;
};
