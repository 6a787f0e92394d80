// Cost of one 2D physics step with 1,000 moving bodies that carry trigger colliders (bullets,
// enemies and tokens: circles of radius 0.2 to 0.6) in a 36 x 64 field closed by walls, through
// PhysicsWorld2D and its components, and the same scene stepped on a raw Box2D world. Each body
// has a solid circle (it bounces off walls and others) and a slightly larger trigger circle
// whose contacts are dispatched. Both runs take the same number of steps from the same start.
// Counters per step: step_us (mean time), handler_calls (OnTriggerEnter2D/Exit2D calls, one per
// object of each collider pair) and, for raw Box2D, sensor_events (begin and end per fixture
// pair). The last line printed is our overhead over raw Box2D as a ratio of mean step times.
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/Component.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {

constexpr int kBodies = 1000;
constexpr float kWidth = 36.0f;
constexpr float kHeight = 64.0f;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 50;
constexpr int kTimedSteps = 2000;
constexpr float kTriggerScale = 1.15f;

struct BodyStart {
  float x, y, vx, vy, radius;
};

// Bullets fast and small going up, enemies large and slow coming down, tokens in between.
std::vector<BodyStart> MakeScene() {
  std::mt19937 rng(20240601u);
  std::uniform_real_distribution<float> x(1.0f, kWidth - 1.0f);
  std::uniform_real_distribution<float> y(1.0f, kHeight - 1.0f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<BodyStart> out;
  out.reserve(kBodies);
  for (int i = 0; i < kBodies; ++i) {
    switch (i % 3) {
      case 0:  // bullet
        out.push_back({x(rng), y(rng), unit(rng) * 2.0f, 25.0f, 0.2f});
        break;
      case 1:  // enemy
        out.push_back({x(rng), y(rng), unit(rng), -2.0f - unit(rng), 0.5f + 0.1f * unit(rng)});
        break;
      default:  // token
        out.push_back({x(rng), y(rng), unit(rng) * 4.0f, unit(rng) * 4.0f, 0.3f});
        break;
    }
  }
  return out;
}

const b2Vec2 kCorners[4] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};

long gOurEvents = 0;
double gOurStepUs = 0.0;
double gRawStepUs = 0.0;

class TriggerCounter final : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& /*other*/) override { ++gOurEvents; }
  void OnTriggerExit2D(engine::Collider2D& /*other*/) override { ++gOurEvents; }
};

template <typename StepFn>
double TimeSteps(benchmark::State& state, StepFn&& step) {
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  double total = 0.0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    state.SetIterationTime(spent.count());
    total += spent.count();
  }
  const double meanUs = total * 1e6 / static_cast<double>(state.iterations());
  state.counters["step_us"] = meanUs;
  return meanUs;
}

void BM_PhysicsWorld2DStep(benchmark::State& state) {
  engine::Console::SetQuiet(true);
  engine::Engine eng;
  auto& physics = eng.AddSystem<engine::PhysicsWorld2D>(glm::vec2(0.0f));
  auto& walls = engine::GameObject::Create("walls");
  std::vector<glm::vec2> loop;
  for (const b2Vec2& c : kCorners) loop.emplace_back(c.x, c.y);
  loop.push_back(loop.front());
  auto& edge = walls.AddComponent<engine::EdgeCollider2D>(loop);
  edge.SetBounciness(1.0f);
  edge.SetFriction(0.0f);
  for (const BodyStart& s : MakeScene()) {
    auto& go = engine::GameObject::Create("body");
    go.transform().SetPosition({s.x, s.y, 0.0f});
    auto& rb = go.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    rb.SetFixedRotation(true);
    rb.SetLinearVelocity({s.vx, s.vy});
    // The raw world gives both circles density 1: the same mass here.
    rb.SetMass(3.14159265f * s.radius * s.radius * (1.0f + kTriggerScale * kTriggerScale));
    auto& solid = go.AddComponent<engine::CircleCollider2D>(s.radius);
    solid.SetBounciness(1.0f);
    solid.SetFriction(0.0f);
    go.AddComponent<engine::CircleCollider2D>(s.radius * kTriggerScale).SetTrigger(true);
    go.AddComponent<TriggerCounter>();
  }
  gOurEvents = 0;
  const long before = gOurEvents;
  gOurStepUs = TimeSteps(state, [&] { physics.FixedStep(kStep); });
  state.counters["handler_calls"] = benchmark::Counter(static_cast<double>(gOurEvents - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsWorld2DStep)
    ->Iterations(kTimedSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same scene on Box2D alone, with a listener that counts sensor contacts.
class RawCounter final : public b2ContactListener {
 public:
  long events = 0;
  void BeginContact(b2Contact* c) override { Count(c); }
  void EndContact(b2Contact* c) override { Count(c); }

 private:
  void Count(b2Contact* c) {
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++events;
  }
};

void BM_RawBox2DStep(benchmark::State& state) {
  b2World world(b2Vec2(0.0f, 0.0f));
  RawCounter counter;
  world.SetContactListener(&counter);
  b2BodyDef wallDef;
  b2Body* wall = world.CreateBody(&wallDef);
  for (int i = 0; i < 4; ++i) {
    b2EdgeShape edge;
    edge.SetTwoSided(kCorners[i], kCorners[(i + 1) % 4]);
    b2FixtureDef def;
    def.shape = &edge;
    def.restitution = 1.0f;
    def.friction = 0.0f;
    wall->CreateFixture(&def);
  }
  for (const BodyStart& s : MakeScene()) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(s.x, s.y);
    def.linearVelocity.Set(s.vx, s.vy);
    def.gravityScale = 0.0f;
    def.fixedRotation = true;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape solid;
    solid.m_radius = s.radius;
    b2FixtureDef solidDef;
    solidDef.shape = &solid;
    solidDef.density = 1.0f;
    solidDef.restitution = 1.0f;
    solidDef.friction = 0.0f;
    body->CreateFixture(&solidDef);
    b2CircleShape trigger;
    trigger.m_radius = s.radius * kTriggerScale;
    b2FixtureDef triggerDef;
    triggerDef.shape = &trigger;
    triggerDef.density = 1.0f;
    triggerDef.isSensor = true;
    body->CreateFixture(&triggerDef);
  }
  const long before = counter.events;
  gRawStepUs = TimeSteps(state, [&] { world.Step(kStep, 8, 3); });
  state.counters["sensor_events"] = benchmark::Counter(static_cast<double>(counter.events - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawBox2DStep)->Iterations(kTimedSteps)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gOurStepUs > 0.0 && gRawStepUs > 0.0) {
    std::printf("PhysicsWorld2D step %.1f us, raw Box2D step %.1f us: overhead ratio %.2f\n",
                gOurStepUs, gRawStepUs, gOurStepUs / gRawStepUs);
  }
  return 0;
}
