/*
 * Tracks the base's health and ends the level when it runs out. Enemies arrive through
 * OnEnemyInteractEnter, which leads to GetHit and, at zero, to Die. Displays learn of changes only
 * through OnGetHit, and they must be subscribed before Start raises it for the first time.
 * SetHealth derives both values from the saved upgrade level.
 */
#include "enemies/BaseManager.hpp"

#include <vector>

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/IBaseInit.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"

void BaseManager::Awake() {
  ActionManager::BaseManager.Assign(this, &BaseManager::Self);
  std::vector<IBaseInit*> parts;
  gameObject().GetComponentsInChildren(parts, true);
  // Done at wake so that the parts have subscribed to OnGetHit before Start announces the first
  // health.
  for (IBaseInit* part : parts) part->OnBaseInteractEnter(*this);
  ActionManager::PermaUpgrade.Add(this, &BaseManager::OnPermaUpgrade);
}

void BaseManager::Start() {
  GameManager* game = GameManager::Instance();
  game->GameStart.Add(this, &BaseManager::OnGameStart);
  // Kept so that OnDestroy unsubscribes from this same manager, and skips that if it has already
  // gone.
  gameManager_ = game;
  SetHealth();
  OnGetHit.Invoke(currentHealth, maxHealth);
}

void BaseManager::OnDestroy() {
  // The hub is emptied before every reload; this covers a base destroyed any other way.
  ActionManager::BaseManager.Remove(this, &BaseManager::Self);
  ActionManager::PermaUpgrade.Remove(this, &BaseManager::OnPermaUpgrade);
  if (GameManager* game = gameManager_.Get())
    game->GameStart.Remove(this, &BaseManager::OnGameStart);
}

void BaseManager::SetHealth() {
  int level = 0;
  if (::GameDataManager* data = ActionManager::GameDataManager.Invoke()) {
    level = data->GetPermaUpgradeLevel(PermaUpgradeType::BaseHealth);
  } else {
    engine::Console::Warning("BaseManager: no upgrade level store; the base has level-0 health");
  }
  // Level 3 gives 5 x 3 + 5 = 20; without a store the level stays 0 and the base gets 5.
  maxHealth = HealthForLevel(level);
  currentHealth = maxHealth;
}

void BaseManager::OnEnemyInteractEnter(EnemyBase& enemy) {
  // Runs even after a failure, because only GetHit checks isGameFailed.
  enemy.EnemyOnBase();
  GetHit();
}

void BaseManager::GetHit() {
  if (isGameFailed) return;
  --currentHealth;
  ActionManager::PlayAudio.Invoke(AudioType::BaseHit, true, nullptr);
  OnGetHit.Invoke(currentHealth, maxHealth);
  if (currentHealth <= 0) Die();
}

void BaseManager::Die() {
  GameManager* game = GameManager::Instance();
  // When the game refuses, isGameFailed stays false and no failure is raised.
  if (!game->ExecuteGame()) return;
  game->GameFail.Invoke();
  isGameFailed = true;
}

void BaseManager::OnPermaUpgrade(PermaUpgradeType type) {
  if (type != PermaUpgradeType::BaseHealth) return;
  SetHealth();
  OnGetHit.Invoke(currentHealth, maxHealth);
}

void BaseManager::OnGameStart() {
  SetHealth();
}
