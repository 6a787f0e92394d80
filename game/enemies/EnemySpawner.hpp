#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "sdk/LevelSettings.hpp"

class EnemyBase;
class GameManager;
class WaveData;

// Runs the level's single wave: from the game's start it spawns the level settings' enemies
// one by one from random spawn points, at a pace that quickens as enemies are destroyed, and
// raises GameManager::GameWin once as many enemies as the wave holds have left play (shot down
// or broken on the base) while the level is still being played.
//
// First frame: takes the wave shape from the active level asset, copies the current level's
// settings and subscribes to ActionManager::OnEnemyDestroyed and GameManager::GameStart. The
// spawn routine is owned by this component and is not stopped by a failure: the rest of the
// wave keeps coming down. A new attempt reloads the scene and with it a fresh spawner.
//
// Authored: at least one spawn point (a programming error otherwise), randomOffset.
class EnemySpawner : public engine::Component {
 public:
  // The running spawn routine (none before the game starts).
  engine::RoutineId spawnCr;
  // The level's wave shape; without one the waits are not shaped (logged once).
  std::shared_ptr<WaveData> waveData;
  LevelSettings levelSettings;
  // Enemies destroyed so far in this attempt.
  int currentEnemyCount = 0;
  // Half-width, in world units, of the random sideways offset of a spawn.
  float randomOffset = 2.0f;
  // Candidate spawn points, authored in the scene.
  std::vector<engine::GameObjectHandle> spawnPoints;

  // Spawn health of the enemy with spawn index `index`: min + truncate(index / T * (max - min))
  // in single precision, so the first has the minimum and the last stays below the maximum.
  int GetMappedLevel(int index) const;
  // One enemy of `maxHealth` from the Enemy1 pool, at a random spawn point moved sideways by up
  // to randomOffset.
  void CreateEnemy(int maxHealth);
  void OnGameStart();
  void OnEnemyDestroyed(EnemyBase* enemy);

  // The enemies this spawner has made, in spawn order, for readers that would otherwise search
  // the whole scene every frame (the autoplay bot). Handles of destroyed ones are dropped when
  // the next enemy comes; one that has just died is still listed with isDead set.
  const std::vector<engine::Handle<EnemyBase>>& SpawnedEnemies() const { return spawned_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The seconds before the next spawn: spawnRate shaped by the destroyed share of the wave.
  float NextWait() const;
  engine::Routine SpawnRoutine();

  std::vector<engine::Handle<EnemyBase>> spawned_;
  bool subscribed_ = false;
  engine::Handle<GameManager> gameManager_;  // whose GameStart holds our handler
};
