/*
 * Shows how many enemies remain by reading the level's total once and then taking one off for each
 * OnEnemyDestroyed event, without ever recounting the enemies in the scene.
 */
#include "enemies/BarrelCounter.hpp"

#include <string>

#include "core/hub/ActionManager.hpp"
#include "engine/ui/Text.hpp"
#include "sdk/RemoteManager.hpp"

void BarrelCounter::Start() {
  ActionManager::OnEnemyDestroyed.Add(this, &BarrelCounter::OnEnemyDestroyed);
  // Pairs the removal in OnDestroy with this Add, so a component destroyed before its first frame
  // removes nothing.
  subscribed_ = true;
  totalBarrelCount = RemoteManager::Instance().GetCurrentLevelSettings().totalBarrelCount;
  currentBarrelCount = totalBarrelCount;
  Show();
}

void BarrelCounter::OnDestroy() {
  if (subscribed_) ActionManager::OnEnemyDestroyed.Remove(this, &BarrelCounter::OnEnemyDestroyed);
}

void BarrelCounter::OnEnemyDestroyed(EnemyBase* /*enemy*/) {
  --currentBarrelCount;
  Show();
}

void BarrelCounter::Show() {
  if (engine::Text* text = barrelCount.Get()) text->SetText(std::to_string(currentBarrelCount));
}
