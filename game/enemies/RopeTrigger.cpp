/*
 * Keeps a list of enemies that have touched the rope and reports its size after each change.
 * Touches add to it and deaths remove from it; both compare handles.
 */
#include "enemies/RopeTrigger.hpp"

#include <algorithm>

#include "core/hub/ActionManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/RopeController.hpp"
#include "engine/core/Console.hpp"

void RopeTrigger::OnRopeInit(RopeController& rope) {
  ActionManager::OnEnemyDie.Add(this, &RopeTrigger::OnEnemyDie);
  subscribed_ = true;
  ropeController = &rope;
  engine::Console::Log("Trigger Init");
}

void RopeTrigger::OnDestroy() {
  if (subscribed_) ActionManager::OnEnemyDie.Remove(this, &RopeTrigger::OnEnemyDie);
}

void RopeTrigger::OnEnemyInteractEnter(EnemyBase& enemy) {
  const engine::Handle<EnemyBase> handle(enemy);
  // An enemy touching again is neither counted twice nor given a second creak.
  if (std::find(enemiesInRange.begin(), enemiesInRange.end(), handle) != enemiesInRange.end()) {
    return;
  }
  enemiesInRange.push_back(handle);
  ActionManager::PlayAudio.Invoke(AudioType::RopeCreak, true, nullptr);
  Report();
}

void RopeTrigger::OnEnemyDie(EnemyBase* enemy) {
  if (enemy == nullptr) return;
  const engine::Handle<EnemyBase> handle(enemy);
  const auto it = std::find(enemiesInRange.begin(), enemiesInRange.end(), handle);
  // The death event also arrives for enemies that never touched the rope; those cause no report.
  if (it == enemiesInRange.end()) return;
  enemiesInRange.erase(it);
  Report();
}

void RopeTrigger::Report() {
  if (RopeController* rope = ropeController.Get()) {
    rope->OnEnemiesInRangeChange.Invoke(static_cast<int>(enemiesInRange.size()));
  }
}
