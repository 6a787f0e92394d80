/*
 * Paces one wave of spawns and counts the losses that end it. Start gathers the settings and
 * subscribes; the game's start event then launches a coroutine that alternates a wait with one
 * CreateEnemy call. Two counts run side by side: the loop index sets each enemy's health, while
 * the destroyed count shapes the waits and decides the win.
 */
#include "enemies/EnemySpawner.hpp"

#include <cassert>

#include <glm/vec3.hpp>

#include "core/flow/GameManager.hpp"
#include "core/flow/LevelManager.hpp"
#include "core/flow/LevelScriptable.hpp"
#include "core/flow/WaveData.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/registry/HalvexManagers.hpp"
#include "core/types/PoolType.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Random.hpp"
#include "sdk/RemoteManager.hpp"
#include "util/RandomExt.hpp"
#include "util/Saturating.hpp"

void EnemySpawner::Start() {
  const HalvexManagers* managers = HalvexManagers::Instance();
  const LevelManager* levels = managers != nullptr ? managers->LevelManager() : nullptr;
  if (levels != nullptr && levels->activeLevel != nullptr) waveData = levels->activeLevel->waveData;
  if (waveData == nullptr) {
    engine::Console::Warning(
        "EnemySpawner: the active level has no wave data; spawns are not paced");
  }
  levelSettings = RemoteManager::Instance().GetCurrentLevelSettings();
  ActionManager::OnEnemyDestroyed.Add(this, &EnemySpawner::OnEnemyDestroyed);
  GameManager* game = GameManager::Instance();
  game->GameStart.Add(this, &EnemySpawner::OnGameStart);
  // Kept as a handle so that OnDestroy unsubscribes from the very manager subscribed to here, and
  // skips it if that manager has gone first.
  gameManager_ = game;
  subscribed_ = true;
}

void EnemySpawner::OnDestroy() {
  if (!subscribed_) return;
  // The hub is emptied before every reload; this covers a spawner destroyed any other way.
  ActionManager::OnEnemyDestroyed.Remove(this, &EnemySpawner::OnEnemyDestroyed);
  if (GameManager* game = gameManager_.Get())
    game->GameStart.Remove(this, &EnemySpawner::OnGameStart);
}

// With min 10, max 20 and a total of 4, indices 0 to 3 give 10, 12, 15 and 17: the shares 2.5 and
// 7.5 lose their fraction. SpawnRoutine calls this only while index is below the total, so the
// divisor is positive there.
int EnemySpawner::GetMappedLevel(int index) const {
  const int min = levelSettings.enemyMinLevel;
  const int max = levelSettings.enemyMaxLevel;
  const float share =
      static_cast<float>(index) / static_cast<float>(levelSettings.totalBarrelCount);
  return min + Saturating::TruncToInt(share * static_cast<float>(max - min));
}

float EnemySpawner::NextWait() const {
  const float mult = waveData != nullptr ? waveData->GetSpawnRateMult(
                                               currentEnemyCount, levelSettings.totalBarrelCount)
                                         : 1.0f;
  return levelSettings.spawnRate * mult;
}

engine::Routine EnemySpawner::SpawnRoutine() {
  for (int i = 0; i < levelSettings.totalBarrelCount; ++i) {
    // The wait is worked out afresh on each pass, so enemies destroyed during one wait affect the
    // next one, not the one already running.
    co_await engine::WaitForSeconds(NextWait());
    CreateEnemy(GetMappedLevel(i));
  }
}

void EnemySpawner::OnGameStart() {
  // A repeated start event replaces the running routine; otherwise two waves would spawn at once.
  if (spawnCr) StopRoutine(spawnCr);
  spawnCr = StartRoutine(SpawnRoutine());
}

void EnemySpawner::CreateEnemy(int maxHealth) {
  assert(!spawnPoints.empty() && "EnemySpawner needs at least one spawn point");
  // Covers builds where the assert is compiled out.
  if (spawnPoints.empty()) return;
  const engine::GameObject* point = HalvexExtension::RandomExt::RandomItem(spawnPoints).Get();
  if (point == nullptr) {
    engine::Console::Error("EnemySpawner: a spawn point is gone; no enemy spawned");
    return;
  }
  const float r = engine::Random::Range(-randomOffset, randomOffset);
  const glm::vec3 position = point->transform().Position() + r * glm::vec3(1.0f, 0.0f, 0.0f);
  engine::GameObject* enemy =
      ActionManager::GetItemFromPool.Invoke(PoolType::Enemy1, position, nullptr);
  if (enemy == nullptr) return;
  if (EnemyBase* base = enemy->GetComponent<EnemyBase>()) {
    base->Init(maxHealth);
    // Pruning before each addition stops dead handles from piling up.
    std::erase_if(spawned_, [](const engine::Handle<EnemyBase>& h) { return !h.IsAlive(); });
    spawned_.emplace_back(*base);
  } else {
    engine::Console::Error("EnemySpawner: the Enemy1 template has no EnemyBase");
  }
}

void EnemySpawner::OnEnemyDestroyed(EnemyBase* /*enemy*/) {
  ++currentEnemyCount;
  // With a total of 3, the first two losses return here and the third goes on to the win check. A
  // total of zero never wins.
  if (levelSettings.totalBarrelCount <= 0 || currentEnemyCount < levelSettings.totalBarrelCount) {
    return;
  }
  GameManager* game = GameManager::Instance();
  if (game->ExecuteGame()) game->GameWin.Invoke();
}
