/*
 * Checks how a wave is paced, placed and won. The spawner takes its level settings from the remote
 * funnel, waits for the game start, then spawns enemies one wait at a time with health rising
 * along the wave. It listens for destroyed enemies, and that count both shortens the next waits
 * and decides the win. Tests that need another funnel set it before building the spawner, and
 * measure spawns by the times at which the pools were asked for an enemy.
 */
#include "enemies/EnemySpawner.hpp"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/enemies/EnemyTestFixture.hpp"
#include "sdk/RemoteManagerStaticMethods.hpp"

namespace {

class EnemySpawnerTest : public enemy_testing::EnemyTest {
 protected:
  // A spawner with one spawn point, past its first frame, and a count of the level's wins.
  EnemySpawner& BuildSpawner(glm::vec3 point = {0.0f, 9.0f, 0.0f}, float offset = 2.0f) {
    // The scene comes first, so that the request counter and the pools are there before the
    // spawner runs. The closing frame lets the spawner start up with its offset and spawn point
    // already set.
    BuildScene();
    engine::GameObject& object = engine::GameObject::Create("EnemySpawner");
    EnemySpawner& spawner = object.AddComponent<EnemySpawner>();
    spawner.randomOffset = offset;
    engine::GameObject& spawn = engine::GameObject::Create("SpawnPoint", &object.transform());
    spawn.transform().SetPosition(point);
    spawner.spawnPoints.emplace_back(spawn);
    Game().GameWin.Add([this] { ++wins_; });
    Frames(1);
    return spawner;
  }

  int wins_ = 0;
};

// The first three numbers describe the wave, then come the place of an enemy in it and the health
// expected there.
struct RampCase {
  int total;
  int min;
  int max;
  int index;
  int health;
};

// Health is min + (max - min) * index / total with the fraction cut off. Index 125 of 250 gives 2
// + 38 * 0.5 = 21, and 249 gives 39.848, so 39. The index stays below the total, so the last enemy
// falls short of the maximum unless both ends are equal.
TEST_F(EnemySpawnerTest, HealthRampTruncatesTheShareOfTheRangeInSinglePrecision) {
  const std::vector<RampCase> cases = {
      {250, 2, 40, 0, 2},    {250, 2, 40, 1, 2},      {250, 2, 40, 125, 21},
      {250, 2, 40, 249, 39}, {550, 10, 100, 549, 99}, {1, 3, 3, 0, 3},
      {10, 3, 3, 9, 3},      {4, 0, 10, 1, 2},        {4, 0, 10, 3, 7},
  };
  engine::GameObject& object = engine::GameObject::Create("EnemySpawner");
  EnemySpawner& spawner = object.AddComponent<EnemySpawner>();
  for (const RampCase& c : cases) {
    spawner.levelSettings = {c.total, 1.0f, c.min, c.max};
    EXPECT_EQ(spawner.GetMappedLevel(c.index), c.health)
        << c.total << " from " << c.min << " to " << c.max << ", index " << c.index;
  }
}

TEST_F(EnemySpawnerTest, TheFirstSpawnComesAFullSpawnRateAfterTheStartWithTheMinimumHealth) {
  EnemySpawner& spawner = BuildSpawner({1.0f, 9.0f, 0.0f}, 2.0f);
  EXPECT_EQ(spawner.levelSettings.totalBarrelCount, 250) << "entry 0 of the default funnel";
  ASSERT_NE(spawner.waveData, nullptr);
  // Longer than the 0.8 s spawn rate, so a wait that began before the game start would show up
  // here.
  Seconds(2.0);
  EXPECT_EQ(Taken(PoolType::Enemy1), 0) << "nothing before the game starts";

  Game().GameStart.Invoke();
  const double start = engine::Time::GameTime();
  // The two stretches end at 0.79 s and 0.81 s, on either side of the 0.8 s wait.
  Seconds(0.79, 0.005f);
  EXPECT_EQ(Taken(PoolType::Enemy1), 0);
  Seconds(0.02, 0.005f);
  ASSERT_EQ(Taken(PoolType::Enemy1), 1);
  // A wait can only end on a frame, so the spawn may be late by up to one 0.005 s step.
  EXPECT_NEAR(TakenAt(PoolType::Enemy1)[0] - start, 0.8, 0.006);

  const std::vector<EnemyBase*> enemies = World().FindObjectsOfType<EnemyBase>();
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_FLOAT_EQ(enemies[0]->maxHealth, 2.0f);
  EXPECT_FLOAT_EQ(enemies[0]->currentHealth, 2.0f);
}

TEST_F(EnemySpawnerTest, SpawnsLieOnTheSpawnPointMovedSidewaysByAtMostTheOffset) {
  BuildSpawner({1.0f, 9.0f, 0.0f}, 2.0f);
  Game().GameStart.Invoke();
  // Each enemy is checked right after its spawn, before its body has moved it.
  float lowest = 10.0f;
  float highest = -10.0f;
  for (int i = 0; i < 12; ++i) {
    const int before = Taken(PoolType::Enemy1);
    while (Taken(PoolType::Enemy1) == before) Frames(1, 0.01f);
    const std::vector<EnemyBase*> enemies = World().FindObjectsOfType<EnemyBase>();
    // Relies on the search listing the newest enemy last.
    const glm::vec3 at = enemies.back()->transform().Position();
    EXPECT_FLOAT_EQ(at.y, 9.0f);
    lowest = std::min(lowest, at.x);
    highest = std::max(highest, at.x);
  }
  // The point's x of 1 plus or minus the offset of 2 gives the range from -1 to 3.
  EXPECT_GE(lowest, -1.0f);
  EXPECT_LE(highest, 3.0f);
  EXPECT_LT(lowest, highest) << "the offsets are drawn, not fixed";
}

// The destroyed count is a running total for the wave, not the number to add in that case.
struct WaitCase {
  int destroyed;
  double wait;
};

// The expected waits follow rate * (1 - 0.6 * share): with 125 of 250 gone, 0.8 * (1 - 0.3) =
// 0.56, and with 249 gone, 0.8 * 0.4024 = 0.32192.
TEST_F(EnemySpawnerTest, WaitsShrinkWithTheDestroyedShareOfTheWave) {
  // Default funnel entry 0: 250 enemies, 0.8 s. A wait is taken when it begins, right after the
  // previous spawn, so a count set after spawn 2j shapes the wait between spawns 2j+1 and 2j+2.
  const std::vector<WaitCase> cases = {{0, 0.8}, {125, 0.56}, {200, 0.416}, {249, 0.32192}};
  BuildSpawner();
  Game().GameStart.Invoke();
  int destroyed = 0;
  for (std::size_t j = 0; j < cases.size(); ++j) {
    const int spawnedBefore = static_cast<int>(2 * j + 1);
    while (Taken(PoolType::Enemy1) < spawnedBefore) Frames(1, 0.002f);
    for (; destroyed < cases[j].destroyed; ++destroyed) {
      // Only the announcement matters to the count, so no enemy has to be killed and nullptr will
      // do.
      ActionManager::OnEnemyDestroyed.Invoke(nullptr);
    }
  }
  while (Taken(PoolType::Enemy1) < static_cast<int>(2 * cases.size() + 1)) Frames(1, 0.002f);
  const std::vector<double>& at = TakenAt(PoolType::Enemy1);
  for (std::size_t j = 0; j < cases.size(); ++j) {
    SCOPED_TRACE(cases[j].destroyed);
    const double wait = at[2 * j + 2] - at[2 * j + 1];
    // The lower bound allows for rounding only, while the upper one leaves room for the 0.002 s
    // frame on which the wait ends.
    EXPECT_GE(wait, cases[j].wait - 1e-4);
    EXPECT_LT(wait, cases[j].wait + 0.003);
  }
  // 249 of 250 enemies are gone, one short of a win.
  EXPECT_EQ(wins_, 0);
}

// 0.5 s before the pause and 0.4 s after it make 0.9 s, past the 0.8 s wait. Neither part is
// enough alone, so the wait must resume where it stopped.
TEST_F(EnemySpawnerTest, APausedGameHoldsTheWait) {
  BuildSpawner();
  Game().GameStart.Invoke();
  Seconds(0.5);
  engine::Time::SetTimeScale(0.0f);
  Seconds(3.0);
  EXPECT_EQ(Taken(PoolType::Enemy1), 0);
  engine::Time::SetTimeScale(1.0f);
  Seconds(0.4);
  EXPECT_EQ(Taken(PoolType::Enemy1), 1);
}

TEST_F(EnemySpawnerTest, TheWaveIsWonOnceWhenEveryEnemyHasLeftPlay) {
  // Three enemies, 0.1 s apart, with health from 2 to 40. The second played below has room for
  // many more spawns than three.
  UseFunnel("3/0.1/2/40");
  EnemySpawner& spawner = BuildSpawner();
  Game().GameStart.Invoke();
  Seconds(1.0);
  EXPECT_EQ(Taken(PoolType::Enemy1), 3) << "the routine ends with the wave";
  std::vector<EnemyBase*> enemies = World().FindObjectsOfType<EnemyBase>();
  ASSERT_EQ(enemies.size(), 3u);
  // 100 damage kills any enemy of this wave. Shot down or broken on the base, each one counts as
  // gone.
  enemies[0]->GetHit(100.0f);
  enemies[1]->EnemyOnBase();
  EXPECT_EQ(wins_, 0);
  enemies[2]->GetHit(100.0f);
  EXPECT_EQ(spawner.currentEnemyCount, 3);
  EXPECT_EQ(wins_, 1);
  EXPECT_FALSE(Game().ExecuteGame());
  // One announcement more than the wave has enemies.
  ActionManager::OnEnemyDestroyed.Invoke(nullptr);
  EXPECT_EQ(wins_, 1) << "no second win";
}

TEST_F(EnemySpawnerTest, NoWinFollowsAFailureOrAnEmptyWave) {
  UseFunnel("2/0.1/2/40");
  BuildSpawner();
  Game().GameStart.Invoke();
  Game().GameFail.Invoke();
  Seconds(0.5);
  EXPECT_EQ(Taken(PoolType::Enemy1), 2) << "the wave keeps coming after a failure";
  // Both enemies of the wave leave play, which would win the level had it not failed before.
  for (EnemyBase* enemy : World().FindObjectsOfType<EnemyBase>()) enemy->EnemyOnBase();
  EXPECT_EQ(wins_, 0);
}

// A wave of no enemies could never be won: the funnel falls back to the default, whose wave
// comes. (The parser's table of unplayable funnels is in RemoteManagerStaticMethodsTest.)
TEST_F(EnemySpawnerTest, AFunnelWithoutEnemiesGivesTheDefaultWave) {
  // The funnel's first number is the enemy count.
  UseFunnel("0/0.1/2/40");
  const EnemySpawner& spawner = BuildSpawner();
  EXPECT_EQ(spawner.levelSettings, RemoteManagerStaticMethods::ConvertLevelDatas(
                                       RemoteManagerStaticMethods::kDefaultLevelSettingsFunnel)[0]);
  // The fallback is not silent: the console error names the setting at fault.
  EXPECT_TRUE(console_.Contains(engine::Console::Kind::Error, "level_settings_funnel"));
  Game().GameStart.Invoke();
  Seconds(2.0);
  EXPECT_GT(Taken(PoolType::Enemy1), 0);
}

}  // namespace
