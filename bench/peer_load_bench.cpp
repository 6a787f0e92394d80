// Worst-case physics and contact load of a play field, built with the engine's components, to
// compare with the same scene in another engine (bench/peers/bench.gd, run by bench/run_peer.sh).
//
// Field: 10.8 x 19.2 m centred on the origin, closed by side walls and a floor; a rope (a static
// edge chain of 20 segments, sagging 0.3 m) across it at y = -5. Fixed step 0.02 s, gravity 9.81.
//   300 barrels  dynamic circles r 0.45, gravity scale 1, linear drag 1.5; solid against each
//                other, the rope and the walls; a child trigger circle r 0.5 is the hit box.
//                A barrel dies after kBarrelHits bullet hits and falls in again from above.
//   1500 bullets dynamic bodies with gravity 0 and a trigger circle r 0.12, fired from a random
//                point of the line y = -8.6 (-5..5) at 18 m/s within 15 degrees of straight
//                up; touching nothing solid and not each other. A hit, or leaving through the
//                top (a trigger band above the field, wide enough for the slanted ones), puts
//                the bullet back on the line with a new aim: recycled, never allocated.
//                (Firing all of them from one point piles every new bullet onto the last ones,
//                which turns the run into a test of broadphase pairs between bullets.)
//                Ours are projectiles (Rigidbody2D::SetProjectile), as the game's bullets
//                are; the raw Box2D reference keeps them as Box2D bodies.
//   500 tokens   dynamic circles r 0.2, linear drag 1, solid against the walls and floor, with a
//                child trigger circle r 0.2 for the cannon pickup (a trigger band along the
//                floor); a picked-up token drops again from a random point of the upper field.
//
// One sample is one engine frame of one fixed step (Engine::RunFrame): FixedUpdate, the
// physics step, contact dispatch with the handlers above, and the rest of the frame. Samples
// are taken after kWarmUpSteps, when the barrels have piled on the rope and the kill cycle
// runs. Printed at the end, one `key=value` per line: mean and p99 step time in ms, the mean
// time inside PhysicsWorld2D::FixedStep (step and dispatch), per-step event counts and the Box2D
// contact count, so that a peer's figures can be checked to describe the same load.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/EngineSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {

constexpr float kHalfWidth = 5.4f;
constexpr float kHalfHeight = 9.6f;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 500;
constexpr int kTimedSteps = 1500;

constexpr int kBarrels = 300;
constexpr float kBarrelRadius = 0.45f;
constexpr float kBarrelHitRadius = 0.5f;
constexpr float kBarrelDrag = 1.5f;
constexpr int kBarrelHits = 60;

constexpr int kBullets = 1500;
constexpr float kBulletRadius = 0.12f;
constexpr float kBulletSpeed = 18.0f;
constexpr float kBulletSpreadDegrees = 15.0f;
constexpr float kMuzzleY = -8.6f;
constexpr float kMuzzleHalfWidth = 5.0f;
constexpr float kTopZoneHalfWidth = 13.0f;  // a bullet fired at the edge reaches x = 10.2

constexpr int kTokens = 500;
constexpr float kTokenRadius = 0.2f;
constexpr float kTokenDrag = 1.0f;

constexpr float kRopeY = -5.0f;
constexpr float kRopeSag = 0.3f;
constexpr int kRopeSegments = 20;
constexpr float kWallTop = 25.5f;  // above the highest starting barrel

// Layers, and the pairs that meet (every other pair is turned off).
enum Layer : int {
  kWorld = 0,  // walls and floor
  kRope,
  kBarrel,
  kBarrelHit,
  kBullet,
  kToken,
  kTokenPickup,
  kCannon,
  kTopZone,
};
constexpr int kPairs[][2] = {
    {kBarrel, kWorld},   {kBarrel, kRope}, {kBarrel, kBarrel},      {kBarrelHit, kBullet},
    {kBullet, kTopZone}, {kToken, kWorld}, {kTokenPickup, kCannon},
};

// What the handlers share: the draws and the event counts. Owned by the benchmark run.
struct Load {
  std::mt19937 rng{20240611u};
  long hits = 0;
  long kills = 0;
  long pickups = 0;
  long exits = 0;
  // For the end-of-run check that nothing left the field (non-owning; objects live as long).
  std::vector<const engine::Transform*> barrels;
  std::vector<const engine::Transform*> bullets;

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
};

class Bullet final : public engine::Component {
 public:
  Bullet(Load& load, engine::Rigidbody2D& body) : load_(load), body_(body) {}

  // Back on the firing line, `advance` metres along a new aim.
  void Fire(float advance) {
    const float angle = glm::radians(load_.Uniform(-kBulletSpreadDegrees, kBulletSpreadDegrees));
    const glm::vec2 dir{std::sin(angle), std::cos(angle)};
    const glm::vec2 muzzle{load_.Uniform(-kMuzzleHalfWidth, kMuzzleHalfWidth), kMuzzleY};
    const glm::vec2 at = muzzle + dir * advance;
    transform().SetPosition({at.x, at.y, 0.0f});
    body_.SetLinearVelocity(dir * kBulletSpeed);
  }

  void OnTriggerEnter2D(engine::Collider2D& other) override {
    if (other.Layer() == kTopZone) {
      ++load_.exits;
    } else {
      ++load_.hits;
    }
    Fire(0.0f);
  }

 private:
  Load& load_;
  engine::Rigidbody2D& body_;
};

class Barrel final : public engine::Component {
 public:
  Barrel(Load& load, engine::Rigidbody2D& body) : load_(load), body_(body) {}

  void OnTriggerEnter2D(engine::Collider2D& /*bullet*/) override {
    if (--health_ > 0) return;
    ++load_.kills;
    health_ = kBarrelHits;
    transform().SetPosition({load_.Uniform(-4.9f, 4.9f), load_.Uniform(10.5f, 13.0f), 0.0f});
    body_.SetLinearVelocity({0.0f, 0.0f});
    body_.SetAngularVelocity(0.0f);
  }

 private:
  Load& load_;
  engine::Rigidbody2D& body_;
  int health_ = kBarrelHits;
};

class Token final : public engine::Component {
 public:
  Token(Load& load, engine::Rigidbody2D& body) : load_(load), body_(body) {}

  void Drop() {
    transform().SetPosition({load_.Uniform(-5.0f, 5.0f), load_.Uniform(-4.5f, 9.4f), 0.0f});
    body_.SetLinearVelocity({0.0f, 0.0f});
  }

  void OnTriggerEnter2D(engine::Collider2D& /*cannon*/) override {
    ++load_.pickups;
    Drop();
  }

 private:
  Load& load_;
  engine::Rigidbody2D& body_;
};

// Reads the clock when the engine reaches it in the fixed step; one is added before the
// physics system and one after, so their difference is PhysicsWorld2D::FixedStep.
class StepClock final : public engine::EngineSystem {
 public:
  void FixedStep(float /*dt*/) override {
    at = std::chrono::steady_clock::now();
    ++steps;
  }
  std::chrono::steady_clock::time_point at;
  long steps = 0;
};

engine::GameObject& StaticBox(const char* name, int layer, glm::vec2 center, glm::vec2 size,
                              bool trigger) {
  auto& go = engine::GameObject::Create(name);
  go.SetLayer(layer);
  go.transform().SetPosition({center.x, center.y, 0.0f});
  go.AddComponent<engine::BoxCollider2D>(size).SetTrigger(trigger);
  return go;
}

engine::Rigidbody2D& DynamicBody(engine::GameObject& go, float drag, float gravityScale) {
  auto& rb = go.AddComponent<engine::Rigidbody2D>();
  rb.SetLinearDrag(drag);
  rb.SetGravityScale(gravityScale);
  return rb;
}

// A trigger circle on a child object, so that it can sit on another layer than its body's.
void ChildTrigger(engine::GameObject& parent, int layer, float radius) {
  auto& child = engine::GameObject::Create("trigger", &parent.transform());
  child.SetLayer(layer);
  child.AddComponent<engine::CircleCollider2D>(radius).SetTrigger(true);
}

void BuildField(engine::PhysicsWorld2D& physics, Load& load) {
  for (int a = 0; a < engine::PhysicsWorld2D::kLayerCount; ++a) {
    for (int b = a; b < engine::PhysicsWorld2D::kLayerCount; ++b) {
      physics.SetLayerCollision(a, b, false);
    }
  }
  for (const auto& pair : kPairs) physics.SetLayerCollision(pair[0], pair[1], true);

  const float wallMid = (kWallTop - kHalfHeight - 1.0f) * 0.5f;
  const float wallHeight = kWallTop + kHalfHeight + 1.0f;
  StaticBox("wall left", kWorld, {-kHalfWidth - 0.5f, wallMid}, {1.0f, wallHeight}, false);
  StaticBox("wall right", kWorld, {kHalfWidth + 0.5f, wallMid}, {1.0f, wallHeight}, false);
  StaticBox("floor", kWorld, {0.0f, -kHalfHeight - 0.5f}, {2.0f * kHalfWidth + 2.0f, 1.0f}, false);
  StaticBox("top zone", kTopZone, {0.0f, kHalfHeight + 0.5f}, {2.0f * kTopZoneHalfWidth, 1.0f},
            true);
  StaticBox("cannon pickup", kCannon, {0.0f, -kHalfHeight + 0.4f}, {2.0f * kHalfWidth, 0.8f}, true);

  std::vector<glm::vec2> rope;
  for (int i = 0; i <= kRopeSegments; ++i) {
    const float u = -1.0f + 2.0f * static_cast<float>(i) / kRopeSegments;
    rope.emplace_back(u * kHalfWidth, kRopeY - kRopeSag * (1.0f - u * u));
  }
  auto& ropeObject = engine::GameObject::Create("rope");
  ropeObject.SetLayer(kRope);
  ropeObject.AddComponent<engine::EdgeCollider2D>(rope);

  // Barrels start on a loose grid above the rope and settle during the warm-up.
  for (int i = 0; i < kBarrels; ++i) {
    auto& go = engine::GameObject::Create("barrel");
    go.SetLayer(kBarrel);
    const float x = -4.75f + 0.95f * static_cast<float>(i % 11) + load.Uniform(-0.05f, 0.05f);
    const int row = i / 11;  // eleven barrels a row
    const float y = kRopeY + 0.8f + 1.0f * static_cast<float>(row);
    go.transform().SetPosition({x, y, 0.0f});
    auto& rb = DynamicBody(go, kBarrelDrag, 1.0f);
    go.AddComponent<engine::CircleCollider2D>(kBarrelRadius);
    ChildTrigger(go, kBarrelHit, kBarrelHitRadius);
    go.AddComponent<Barrel>(load, rb);
    load.barrels.push_back(&go.transform());
  }
  // Bullets start spread along their paths, so the stream is steady from the first step.
  for (int i = 0; i < kBullets; ++i) {
    auto& go = engine::GameObject::Create("bullet");
    go.SetLayer(kBullet);
    auto& rb = DynamicBody(go, 0.0f, 0.0f);
    // As the game's bullets: swept by the projectile pass, outside Box2D's broad phase.
    rb.SetProjectile(true);
    go.AddComponent<engine::CircleCollider2D>(kBulletRadius).SetTrigger(true);
    go.AddComponent<Bullet>(load, rb).Fire(load.Uniform(0.0f, 18.0f));
    load.bullets.push_back(&go.transform());
  }
  for (int i = 0; i < kTokens; ++i) {
    auto& go = engine::GameObject::Create("token");
    go.SetLayer(kToken);
    auto& rb = DynamicBody(go, kTokenDrag, 1.0f);
    go.AddComponent<engine::CircleCollider2D>(kTokenRadius);
    ChildTrigger(go, kTokenPickup, kTokenRadius);
    go.AddComponent<Token>(load, rb).Drop();
  }
}

struct Results {
  double meanMs = 0.0;
  double p99Ms = 0.0;
  double physicsMs = 0.0;
  double hits = 0.0, kills = 0.0, pickups = 0.0, exits = 0.0;
  double contacts = 0.0, awake = 0.0;
  long extraSteps = 0;  // frames that did not make exactly one physics step
  int barrelsBelowRope = 0;
  int bulletsLost = 0;
};
Results gResults;

int AwakeDynamicBodies(b2World& world) {
  int awake = 0;
  for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
    if (b->GetType() == b2_dynamicBody && b->IsAwake()) ++awake;
  }
  return awake;
}

void BM_PeerLoadStep(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  engine::Console::SetQuiet(true);
  engine::Engine eng;
  engine::Time::SetFixedDeltaTime(kStep);
  auto& before = eng.AddSystem<StepClock>();
  auto& physics = eng.AddSystem<engine::PhysicsWorld2D>(glm::vec2(0.0f, -9.81f));
  auto& after = eng.AddSystem<StepClock>();
  Load load;
  BuildField(physics, load);
  b2World& box2d = physics.Box2DWorld();
  // As the game's combat scene sets it (and the peer's bodies are set).
  box2d.SetContinuousPhysics(false);

  for (int i = 0; i < kWarmUpSteps; ++i) eng.RunFrame(kStep);
  const Load start = load;
  const long stepsBefore = before.steps;
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(state.max_iterations));
  double physicsTotal = 0.0;
  double contacts = 0.0;
  double awake = 0.0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    eng.RunFrame(kStep);
    const std::chrono::duration<double> spent = Clock::now() - begin;
    state.SetIterationTime(spent.count());
    samples.push_back(spent.count() * 1e3);
    physicsTotal += std::chrono::duration<double, std::milli>(after.at - before.at).count();
    contacts += box2d.GetContactCount();
    awake += AwakeDynamicBodies(box2d);
  }

  const double n = static_cast<double>(samples.size());
  Results r;
  for (double s : samples) r.meanMs += s;
  r.meanMs /= n;
  std::sort(samples.begin(), samples.end());
  r.p99Ms = samples[std::min(samples.size() - 1, static_cast<std::size_t>(0.99 * n))];
  r.physicsMs = physicsTotal / n;
  r.hits = static_cast<double>(load.hits - start.hits) / n;
  r.kills = static_cast<double>(load.kills - start.kills) / n;
  r.pickups = static_cast<double>(load.pickups - start.pickups) / n;
  r.exits = static_cast<double>(load.exits - start.exits) / n;
  r.contacts = contacts / n;
  r.awake = awake / n;
  r.extraSteps = (before.steps - stepsBefore) - static_cast<long>(samples.size());
  for (const engine::Transform* t : load.barrels) {
    if (t->Position().y < kRopeY - kRopeSag - 0.2f) ++r.barrelsBelowRope;
  }
  for (const engine::Transform* t : load.bullets) {
    const glm::vec3 p = t->Position();
    if (std::abs(p.x) > kTopZoneHalfWidth || p.y > kHalfHeight + 1.5f) ++r.bulletsLost;
  }
  gResults = r;

  state.counters["mean_ms"] = r.meanMs;
  state.counters["p99_ms"] = r.p99Ms;
  state.counters["physics_ms"] = r.physicsMs;
  state.counters["hits"] = r.hits;
  state.counters["kills"] = r.kills;
  state.counters["pickups"] = r.pickups;
  state.counters["contacts"] = r.contacts;
  state.counters["awake"] = r.awake;
}
BENCHMARK(BM_PeerLoadStep)->Iterations(kTimedSteps)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same field on a bare b2World: the same bodies, fixtures, masses, drags, layer pairs (as
// Box2D filter bits), sensors and handlers, without the engine. Sensor contacts that begin in a
// step are collected by a contact listener and handled after the step, in the order Box2D
// reported them, as the engine dispatches its trigger enters. The physical reference for our
// step: what Box2D alone costs for this world.
class RawField final : public b2ContactListener {
 public:
  explicit RawField(Load& load) : load_(load), world_(b2Vec2(0.0f, -9.81f)) {
    world_.SetContinuousPhysics(false);
    world_.SetContactListener(this);
    Build();
  }

  void Step() {
    events_.clear();
    world_.Step(kStep, 8, 3);
    for (const auto& [a, b] : events_) {
      Handle(a, b);
      Handle(b, a);
    }
  }
  b2World& World() { return world_; }
  long Events() const { return eventsSeen_; }

  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    events_.emplace_back(a, b);
    ++eventsSeen_;
  }

 private:
  // What a fixture belongs to: its layer and, for barrels, bullets and tokens, its index.
  static std::uintptr_t Tag(int layer, int index) {
    return (static_cast<std::uintptr_t>(index) << 8) | static_cast<std::uintptr_t>(layer);
  }
  static int LayerOf(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer & 0xff); }
  static int IndexOf(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer >> 8); }

  static b2Filter FilterOf(int layer) {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16>(1u << layer);
    filter.maskBits = 0;
    for (const auto& pair : kPairs) {
      if (pair[0] == layer) filter.maskBits |= static_cast<uint16>(1u << pair[1]);
      if (pair[1] == layer) filter.maskBits |= static_cast<uint16>(1u << pair[0]);
    }
    return filter;
  }

  b2Fixture* AddFixture(b2Body* body, const b2Shape& shape, int layer, int index, bool sensor) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.4f;
    def.density = 1.0f;
    def.isSensor = sensor;
    def.filter = FilterOf(layer);
    def.userData.pointer = Tag(layer, index);
    return body->CreateFixture(&def);
  }

  void StaticBox(int layer, glm::vec2 center, glm::vec2 size, bool sensor) {
    b2BodyDef def;
    def.position.Set(center.x, center.y);
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    AddFixture(body, box, layer, 0, sensor);
  }

  // A dynamic body of mass 1 over all its fixtures, as the engine's Rigidbody2D gives it.
  b2Body* Dynamic(glm::vec2 at, float drag, float gravityScale) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.linearDamping = drag;
    def.angularDamping = 0.05f;
    def.gravityScale = gravityScale;
    return world_.CreateBody(&def);
  }
  static void UnitMass(b2Body* body) {
    float area = 0.0f;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      b2MassData unit;
      f->GetShape()->ComputeMass(&unit, 1.0f);
      area += unit.mass;
    }
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      f->SetDensity(1.0f / area);
    }
    body->ResetMassData();
  }
  static b2CircleShape Circle(float radius) {
    b2CircleShape circle;
    circle.m_radius = radius;
    return circle;
  }

  void Build() {
    const float wallMid = (kWallTop - kHalfHeight - 1.0f) * 0.5f;
    const float wallHeight = kWallTop + kHalfHeight + 1.0f;
    StaticBox(kWorld, {-kHalfWidth - 0.5f, wallMid}, {1.0f, wallHeight}, false);
    StaticBox(kWorld, {kHalfWidth + 0.5f, wallMid}, {1.0f, wallHeight}, false);
    StaticBox(kWorld, {0.0f, -kHalfHeight - 0.5f}, {2.0f * kHalfWidth + 2.0f, 1.0f}, false);
    StaticBox(kTopZone, {0.0f, kHalfHeight + 0.5f}, {2.0f * kTopZoneHalfWidth, 1.0f}, true);
    StaticBox(kCannon, {0.0f, -kHalfHeight + 0.4f}, {2.0f * kHalfWidth, 0.8f}, true);
    b2BodyDef ropeDef;
    b2Body* rope = world_.CreateBody(&ropeDef);
    for (int i = 0; i < kRopeSegments; ++i) {
      auto point = [](int k) {
        const float u = -1.0f + 2.0f * static_cast<float>(k) / kRopeSegments;
        return b2Vec2(u * kHalfWidth, kRopeY - kRopeSag * (1.0f - u * u));
      };
      b2EdgeShape edge;
      edge.SetTwoSided(point(i), point(i + 1));
      AddFixture(rope, edge, kRope, 0, false);
    }
    for (int i = 0; i < kBarrels; ++i) {
      const float x = -4.75f + 0.95f * static_cast<float>(i % 11) + load_.Uniform(-0.05f, 0.05f);
      const float y = kRopeY + 0.8f + 1.0f * static_cast<float>(i / 11);
      b2Body* body = Dynamic({x, y}, kBarrelDrag, 1.0f);
      AddFixture(body, Circle(kBarrelRadius), kBarrel, i, false);
      AddFixture(body, Circle(kBarrelHitRadius), kBarrelHit, i, true);
      UnitMass(body);
      barrels_.push_back({body, kBarrelHits});
    }
    for (int i = 0; i < kBullets; ++i) {
      b2Body* body = Dynamic({0.0f, kMuzzleY}, 0.0f, 0.0f);
      AddFixture(body, Circle(kBulletRadius), kBullet, i, true);
      UnitMass(body);
      bullets_.push_back(body);
      Fire(body, load_.Uniform(0.0f, 18.0f));
    }
    for (int i = 0; i < kTokens; ++i) {
      b2Body* body = Dynamic({0.0f, 0.0f}, kTokenDrag, 1.0f);
      AddFixture(body, Circle(kTokenRadius), kToken, i, false);
      AddFixture(body, Circle(kTokenRadius), kTokenPickup, i, true);
      UnitMass(body);
      tokens_.push_back(body);
      Drop(body);
    }
  }

  void Fire(b2Body* body, float advance) {
    const float angle = glm::radians(load_.Uniform(-kBulletSpreadDegrees, kBulletSpreadDegrees));
    const b2Vec2 dir(std::sin(angle), std::cos(angle));
    const b2Vec2 muzzle(load_.Uniform(-kMuzzleHalfWidth, kMuzzleHalfWidth), kMuzzleY);
    body->SetTransform(muzzle + advance * dir, 0.0f);
    body->SetLinearVelocity(kBulletSpeed * dir);
  }
  void Drop(b2Body* body) {
    body->SetTransform(b2Vec2(load_.Uniform(-5.0f, 5.0f), load_.Uniform(-4.5f, 9.4f)), 0.0f);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
  }

  // The handler of `self` for its trigger enter with `other` (the engine's OnTriggerEnter2D).
  void Handle(b2Fixture* self, b2Fixture* other) {
    switch (LayerOf(self)) {
      case kBullet:
        if (LayerOf(other) == kTopZone) {
          ++load_.exits;
        } else {
          ++load_.hits;
        }
        Fire(bullets_[static_cast<std::size_t>(IndexOf(self))], 0.0f);
        break;
      case kBarrelHit: {
        Barrel& barrel = barrels_[static_cast<std::size_t>(IndexOf(self))];
        if (--barrel.health > 0) break;
        ++load_.kills;
        barrel.health = kBarrelHits;
        barrel.body->SetTransform(b2Vec2(load_.Uniform(-4.9f, 4.9f), load_.Uniform(10.5f, 13.0f)),
                                  barrel.body->GetAngle());
        barrel.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        barrel.body->SetAngularVelocity(0.0f);
        break;
      }
      case kTokenPickup:
        ++load_.pickups;
        Drop(tokens_[static_cast<std::size_t>(IndexOf(self))]);
        break;
      default:
        break;
    }
  }

  struct Barrel {
    b2Body* body;
    int health;
  };
  Load& load_;
  b2World world_;
  std::vector<std::pair<b2Fixture*, b2Fixture*>> events_;
  long eventsSeen_ = 0;
  std::vector<Barrel> barrels_;
  std::vector<b2Body*> bullets_;
  std::vector<b2Body*> tokens_;
};

struct RawResults {
  double meanMs = 0.0;
  double p99Ms = 0.0;
  double hits = 0.0, kills = 0.0, pickups = 0.0, exits = 0.0, contacts = 0.0, awake = 0.0;
};
RawResults gRaw;

void BM_RawBox2DStep(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Load load;
  RawField field(load);
  for (int i = 0; i < kWarmUpSteps; ++i) field.Step();
  const Load start = load;
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(state.max_iterations));
  double contacts = 0.0, awake = 0.0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    field.Step();
    const std::chrono::duration<double> spent = Clock::now() - begin;
    state.SetIterationTime(spent.count());
    samples.push_back(spent.count() * 1e3);
    contacts += field.World().GetContactCount();
    awake += AwakeDynamicBodies(field.World());
  }
  const double n = static_cast<double>(samples.size());
  RawResults r;
  for (double s : samples) r.meanMs += s;
  r.meanMs /= n;
  std::sort(samples.begin(), samples.end());
  r.p99Ms = samples[std::min(samples.size() - 1, static_cast<std::size_t>(0.99 * n))];
  r.hits = static_cast<double>(load.hits - start.hits) / n;
  r.kills = static_cast<double>(load.kills - start.kills) / n;
  r.pickups = static_cast<double>(load.pickups - start.pickups) / n;
  r.exits = static_cast<double>(load.exits - start.exits) / n;
  r.contacts = contacts / n;
  r.awake = awake / n;
  gRaw = r;
  state.counters["mean_ms"] = r.meanMs;
  state.counters["hits"] = r.hits;
}
BENCHMARK(BM_RawBox2DStep)->Iterations(kTimedSteps)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Results& r = gResults;
  if (gRaw.meanMs > 0.0) {
    const RawResults& w = gRaw;
    std::printf("peer_load_raw_box2d_step_ms=%.4f\n", w.meanMs);
    std::printf("peer_load_raw_box2d_step_p99_ms=%.4f\n", w.p99Ms);
    std::printf("peer_load_raw_box2d_hits_per_step=%.2f\n", w.hits);
    std::printf("peer_load_raw_box2d_kills_per_step=%.3f\n", w.kills);
    std::printf("peer_load_raw_box2d_pickups_per_step=%.2f\n", w.pickups);
    std::printf("peer_load_raw_box2d_top_exits_per_step=%.2f\n", w.exits);
    std::printf("peer_load_raw_box2d_contacts=%.0f\n", w.contacts);
    std::printf("peer_load_raw_box2d_awake_bodies=%.0f\n", w.awake);
    if (w.hits < 10.0 || w.awake < 0.9 * (kBarrels + kBullets + kTokens)) {
      std::fprintf(stderr, "peer_load_bench: the raw Box2D world does not carry the load\n");
      return 1;
    }
  }
  if (r.meanMs <= 0.0) return 0;  // filtered out
  if (r.extraSteps != 0) {
    std::fprintf(stderr, "peer_load_bench: %ld frames made other than one physics step\n",
                 r.extraSteps);
    return 1;
  }
  std::printf("peer_load_ours_step_ms=%.4f\n", r.meanMs);
  std::printf("peer_load_ours_step_p99_ms=%.4f\n", r.p99Ms);
  std::printf("peer_load_ours_physics_ms=%.4f\n", r.physicsMs);
  std::printf("peer_load_ours_hits_per_step=%.2f\n", r.hits);
  std::printf("peer_load_ours_kills_per_step=%.3f\n", r.kills);
  std::printf("peer_load_ours_pickups_per_step=%.2f\n", r.pickups);
  std::printf("peer_load_ours_top_exits_per_step=%.2f\n", r.exits);
  std::printf("peer_load_ours_contacts=%.0f\n", r.contacts);
  std::printf("peer_load_ours_awake_bodies=%.0f\n", r.awake);
  std::printf("peer_load_ours_barrels_below_rope=%d\n", r.barrelsBelowRope);
  std::printf("peer_load_ours_bullets_lost=%d\n", r.bulletsLost);
  std::printf("peer_load_ours_continuous=%d\n", 0);
  if (gRaw.meanMs > 0.0) std::printf("raw_box2d_ratio=%.3f\n", gRaw.meanMs / r.meanMs);
  return 0;
}
