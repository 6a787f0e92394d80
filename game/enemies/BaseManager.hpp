#pragma once

#include "core/types/PermaUpgradeType.hpp"
#include "enemies/IEnemy.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"

class GameManager;

// The player's base at the bottom of the field. Every enemy that reaches it breaks there and
// costs one point, whatever its own health; at zero the level fails once, and only while it is
// still being played (a won level stays won). Afterwards the base ignores hits: the rest of the
// wave still arrives and breaks here.
//
// Health is 5 x L + 5 for the permanent BaseHealth level L, read from the upgrade level store when
// the base first runs, again at the game's start, and whenever a BaseHealth upgrade is bought
// (which refills the base).
//
// Wake: installs the hub provider ActionManager::BaseManager, hands itself to every IBaseInit
// component of its hierarchy (the health bar), subscribes to ActionManager::PermaUpgrade.
// First frame: subscribes to GameManager::GameStart, sets the health and raises OnGetHit so the
// bar shows it.
class BaseManager : public engine::Component, public IEnemy {
 public:
  static constexpr int kHealthPerLevel = 5;
  static constexpr int kBaseHealth = 5;

  int maxHealth = 0;
  int currentHealth = 0;
  bool isGameFailed = false;
  // (current health, maximum health), raised whenever the health changes or is re-established.
  engine::Event<void(int, int)> OnGetHit;

  // 5 x L + 5 for permanent BaseHealth level L.
  static int HealthForLevel(int level) { return kHealthPerLevel * level + kBaseHealth; }

  // Sets both healths from the permanent level; raises nothing.
  void SetHealth();
  void GetHit();
  void Die();
  // The enemy breaks here, then the base loses a point.
  void OnEnemyInteractEnter(EnemyBase& enemy) override;
  void OnPermaUpgrade(PermaUpgradeType type);
  void OnGameStart();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  BaseManager* Self() { return this; }

  engine::Handle<GameManager> gameManager_;  // whose GameStart holds our handler
};
