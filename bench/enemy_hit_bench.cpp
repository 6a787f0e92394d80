// Cost and heap allocations of bullet hits on enemies: every hit lowers health, pops a pooled
// damage number (two tweens), restarts the enemy's flash and refreshes its health label. The
// enemies share one material, recolour through a reused property block and take their numbers
// from the pool. Measured when this was written: about 8 allocations per hit, of which the two
// tweens (1 each) and the flash routine (3: frame, scheduler entry, id map node) belong to the
// hit itself; the rest is the pool's take and return (its copy renaming and queue).
//
// Each iteration is one hit on the next of 100 tough enemies; a 60 Hz frame runs after every
// `hits per frame` hits, so numbers rise, flashes end and copies go back to their pool. Counters:
// allocs_per_hit over hits and frames together, and ghost_copies (the number pool's size after the
// run, which settles at the most numbers alive at once).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "AllocationCounter.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/pools/PoolManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/render/Camera.hpp"
#include "scenes/EnemyTemplates.hpp"

namespace {

constexpr int kEnemies = 100;

void BM_EnemyHits(benchmark::State& state) {
  const int hitsPerFrame = static_cast<int>(state.range(0));
  engine::Console::SetQuiet(true);
  ActionManager::ClearActionManagerData();
  {
    engine::Engine engine;
    engine.AddSystem<engine::PhysicsWorld2D>(glm::vec2{0.0f, 0.0f});
    EnemyTemplates::Register(engine.prefabs());
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    PoolManager& pools = engine::GameObject::Create("PoolManager")
                             .AddComponent<PoolManager>(EnemyTemplates::Pools(engine.prefabs()));
    std::vector<EnemyBase*> enemies;
    for (int i = 0; i < kEnemies; ++i) {
      const int row = i / 10;  // ten barrels a row
      engine::GameObject* object = ActionManager::GetItemFromPool.Invoke(
          PoolType::Enemy1,
          {1.2f * static_cast<float>(i % 10), 1.2f * static_cast<float>(row), 0.0f}, nullptr);
      enemies.push_back(object->GetComponent<EnemyBase>());
      enemies.back()->Init(1000000000);
    }
    // Warm up: the number pool grows to what this rate keeps alive, then settles.
    for (int frame = 0; frame < 120; ++frame) {
      for (int h = 0; h < hitsPerFrame; ++h)
        enemies[static_cast<std::size_t>(h % kEnemies)]->GetHit(12.46f);
      engine.RunFrame(1.0f / 60.0f);
    }
    const std::size_t before = AllocationCount();
    std::int64_t hits = 0;
    for (auto _ : state) {
      enemies[static_cast<std::size_t>(hits % kEnemies)]->GetHit(12.46f);
      if (++hits % hitsPerFrame == 0) engine.RunFrame(1.0f / 60.0f);
    }
    const double allocations = static_cast<double>(AllocationCount() - before);
    state.counters["allocs_per_hit"] = allocations / static_cast<double>(hits);
    state.counters["ghost_copies"] = static_cast<double>(pools.pools[1].size);
    state.SetItemsProcessed(hits);
  }
  ActionManager::ClearActionManagerData();
}
BENCHMARK(BM_EnemyHits)->Arg(1)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
