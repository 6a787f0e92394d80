/*
 * Runs an enemy's life from spawn to removal. Bullets reach GetHit, which lowers the health, tells
 * the listeners and, at zero, goes through EnemyHit to the drops; contact with the base goes
 * through EnemyOnBase and skips them. Both ways end in EnemyDestroy, and isDead, set before it,
 * keeps that from happening twice. Init must run first, since it gives the health and lets the
 * listeners subscribe.
 */
#include "enemies/EnemyBase.hpp"

#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/BulletBase.hpp"
#include "core/flow/ObjectManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/pools/ParticleManager.hpp"
#include "core/types/ParticleType.hpp"
#include "core/types/PoolType.hpp"
#include "core/types/UpgradeType.hpp"
#include "enemies/IEnemy.hpp"
#include "enemies/IEnemyInit.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "progression/perks/UpgradeManager.hpp"
#include "progression/tokens/BaseToken.hpp"
#include "util/Saturating.hpp"

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};

// A token taken from its pool at `position`, hopping sideways; nothing when the pool has none.
void DropToken(PoolType type, const glm::vec3& position) {
  engine::GameObject* token = ActionManager::GetItemFromPool.Invoke(type, position, nullptr);
  if (token == nullptr) return;
  if (BaseToken* pickup = token->GetComponent<BaseToken>()) pickup->JumpToGround();
}

}  // namespace

int EnemyBase::ExperienceTokenCount(float spawnHealth) {
  // The added one means every enemy drops at least one token, and exact multiples step up: 19
  // gives 1, 20 gives 2 and 45 gives 3.
  return Saturating::TruncToInt(spawnHealth / kHealthPerToken) + 1;
}

std::string EnemyBase::DamageText(float amount) {
  // Short enough for the string's inline buffer: a hit allocates nothing here. to_chars rounds
  // exactly as printf's "%.1f" does, without its format parsing (one call per hit).
  char buffer[48];
  buffer[0] = '-';
  const auto end = std::to_chars(buffer + 1, buffer + sizeof buffer, static_cast<double>(amount),
                                 std::chars_format::fixed, 1);
  // If the conversion failed, the text would be a lone minus sign rather than unset characters.
  return std::string(buffer, end.ec == std::errc{} ? end.ptr : buffer + 1);
}

void EnemyBase::Init(int spawnHealth) {
  const float h = static_cast<float>(spawnHealth);
  std::vector<IEnemyInit*> listeners;
  gameObject().GetComponentsInChildren(listeners, true);
  // The fields still hold their old values during these calls, so listeners must use the health
  // passed to them.
  for (IEnemyInit* listener : listeners) listener->OnEnemyInit(*this, h);
  maxHealth = h;
  currentHealth = h;
}

void EnemyBase::OnBulletInteractEnter(BulletBase& bullet) {
  bullet.OnEnemyInteract();
  GetHit(bullet.GetBulletDamage());
}

void EnemyBase::GetHit(float amount) {
  if (isDead) return;
  currentHealth -= amount;

  const float up = engine::Random::Range(kPopUpMin, kPopUpMax);
  const float side = engine::Random::Range(-kPopSide, kPopSide);
  const glm::vec3 popAt = transform().Position() + up * kWorldUp + side * kWorldRight;
  ObjectManager::PopFromPool(DamageText(amount), popAt, kPopRange, kPopScale);

  // Raised before the death check, so listeners also hear the killing hit, with a value of zero or
  // less.
  OnGetDamage.Invoke(currentHealth);
  if (currentHealth <= 0.0f) {
    ActionManager::PlayAudio.Invoke(AudioType::BarrelBreak, true, nullptr);
    EnemyHit();
  } else {
    ActionManager::PlayAudio.Invoke(AudioType::BarrelHit, true, nullptr);
  }
}

void EnemyBase::EnemyHit() {
  // Handlers run while isDead is still false and before anything has dropped.
  ActionManager::OnEnemyDie.Invoke(this);
  isDead = true;
  Drop();
  EnemyDestroy();
}

void EnemyBase::Drop() {
  const glm::vec3 position = transform().Position();
  // Counts from the spawn health, because the remaining health is zero or less by now.
  const int tokens = ExperienceTokenCount(maxHealth);
  for (int i = 0; i < tokens; ++i) DropToken(PoolType::ExperienceToken, position);

  const float roll = engine::Random::Range(0.0f, 100.0f);
  const UpgradeManager* upgrades = ActionManager::UpgradeManager.Invoke();
  // The power acts as a percentage: 15 drops a coin on a roll of 9.2 but not on 15 or above, and 0
  // never does. Without an upgrade manager no coin drops.
  if (upgrades != nullptr && upgrades->GetPower(UpgradeType::GoldDropChance) > roll) {
    DropToken(PoolType::CoinToken, position);
  }
}

void EnemyBase::EnemyOnBase() {
  isDead = true;
  EnemyDestroy();
}

void EnemyBase::EnemyDestroy() {
  // Both ways of leaving play pass here, so a counter of this event sees shot and broken enemies
  // alike.
  ActionManager::OnEnemyDestroyed.Invoke(this);
  if (Halvex::ParticleManager* particles = ActionManager::ParticleManager.Invoke()) {
    particles->GetParticle(ParticleType::BulletExplosionBlue, transform().Position(),
                           glm::vec3(kDeathEffectScale), glm::vec3(0.0f), nullptr,
                           kDeathEffectSeconds, nullptr);
  }
  world().Destroy(gameObject());
}

void EnemyBase::OnTriggerEnter2D(engine::Collider2D& other) {
  other.gameObject().ForEachComponent<IEnemy>([this](IEnemy& target) {
    // Checked before each target, because an earlier one on the same object may have broken this
    // enemy; the later ones are then not called.
    if (isDead) return false;
    target.OnEnemyInteractEnter(*this);
    return true;
  });
}
