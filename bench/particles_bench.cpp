// Cost of particle effects: simulating a system at its 1,000-particle cap for one frame, filling
// the draw list with it for each render shape, and a screenful of the authored barrel explosions
// (simulated and drawn by the software renderer) as the game plays them.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/types/ParticleType.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "scenes/ParticlePrefabs.hpp"

namespace {

constexpr int kCap = 1000;

// A looping system kept full: a burst at the cap every loop, particles that outlive the loop.
engine::ParticleSystem& FullSystem(engine::ParticleSystem::RenderShape shape) {
  engine::GameObject& object = engine::GameObject::Create("Effect");
  object.SetActive(false);
  auto& system = object.AddComponent<engine::ParticleSystem>();
  system.SetRandomSeed(3);
  system.main.maxParticles = kCap;
  system.main.startLifetime = 100.0f;
  system.main.startSpeed = {0.5f, 2.0f};
  system.main.startSize = {0.1f, 0.3f};
  system.main.gravityModifier = 0.1f;
  system.sizeOverLifetime.enabled = true;
  system.sizeOverLifetime.size = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f);
  system.colorOverLifetime.enabled = true;
  system.colorOverLifetime.color =
      engine::Gradient({{engine::Color::kWhite, 0.0f}, {engine::Color::kCyan, 1.0f}}, {});
  system.emission.rateOverTime = 0.0f;
  system.emission.bursts = {{0.0f, kCap, kCap, 1, 0.01f}};
  system.render.shape = shape;
  object.SetActive(true);
  system.Simulate(1.0f / 60.0f);
  return system;
}

void BM_SimulateFullSystem(benchmark::State& state) {
  engine::Console::SetQuiet(true);
  engine::Engine engine;
  engine::ParticleSystem& system = FullSystem(engine::ParticleSystem::RenderShape::Circle);
  for (auto _ : state) system.Simulate(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(system.ParticleCount()));
}
BENCHMARK(BM_SimulateFullSystem);

void BM_DrawFullSystem(benchmark::State& state) {
  engine::Console::SetQuiet(true);
  engine::Engine engine;
  const auto shape = static_cast<engine::ParticleSystem::RenderShape>(state.range(0));
  engine::ParticleSystem& system = FullSystem(shape);
  engine::DrawList list;
  engine::RenderView view;
  view.pixelsPerUnit = 100.0f;
  for (auto _ : state) {
    list.Begin(engine::Letterbox::Fit({1080, 1920}, {1080, 1920}));
    list.SetTransform(glm::mat3(100.0f, 0, 0, 0, 100.0f, 0, 540.0f, 960.0f, 1.0f));
    system.Draw(list, view);
    benchmark::DoNotOptimize(list.TriangleCount());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(system.ParticleCount()));
}
BENCHMARK(BM_DrawFullSystem)->DenseRange(0, 4)->ArgName("shape");

void BM_ExplosionsFrame(benchmark::State& state) {
  engine::Console::SetQuiet(true);
  engine::Engine engine;
  engine.AddSystem<engine::RenderSystem>(
      std::make_unique<engine::HeadlessBackend>(glm::vec2(540, 960)));
  ParticlePrefabs::Register(engine.prefabs());
  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -10});
  cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(9.6f);
  const engine::Prefab explosion =
      engine.prefabs().Get(ParticleTypeName(ParticleType::BulletExplosionBlue));
  for (int i = 0; i < 12; ++i) {
    engine::GameObject* root = explosion.Instantiate();
    const int row = i / 4;  // four effects a row
    root->transform().SetPosition(
        {-4.0f + static_cast<float>(i % 4) * 2.7f, -6.0f + static_cast<float>(row) * 6.0f, 0.0f});
    root->transform().SetLocalScale(glm::vec3(2.0f));
  }
  engine.RunFrames(6);  // mid-blast
  for (auto _ : state) {
    // Re-run the same mid-blast frame: time stands still, so the scene does not burn out.
    engine::Time::SetTimeScale(0.0f);
    engine.RunFrame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_ExplosionsFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
