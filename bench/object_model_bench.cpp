// Per-frame cost of the object model: many active components with an empty update, and many
// concurrent routines that wake every frame. Reported per frame and as a share of a 16.7 ms
// frame budget (counter "budget_%").
#include <chrono>

#include <benchmark/benchmark.h>

#include "engine/core/Component.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

class EmptyUpdate : public engine::Component {
 protected:
  void Update() override { benchmark::ClobberMemory(); }
};

class Waker : public engine::Component {
 public:
  engine::Routine EveryFrame() {
    for (;;) {
      ++wakes;
      co_await engine::NextFrame();
    }
  }
  long wakes = 0;
};

// Runs frames under the benchmark loop, timing each one, and reports the mean frame in
// microseconds and as a percentage of the frame budget.
void RunTimedFrames(benchmark::State& state, engine::Engine& eng) {
  double totalSeconds = 0.0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    eng.RunFrame(1.0f / 60.0f);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    state.SetIterationTime(spent.count());
    totalSeconds += spent.count();
  }
  const double meanMs = totalSeconds * 1e3 / static_cast<double>(state.iterations());
  state.counters["frame_us"] = meanMs * 1e3;
  state.counters["budget_pct"] = meanMs * 100.0 / kFrameBudgetMs;
}

void BM_ComponentsEmptyUpdate(benchmark::State& state) {
  engine::Console::SetQuiet(true);
  engine::Engine eng;
  const auto count = state.range(0);
  for (long i = 0; i < count; ++i) engine::GameObject::Create("o").AddComponent<EmptyUpdate>();
  eng.RunFrames(2);  // Start and the first, detecting calls
  RunTimedFrames(state, eng);
}
BENCHMARK(BM_ComponentsEmptyUpdate)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ConcurrentRoutines(benchmark::State& state) {
  engine::Console::SetQuiet(true);
  engine::Engine eng;
  const auto count = state.range(0);
  for (long i = 0; i < count; ++i) {
    auto& w = engine::GameObject::Create("w").AddComponent<Waker>();
    w.StartRoutine(w.EveryFrame());
  }
  eng.RunFrames(2);
  RunTimedFrames(state, eng);
}
BENCHMARK(BM_ConcurrentRoutines)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
