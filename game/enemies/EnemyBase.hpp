#pragma once

#include "combat/IBullet.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class Collider2D;
}  // namespace engine

// An enemy ("barrel"): a physics body with a health value that comes down the field. Bullets hit
// it (IBullet), each accepted hit pops a pooled damage number and reports the new health through
// OnGetDamage; at zero health it dies with drops, and an enemy that reaches the base breaks
// there without drops. Either way it raises ActionManager::OnEnemyDestroyed and its object is
// destroyed (enemies are taken from the Enemy1 pool and never returned, so every spawn works on
// a fresh object).
//
// Lifetime: alive from Init to the first EnemyHit / EnemyOnBase, which set isDead; the object
// goes at the end of that frame, and until then isDead makes further hits and contacts count
// for nothing (two bullets in one physics step, a trigger and a body touching the base together).
//
// The enemy has no movement of its own; its authored body carries it. Its trigger contacts call
// IEnemy on the other collider's object (the base, the rope's trigger).
class EnemyBase : public engine::Component, public IBullet {
 public:
  // Ghost-text pop: how far above the enemy and how far to either side it may start.
  static constexpr float kPopUpMin = 0.55f;
  static constexpr float kPopUpMax = 0.75f;
  static constexpr float kPopSide = 0.75f;
  static constexpr float kPopRange = 0.75f;
  static constexpr float kPopScale = 1.3f;
  // One experience token per started 20 points of spawn health.
  static constexpr float kHealthPerToken = 20.0f;
  static constexpr float kDeathEffectScale = 2.0f;
  static constexpr float kDeathEffectSeconds = 3.0f;

  // Health given at spawn.
  float maxHealth = 0.0f;
  // Remaining health; the killing hit may take it below zero.
  float currentHealth = 0.0f;
  // Called after every accepted hit with the new currentHealth.
  engine::Event<void(float)> OnGetDamage;
  bool isDead = false;

  // Set-up at spawn, right after the enemy is taken from the pool: every IEnemyInit component of
  // the hierarchy hears the spawn health first, then the health is set.
  void Init(int maxHealth);
  // The bullet reacts to the contact first (continue, ricochet or end), then its damage applies.
  void OnBulletInteractEnter(BulletBase& bullet) override;
  // Applies damage; ignored once dead.
  void GetHit(float amount);
  // Death by damage: OnEnemyDie, drops, then EnemyDestroy.
  void EnemyHit();
  // Breaking on the base (called by the base): no OnEnemyDie, no drops.
  void EnemyOnBase();
  // Leaving play: OnEnemyDestroyed, the burst effect, and the object's destruction.
  void EnemyDestroy();

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // Number of experience tokens a death drops for a spawn health: truncate(h / 20) + 1.
  static int ExperienceTokenCount(float spawnHealth);
  // The damage number: "-" and the amount with exactly one decimal ("-12.5" for 12.46).
  static std::string DamageText(float amount);

 private:
  void Drop();
};
