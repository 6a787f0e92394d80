// Frame cost of the rendering layer: 2,000 world shapes drawn by the software renderer into an
// offscreen surface, the same scene with the null back end (collection only), and the cost of
// filling the draw list alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/NullBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextRenderer.hpp"

namespace {

// Two of the benchmarks build a live scene through BuildScene and differ in what they time: the
// headless one runs whole engine frames, the null one calls the render system directly. The third
// bypasses engine and scene and feeds a DrawList by hand. Positions, sizes and colours come from
// fixed arithmetic, so repeated runs measure the same work. Counters are read once after each
// timing loop and so describe its last pass.
constexpr int kShapes = 2000;

// A camera over a 10 x 17.8 unit field and `count` shapes of the four kinds scattered on it.
void BuildScene(int count, bool withText) {
  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -10});
  cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(8.9f);
  // The fixed seed gives every call the same scene. The unsigned state wraps modulo 2^32, and its
  // top 24 bits fit a float exactly, so next() stays in [0, 1): at most 16777215 / 16777216.
  std::uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    engine::GameObject& object = engine::GameObject::Create("Shape");
    // Braced lists evaluate left to right, so x takes its random number before y. Reordering the
    // next() calls would change the scene being measured.
    object.transform().SetPosition({next() * 10.0f - 5.0f, next() * 17.0f - 8.5f, 0.0f});
    object.transform().SetEulerAngles({0, 0, next() * 360.0f});
    auto& shape = object.AddComponent<engine::ShapeRenderer>();
    shape.SetKind(static_cast<engine::ShapeRenderer::Kind>(i % 3));
    shape.SetSize({0.2f + next() * 0.4f, 0.2f + next() * 0.4f});
    // Fill alternates by 2 while kind cycles by 3, so each kind used gets both fills within six
    // shapes.
    if (i % 2 == 0) {
      shape.SetColor({next(), next(), next(), 1.0f});
    } else {
      shape.SetFill(engine::Fill::Linear(engine::Color::kWhite, {next(), next(), next(), 1.0f},
                                         {0, -0.3f}, {0, 0.3f}));
    }
    // Consecutive shapes get different orders, 0 to 6, so creation order is not drawing order.
    shape.SetSortingOrder(i % 7);
  }
  // Labels come after the shapes, so the shapes draw the same random numbers with or without text.
  if (withText) {
    for (int i = 0; i < 50; ++i) {
      engine::GameObject& object = engine::GameObject::Create("Label");
      object.transform().SetPosition({next() * 10.0f - 5.0f, next() * 17.0f - 8.5f, 0.0f});
      auto& text = object.AddComponent<engine::TextRenderer>();
      text.SetSize(0.4f);
      text.SetText("-" + std::to_string(i) + ".5");
    }
  }
}

void BM_HeadlessFrame2000Shapes(benchmark::State& state) {
  engine::Console::SetQuiet(true);
  engine::Assets::SetRoot(BS_ASSETS_DIR);
  engine::Engine engine;
  auto& render = engine.AddSystem<engine::RenderSystem>(
      std::make_unique<engine::HeadlessBackend>(glm::vec2(1080, 1920)));
  BuildScene(kShapes, state.range(0) != 0);
  // One untimed frame keeps first-frame work out of the samples.
  engine.RunFrames(1);
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
  state.counters["triangles"] = static_cast<double>(render.LastFrame().triangles);
  state.counters["drawCalls"] = render.LastFrame().drawCalls;
}
BENCHMARK(BM_HeadlessFrame2000Shapes)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("text")
    ->Unit(benchmark::kMillisecond);

void BM_NullFrame2000Shapes(benchmark::State& state) {
  engine::Console::SetQuiet(true);
  engine::Engine engine;
  auto& render = engine.AddSystem<engine::RenderSystem>(std::make_unique<engine::NullBackend>());
  BuildScene(kShapes, false);
  engine.RunFrames(1);
  // Calls the render system alone, so the other work of an engine frame is not timed here.
  for (auto _ : state) render.Render();
  state.counters["collected"] = render.LastFrame().renderersCollected;
}
BENCHMARK(BM_NullFrame2000Shapes)->Unit(benchmark::kMicrosecond);

// Filling (and sorting) the draw list for the 2,000 shapes, without rasterising.
void BM_FillDrawList2000Shapes(benchmark::State& state) {
  engine::DrawList list;
  const engine::Letterbox box = engine::Letterbox::Fit({1080, 1920}, {1080, 1920});
  for (auto _ : state) {
    list.Begin(box);
    for (int i = 0; i < kShapes; ++i) {
      // Forty columns by fifty rows stay inside 1080 x 1920: the last rectangle starts at (1053,
      // 1862) and ends at (1073, 1892).
      const float x = static_cast<float>(i % 40) * 27.0f;
      const int row = i / 40;  // forty a row
      const float y = static_cast<float>(row) * 38.0f;
      list.SetSortKey({0, i % 7, 0.0f});
      switch (i % 3) {
        case 0:
          list.AddRect({x, y}, {x + 20, y + 30}, engine::Fill::Solid(engine::Color::kRed));
          break;
        case 1:
          list.AddRoundedRect({x, y}, {x + 20, y + 30}, 5,
                              engine::Fill::Solid(engine::Color::kGreen));
          break;
        default:
          list.AddCircle({x + 10, y + 10}, 12, engine::Fill::Solid(engine::Color::kBlue));
      }
    }
    list.Finish();
    // Keeps the optimiser from discarding the list whose result nothing else reads inside the
    // loop.
    benchmark::DoNotOptimize(list.Indices().data());
  }
  state.counters["triangles"] = static_cast<double>(list.TriangleCount());
}
BENCHMARK(BM_FillDrawList2000Shapes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
