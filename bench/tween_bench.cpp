// Tween advance cost and its allocations: running tweens must not allocate per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace {

// One frame advancing `count` endless tweens of every kind (moves, scales, rotations, paths,
// value tweens and two-member sequences) on objects of their own.
void BM_AdvanceRunningTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine.AddSystem<engine::TweenSystem>();
  std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = engine::GameObject::Create("tweened").transform();
    float* v = &values[static_cast<std::size_t>(i)];
    switch (i % 6) {
      case 0:
        engine::Tweens::LocalMove(t, {1, 2, 0}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:
        engine::Tweens::Scale(t, 2.0f, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 2:
        engine::Tweens::LocalRotate(t, {0, 30, 0}, 1.0f)
            .SetRelative()
            .SetLoops(-1, engine::LoopType::Incremental);
        break;
      case 3:
        engine::Tweens::Path(t, {{0, 0, 0}, {1, -1, 0}, {2, 1, 0}, {3, 0, 0}}, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 4:
        engine::Tweens::ToFloat([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetTime(engine::TimeKind::Real);
        break;
      default:
        engine::Tweens::Sequence()
            .Append(engine::Tweens::Scale(t, 1.1f, 0.1f))
            .Append(engine::Tweens::Scale(t, 1.0f, 0.1f))
            .SetLoops(-1);
        break;
    }
  }
  engine.RunFrames(5);  // every tween has started and read its start values
  const std::size_t before = AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    engine.RunFrame(1.0f / 60.0f);
    ++frames;
  }
  const double allocations = static_cast<double>(AllocationCount() - before);
  state.counters["allocs_per_frame"] = allocations / static_cast<double>(frames);
  state.SetItemsProcessed(frames * count);
}
BENCHMARK(BM_AdvanceRunningTweens)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
