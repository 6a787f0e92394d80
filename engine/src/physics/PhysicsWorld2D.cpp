#include "engine/physics/PhysicsWorld2D.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "ProjectileGrid.hpp"
#include "engine/core/BlockRecycler.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/DistanceJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

PhysicsWorld2D* gCurrent = nullptr;
bool gWarnedMissing = false;

std::uint64_t PairKey(int a, int b) {
  const auto lo = static_cast<std::uint32_t>(std::min(a, b));
  const auto hi = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

bool Involves(std::uint64_t key, int id) {
  const auto u = static_cast<std::uint32_t>(id);
  return static_cast<std::uint32_t>(key >> 32) == u || static_cast<std::uint32_t>(key) == u;
}

struct ContactEvent {
  bool begin = true;
  bool trigger = false;
  Handle<Collider2D> a;
  Handle<Collider2D> b;
};

// How many fixture contacts a pair of colliders has. `held` marks a pair whose last contact
// ended in a quiet scope: its exit waits for the next step.
struct PairState {
  int count = 0;
  bool trigger = false;
  bool held = false;
  Handle<Collider2D> a;
  Handle<Collider2D> b;
};

// Map nodes come from recycled blocks: pairs begin and end all the time (every bullet that meets
// something), and an ended pair's node serves the next one. Bucket arrays use the heap.
template <typename T>
struct RecycledNodes {
  using value_type = T;
  RecycledNodes() = default;
  template <typename U>
  RecycledNodes(const RecycledNodes<U>&) {}
  T* allocate(std::size_t n) {
    if (n == 1) return static_cast<T*>(BlockRecycler::Allocate(sizeof(T)));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1) {
      BlockRecycler::Release(p, sizeof(T));
    } else {
      std::allocator<T>().deallocate(p, n);
    }
  }
  template <typename U>
  friend bool operator==(const RecycledNodes&, const RecycledNodes<U>&) {
    return true;
  }
};

using PairMap = std::unordered_map<std::uint64_t, PairState, std::hash<std::uint64_t>,
                                   std::equal_to<std::uint64_t>,
                                   RecycledNodes<std::pair<const std::uint64_t, PairState>>>;

// A projectile's collider touching another collider, with both colliders' contact epochs when
// the contact began: a moved-on epoch means Box2D-side rules ended it without an exit.
struct ProjectileTouch {
  Handle<Collider2D> mine;
  Handle<Collider2D> other;
  std::uint32_t mineEpoch = 0;
  std::uint32_t otherEpoch = 0;
  bool seen = false;
};

// Contacts a projectile slot holds without growing: a bullet rarely touches more at once.
constexpr std::size_t kTouchesReserved = 4;

struct ProjectileEntry {
  Rigidbody2D* body = nullptr;
  std::vector<ProjectileTouch> touches;
};

// What a sweep met in one step, in the order it is reported.
struct ProjectileHit {
  Collider2D* mine = nullptr;
  Collider2D* other = nullptr;
  float t = 0.0f;  // where along the step the sweep first overlaps (0 start, 1 end)
  std::uint32_t order = 0;
};

float Dot(const b2Vec2& a, const b2Vec2& b) {
  return a.x * b.x + a.y * b.y;
}

// Distance (radii included) between a fixture child at `xf` and the points `points[0..count)`
// in world space rounded by `r`: one point is a circle, two a capsule (a swept circle).
float DistanceTo(const b2Vec2* points, int count, float r, const b2Shape* shape, int child,
                 const b2Transform& xf) {
  b2DistanceInput input;
  input.proxyA.Set(points, count, r);
  input.proxyB.Set(shape, child);
  input.transformA.SetIdentity();
  input.transformB = xf;
  input.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance;
}

// Whether a circle of radius `r` moving from c0 to c1 overlaps a fixture child at `xf`, and
// where along the way it first does (`t`, 0..1).
bool SweptCircleMeets(const b2Vec2& c0, const b2Vec2& c1, float r, const b2Shape* shape, int child,
                      const b2Transform& xf, float& t) {
  constexpr float kTouch = 10.0f * b2_epsilon;  // Box2D's own overlap tolerance
  const b2Vec2 d = c1 - c0;
  const float dd = Dot(d, d);
  if (shape->GetType() == b2Shape::e_circle) {
    const auto* circle = static_cast<const b2CircleShape*>(shape);
    const b2Vec2 center = b2Mul(xf, circle->m_p);
    const float reach = r + circle->m_radius;
    const b2Vec2 m = c0 - center;
    const float c = Dot(m, m) - reach * reach;
    if (c <= 0.0f) {
      t = 0.0f;
      return true;
    }
    if (dd <= 0.0f) return false;
    const float b = Dot(m, d);
    if (b >= 0.0f) return false;  // moving away
    const float disc = b * b - dd * c;
    if (disc < 0.0f) return false;
    t = (-b - std::sqrt(disc)) / dd;
    return t <= 1.0f;
  }
  const b2Vec2 ends[2] = {c0, c1};
  if (DistanceTo(ends, dd > 0.0f ? 2 : 1, r, shape, child, xf) >= kTouch) return false;
  // Where it first touches: conservative advancement along the straight sweep (the shapes are
  // convex, so the distance at a point bounds how far the circle can go untouched).
  const float length = std::sqrt(dd);
  t = 0.0f;
  for (int i = 0; i < 20; ++i) {
    const b2Vec2 at = c0 + t * d;
    const float gap = DistanceTo(&at, 1, r, shape, child, xf);
    if (gap < kTouch || length <= 0.0f) break;
    t = std::min(1.0f, t + gap / length);
    if (t >= 1.0f) break;
  }
  return true;
}

}  // namespace

// Box2D's listener and filter. During a step it only records; nothing of ours runs inside it.
class PhysicsWorld2D::ContactRecorder final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactRecorder(PhysicsWorld2D& owner) : owner_(owner) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return b2ContactFilter::ShouldCollide(a, b) && owner_.ShouldCollide(a, b);
  }

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  PhysicsWorld2D& owner_;
};

// Box2D's word that it removed a joint with one of its bodies: the joint's component forgets it,
// and a joint waiting for destruction is no longer waiting.
class PhysicsWorld2D::JointWatcher final : public b2DestructionListener {
 public:
  explicit JointWatcher(PhysicsWorld2D& owner) : owner_(owner) {}

  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

 private:
  PhysicsWorld2D& owner_;
};

struct PhysicsWorld2D::State {
  explicit State(PhysicsWorld2D& owner, glm::vec2 gravity)
      : world(b2Vec2(gravity.x, gravity.y)), recorder(owner), watcher(owner) {
    world.SetContactListener(&recorder);
    world.SetContactFilter(&recorder);
    world.SetDestructionListener(&watcher);
    b2BodyDef def;
    def.enabled = false;
    sentinel = world.CreateBody(&def);
  }

  b2World world;
  ContactRecorder recorder;
  JointWatcher watcher;
  // A disabled body without fixtures. Moving it makes Box2D look for new contacts at the start
  // of the next step, which refiltered fixtures need (Box2D would otherwise find them only
  // at the end of that step and report them one step late).
  b2Body* sentinel = nullptr;
  PairMap pairs;
  std::vector<ContactEvent> events;
  std::vector<std::uint64_t> held;
  std::vector<ComponentHandle> pendingSyncs;
  std::vector<b2Body*> doomedBodies;
  std::vector<b2Fixture*> doomedFixtures;
  std::vector<b2Joint*> doomedJoints;
  std::vector<ComponentHandle> recipients;
  std::vector<b2AABB> wakeBoxes;               // WakeAround's boxes, kept for their room
  std::vector<const b2Fixture*> wakeFixtures;  // the fixture of each of those boxes
  // Projectiles: entries [0, liveProjectiles) are in flight; the rest keep their lists' room.
  std::vector<ProjectileEntry> projectiles;
  std::size_t liveProjectiles = 0;
  ProjectileGrid grid;
  std::vector<ProjectileHit> hits;
  int quietDepth = 0;
  bool inStep = false;
  bool dispatching = false;
};

void PhysicsWorld2D::ContactRecorder::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr || a == b) return;
  State& s = *owner_.state_;
  PairState& pair = s.pairs[PairKey(a->GetInstanceID(), b->GetInstanceID())];
  if (pair.count++ > 0) return;
  if (pair.held) {
    pair.held = false;  // touching again after a rebuild: no exit, no new enter
    return;
  }
  pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  pair.a = a;
  pair.b = b;
  s.events.push_back({true, pair.trigger, pair.a, pair.b});
}

void PhysicsWorld2D::ContactRecorder::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr || a == b) return;
  State& s = *owner_.state_;
  const std::uint64_t key = PairKey(a->GetInstanceID(), b->GetInstanceID());
  auto it = s.pairs.find(key);
  if (it == s.pairs.end() || --it->second.count > 0) return;
  if (!s.inStep && s.quietDepth > 0) {
    it->second.held = true;
    s.held.push_back(key);
    return;
  }
  // Ends outside a step come from deactivation or destruction: not reported.
  if (s.inStep) s.events.push_back({false, it->second.trigger, it->second.a, it->second.b});
  s.pairs.erase(it);
}

void PhysicsWorld2D::JointWatcher::SayGoodbye(b2Joint* joint) {
  if (auto* owner = reinterpret_cast<DistanceJoint2D*>(joint->GetUserData().pointer)) {
    owner->Forget();
  }
  std::erase(owner_.state_->doomedJoints, joint);
}

PhysicsWorld2D::PhysicsWorld2D(glm::vec2 gravity)
    : state_(std::make_unique<State>(*this, gravity)) {
  assert(gCurrent == nullptr && "only one PhysicsWorld2D may exist at a time");
  gCurrent = this;
  gWarnedMissing = false;
  matrix_.fill(kAllLayers);
  // Components that came before the system join it now.
  if (World::HasCurrent()) {
    for (Rigidbody2D* body : World::Current().FindObjectsOfType<Rigidbody2D>()) body->Sync();
    for (Collider2D* collider : World::Current().FindObjectsOfType<Collider2D>()) {
      collider->Sync(Collider2D::Refresh::None);
    }
  }
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // The Engine destroys objects before systems, so these lists are normally empty by now.
  for (Rigidbody2D* body : bodies_) body->Detach();
  for (Collider2D* collider : colliders_) collider->Detach();
  for (b2Joint* j = state_->world.GetJointList(); j != nullptr; j = j->GetNext()) {
    if (auto* owner = reinterpret_cast<DistanceJoint2D*>(j->GetUserData().pointer)) owner->Forget();
  }
  bodies_.clear();
  colliders_.clear();
  state_.reset();
  if (gCurrent == this) gCurrent = nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
  return gCurrent;
}

PhysicsWorld2D* PhysicsWorld2D::Require(const Component& component) {
  if (gCurrent == nullptr && !gWarnedMissing) {
    gWarnedMissing = true;
    Console::Warning("2D physics: '" + component.gameObject().Name() +
                     "' has a body or collider but the engine has no PhysicsWorld2D; "
                     "nothing is simulated until one is added");
  }
  return gCurrent;
}

bool PhysicsWorld2D::InPlay(const Collider2D* c) {
  if (c == nullptr || c->dying_ || c->fixtures_.empty() || !c->IsActiveAndEnabled() ||
      c->gameObject().IsDestroying()) {
    return false;
  }
  const Rigidbody2D* rb = c->attached_.Get();
  return rb == nullptr || (rb->IsActiveAndEnabled() && rb->Simulated() && !rb->dying_);
}

Collider2D* PhysicsWorld2D::ColliderOf(const b2Fixture* fixture) {
  // Box2D offers no const access to user data; reading it does not change the fixture.
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

bool PhysicsWorld2D::ShouldCollide(const b2Fixture* a, const b2Fixture* b) const {
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  if (ca == nullptr || cb == nullptr) return true;  // fixtures made directly through Box2D
  return ((matrix_[static_cast<std::size_t>(ca->layer_)] >> cb->layer_) & 1u) != 0;
}

glm::vec2 PhysicsWorld2D::Gravity() const {
  const b2Vec2 g = state_->world.GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(glm::vec2 gravity) {
  state_->world.SetGravity(b2Vec2(gravity.x, gravity.y));
  for (b2Body* b = state_->world.GetBodyList(); b != nullptr; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld2D::SetIterations(int velocityIterations, int positionIterations) {
  velocityIterations_ = std::max(1, velocityIterations);
  positionIterations_ = std::max(1, positionIterations);
}

void PhysicsWorld2D::SetContinuousCollision(bool on) {
  state_->world.SetContinuousPhysics(on);
}

bool PhysicsWorld2D::ContinuousCollision() const {
  return state_->world.GetContinuousPhysics();
}

void PhysicsWorld2D::SetLayerCollision(int a, int b, bool collide) {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount);
  const auto ua = static_cast<std::size_t>(a);
  const auto ub = static_cast<std::size_t>(b);
  if (GetLayerCollision(a, b) == collide) return;
  if (collide) {
    matrix_[ua] |= 1u << ub;
    matrix_[ub] |= 1u << ua;
  } else {
    matrix_[ua] &= ~(1u << ub);
    matrix_[ub] &= ~(1u << ua);
  }
  Refilter(a);
  if (b != a) Refilter(b);
}

bool PhysicsWorld2D::GetLayerCollision(int a, int b) const {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount);
  return ((matrix_[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
}

std::uint32_t PhysicsWorld2D::LayerCollisionMask(int layer) const {
  assert(layer >= 0 && layer < kLayerCount);
  return matrix_[static_cast<std::size_t>(layer)];
}

void PhysicsWorld2D::FlagNewContacts() {
  state_->sentinel->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
}

void PhysicsWorld2D::Refilter(int layer) {
  for (Collider2D* c : colliders_) {
    if (c->layer_ == layer) c->ApplyFilter();
  }
}

b2World& PhysicsWorld2D::Box2DWorld() {
  return state_->world;
}
bool PhysicsWorld2D::IsLocked() const {
  return state_->world.IsLocked();
}

void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
  if (body.registryIndex_ != kUnregistered) return;
  body.registryIndex_ = bodies_.size();
  bodies_.push_back(&body);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
  const std::size_t i = body.registryIndex_;
  if (i == kUnregistered) return;
  assert(bodies_[i] == &body);
  bodies_[i] = bodies_.back();
  bodies_[i]->registryIndex_ = i;
  bodies_.pop_back();
  body.registryIndex_ = kUnregistered;
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
  if (collider.registryIndex_ != kUnregistered) return;
  collider.registryIndex_ = colliders_.size();
  colliders_.push_back(&collider);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
  const std::size_t i = collider.registryIndex_;
  if (i == kUnregistered) return;
  assert(colliders_[i] == &collider);
  colliders_[i] = colliders_.back();
  colliders_[i]->registryIndex_ = i;
  colliders_.pop_back();
  collider.registryIndex_ = kUnregistered;
}

void PhysicsWorld2D::AddProjectile(Rigidbody2D& body) {
  if (body.projectileIndex_ != kUnregistered) return;
  State& s = *state_;
  if (s.liveProjectiles == s.projectiles.size()) {
    // Slots and their touch lists are kept for the world's life (swapped, never freed), so a
    // projectile's first contacts in a slot do not allocate while frames run.
    s.projectiles.emplace_back().touches.reserve(kTouchesReserved);
  }
  ProjectileEntry& entry = s.projectiles[s.liveProjectiles];
  entry.body = &body;
  entry.touches.clear();
  body.projectileIndex_ = s.liveProjectiles++;
}

void PhysicsWorld2D::RemoveProjectile(Rigidbody2D& body) {
  const std::size_t i = body.projectileIndex_;
  if (i == kUnregistered) return;
  State& s = *state_;
  assert(i < s.liveProjectiles && s.projectiles[i].body == &body);
  const std::size_t last = --s.liveProjectiles;
  if (i != last) {
    std::swap(s.projectiles[i], s.projectiles[last]);
    s.projectiles[i].body->projectileIndex_ = i;
  }
  s.projectiles[last].body = nullptr;
  s.projectiles[last].touches.clear();
  body.projectileIndex_ = kUnregistered;
}

std::size_t PhysicsWorld2D::ProjectileCount() const {
  return state_->liveProjectiles;
}

std::size_t PhysicsWorld2D::ProjectileTargetCount() const {
  return state_->grid.Size();
}

void PhysicsWorld2D::RequestSync(Component& component) {
  state_->pendingSyncs.emplace_back(&component);
}

void PhysicsWorld2D::DestroyBodyWhenUnlocked(b2Body* body) {
  if (!IsLocked()) {
    state_->world.DestroyBody(body);
    return;
  }
  // The owner is going away: contacts ending with these fixtures must not reach it.
  for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    f->GetUserData().pointer = 0;
  }
  state_->doomedBodies.push_back(body);
}

void PhysicsWorld2D::DestroyFixtureWhenUnlocked(b2Fixture* fixture) {
  if (!IsLocked()) {
    fixture->GetBody()->DestroyFixture(fixture);
    return;
  }
  fixture->GetUserData().pointer = 0;
  state_->doomedFixtures.push_back(fixture);
}

b2Joint* PhysicsWorld2D::CreateJoint(const b2JointDef& def) {
  assert(!IsLocked() && "joints are made outside the physics step");
  return state_->world.CreateJoint(&def);
}

void PhysicsWorld2D::DestroyJointWhenUnlocked(b2Joint* joint) {
  joint->GetUserData().pointer = 0;
  if (!IsLocked()) {
    state_->world.DestroyJoint(joint);
    return;
  }
  state_->doomedJoints.push_back(joint);
}

void PhysicsWorld2D::BeginQuiet() {
  ++state_->quietDepth;
}
void PhysicsWorld2D::EndQuiet() {
  assert(state_->quietDepth > 0);
  --state_->quietDepth;
}
bool PhysicsWorld2D::InQuiet() const {
  return state_->quietDepth > 0;
}

void PhysicsWorld2D::ForgetHeldEnds(const Collider2D& collider) {
  State& s = *state_;
  if (s.held.empty()) return;
  const int id = collider.GetInstanceID();
  std::erase_if(s.held, [&](std::uint64_t key) {
    if (!Involves(key, id)) return false;
    auto it = s.pairs.find(key);
    if (it != s.pairs.end() && it->second.held && it->second.count == 0) s.pairs.erase(it);
    return true;
  });
}

void PhysicsWorld2D::ReleaseHeldEnds() {
  State& s = *state_;
  for (std::uint64_t key : s.held) {
    auto it = s.pairs.find(key);
    if (it == s.pairs.end() || !it->second.held || it->second.count > 0) continue;
    s.events.push_back({false, it->second.trigger, it->second.a, it->second.b});
    s.pairs.erase(it);
  }
  s.held.clear();
}

void PhysicsWorld2D::WakeAround(b2Body* body) {
  // Wakes every other non-static body with a proxy whose (fat) box overlaps one of the body's
  // fixture boxes and whose fixture the layer matrix lets that one meet (a body on a layer it
  // never meets stays asleep). One broad-phase query over the boxes' union, each proxy it finds
  // tested against every box: the same bodies as a query per box (a rope's line has twenty), for
  // one walk of the tree.
  std::vector<b2AABB>& boxes = state_->wakeBoxes;
  std::vector<const b2Fixture*>& owners = state_->wakeFixtures;
  boxes.clear();
  owners.clear();
  b2AABB all;
  for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      const b2AABB& box = f->GetAABB(child);
      if (boxes.empty()) {
        all = box;
      } else {
        all.Combine(box);
      }
      boxes.push_back(box);
      owners.push_back(f);
    }
  }
  if (boxes.empty()) return;
  struct Waker {
    const PhysicsWorld2D* world = nullptr;
    const b2BroadPhase* broadPhase = nullptr;
    const std::vector<b2AABB>* boxes = nullptr;
    const std::vector<const b2Fixture*>* owners = nullptr;
    b2Body* self = nullptr;
    bool QueryCallback(std::int32_t proxyId) {
      const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      b2Body* other = proxy->fixture->GetBody();
      if (other == self || other->GetType() == b2_staticBody) return true;
      const b2AABB& fat = broadPhase->GetFatAABB(proxyId);
      for (std::size_t i = 0; i < boxes->size(); ++i) {
        if (b2TestOverlap(fat, (*boxes)[i]) && world->ShouldCollide((*owners)[i], proxy->fixture)) {
          other->SetAwake(true);
          break;
        }
      }
      return true;
    }
  } waker;
  const b2BroadPhase& broadPhase = state_->world.GetContactManager().m_broadPhase;
  waker.broadPhase = &broadPhase;
  waker.world = this;
  waker.boxes = &boxes;
  waker.owners = &owners;
  waker.self = body;
  broadPhase.Query(&waker, all);
}

void PhysicsWorld2D::FlushDeferred() {
  State& s = *state_;
  // Joints first: a doomed body would take its joints along, and Box2D tells the watcher, which
  // takes them off this list.
  while (!s.doomedJoints.empty()) {
    b2Joint* joint = s.doomedJoints.back();
    s.doomedJoints.pop_back();
    s.world.DestroyJoint(joint);
  }
  if (!s.doomedFixtures.empty() || !s.doomedBodies.empty()) {
    const std::unordered_set<b2Body*> bodies(s.doomedBodies.begin(), s.doomedBodies.end());
    for (b2Fixture* f : s.doomedFixtures) {
      if (bodies.count(f->GetBody()) == 0) f->GetBody()->DestroyFixture(f);
    }
    for (b2Body* b : s.doomedBodies) s.world.DestroyBody(b);
    s.doomedFixtures.clear();
    s.doomedBodies.clear();
  }
  if (s.pendingSyncs.empty()) return;
  std::vector<ComponentHandle> syncs = std::move(s.pendingSyncs);
  s.pendingSyncs.clear();
  for (const ComponentHandle& h : syncs) {
    Component* c = h.Get();
    if (auto* body = dynamic_cast<Rigidbody2D*>(c)) {
      body->Sync();
    } else if (auto* collider = dynamic_cast<Collider2D*>(c)) {
      collider->Sync(Collider2D::Refresh::Quiet);
    }
  }
}

void PhysicsWorld2D::PushTransforms() {
  for (Rigidbody2D* body : bodies_) body->SyncFromTransform();
  for (Collider2D* collider : colliders_) collider->PreStep();
}

void PhysicsWorld2D::SyncTransforms() {
  if (IsLocked()) return;
  FlushDeferred();
  PushTransforms();
}

void PhysicsWorld2D::WriteBack() {
  for (Rigidbody2D* body : bodies_) body->PostStep();
}

void PhysicsWorld2D::FixedStep(float dt) {
  if (dt <= 0.0f) return;
  FlushDeferred();
  PushTransforms();
  for (Rigidbody2D* body : bodies_) body->ApplyMoves(dt);
  state_->inStep = true;
  state_->world.Step(dt, velocityIterations_, positionIterations_);
  state_->inStep = false;
  FlushDeferred();
  MoveProjectiles(dt);
  WriteBack();
  ReleaseHeldEnds();
  Dispatch();
}

void PhysicsWorld2D::CollectProjectileTargets() {
  State& s = *state_;
  s.grid.Clear();
  std::uint32_t meets = 0;
  for (std::size_t i = 0; i < s.liveProjectiles; ++i) {
    for (const b2Fixture* f = s.projectiles[i].body->body_->GetFixtureList(); f != nullptr;
         f = f->GetNext()) {
      if (const Collider2D* c = ColliderOf(f))
        meets |= matrix_[static_cast<std::size_t>(c->layer_)];
    }
  }
  if (meets == 0) return;
  // Projectile bodies are never enabled in Box2D, so this leaves them out.
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    if (((meets >> c->layer_) & 1u) == 0 || c->body_ == nullptr || !c->body_->IsEnabled() ||
        !InPlay(c)) {
      continue;
    }
    ProjectileGrid::Item item;
    item.collider = c;
    item.layerBit = 1u << c->layer_;
    item.dynamic = c->body_->GetType() == b2_dynamicBody;
    item.order = static_cast<std::uint32_t>(i);
    for (const b2Fixture* f : c->fixtures_) {
      item.fixture = f;
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        item.child = child;
        item.box = f->GetAABB(child);
        s.grid.Add(item);
      }
    }
  }
  s.grid.Build();
}

void PhysicsWorld2D::MoveProjectiles(float dt) {
  State& s = *state_;
  if (s.liveProjectiles == 0) return;
  CollectProjectileTargets();
  const b2Vec2 gravity = s.world.GetGravity();
  for (std::size_t i = 0; i < s.liveProjectiles; ++i) {
    Rigidbody2D& rb = *s.projectiles[i].body;
    b2Body* body = rb.body_;
    const b2Transform start = body->GetTransform();
    if (body->GetType() != b2_staticBody) {
      // Box2D's own integration of a body without contacts (b2Island::Solve).
      b2Vec2 v = body->GetLinearVelocity();
      float w = body->GetAngularVelocity();
      if (body->GetType() == b2_dynamicBody) {
        const float mass = body->GetMass();
        const float inverseMass = mass > 0.0f ? 1.0f / mass : 0.0f;
        const b2Vec2 force(rb.pendingForce_.x, rb.pendingForce_.y);
        v += dt * (body->GetGravityScale() * gravity + inverseMass * force);
        v *= 1.0f / (1.0f + dt * body->GetLinearDamping());
        w *= 1.0f / (1.0f + dt * body->GetAngularDamping());
      }
      const b2Vec2 translation = dt * v;
      if (Dot(translation, translation) > b2_maxTranslationSquared) {
        v *= b2_maxTranslation / translation.Length();
      }
      const float rotation = dt * w;
      if (rotation * rotation > b2_maxRotationSquared) w *= b2_maxRotation / std::abs(rotation);
      const b2Vec2 center = body->GetWorldCenter() + dt * v;
      const float angle = body->GetAngle() + dt * w;
      const b2Vec2 origin = center - b2Mul(b2Rot(angle), body->GetLocalCenter());
      body->SetTransform(origin, angle);
      body->SetLinearVelocity(v);
      body->SetAngularVelocity(w);
    }
    rb.pendingForce_ = glm::vec2(0.0f);
    SweepProjectile(i, start);
  }
}

void PhysicsWorld2D::SweepProjectile(std::size_t index, const b2Transform& start) {
  State& s = *state_;
  ProjectileEntry& entry = s.projectiles[index];
  b2Body* body = entry.body->body_;
  const b2Transform& end = body->GetTransform();
  const bool dynamic = body->GetType() == b2_dynamicBody;
  s.hits.clear();
  if (!s.grid.Empty()) {
    for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      Collider2D* mine = ColliderOf(f);
      if (mine == nullptr || !InPlay(mine)) continue;
      const std::uint32_t meets = matrix_[static_cast<std::size_t>(mine->layer_)];
      const b2Shape* shape = f->GetShape();
      for (int child = 0; child < shape->GetChildCount(); ++child) {
        b2Vec2 c0(0.0f, 0.0f);
        b2Vec2 c1(0.0f, 0.0f);
        float radius = 0.0f;
        const bool circle = shape->GetType() == b2Shape::e_circle;
        b2AABB box;
        if (circle) {
          const auto* round = static_cast<const b2CircleShape*>(shape);
          c0 = b2Mul(start, round->m_p);
          c1 = b2Mul(end, round->m_p);
          radius = round->m_radius;
          box.lowerBound.Set(std::min(c0.x, c1.x) - radius, std::min(c0.y, c1.y) - radius);
          box.upperBound.Set(std::max(c0.x, c1.x) + radius, std::max(c0.y, c1.y) + radius);
        } else {
          shape->ComputeAABB(&box, end, child);
        }
        s.grid.Query(box, [&](const ProjectileGrid::Item& item) {
          if ((meets & item.layerBit) == 0 || item.collider == mine) return;
          if (!dynamic && !item.dynamic) return;
          if (!b2TestOverlap(box, item.box)) return;
          const b2Body* other = item.fixture->GetBody();
          float t = 1.0f;
          if (circle) {
            if (!SweptCircleMeets(c0, c1, radius, item.fixture->GetShape(), item.child,
                                  other->GetTransform(), t)) {
              return;
            }
          } else if (!b2TestOverlap(shape, child, item.fixture->GetShape(), item.child, end,
                                    other->GetTransform())) {
            return;
          }
          s.hits.push_back({mine, item.collider, t, item.order});
        });
      }
    }
  }
  std::sort(s.hits.begin(), s.hits.end(), [](const ProjectileHit& a, const ProjectileHit& b) {
    if (a.t != b.t) return a.t < b.t;
    if (a.order != b.order) return a.order < b.order;
    return a.mine->GetInstanceID() < b.mine->GetInstanceID();
  });

  std::vector<ProjectileTouch>& touches = entry.touches;
  for (ProjectileTouch& touch : touches) touch.seen = false;
  for (std::size_t h = 0; h < s.hits.size(); ++h) {
    const ProjectileHit& hit = s.hits[h];
    // The same pair through another fixture or child: reported once, where it came first.
    bool repeat = false;
    for (std::size_t e = 0; e < h && !repeat; ++e) {
      repeat = s.hits[e].mine == hit.mine && s.hits[e].other == hit.other;
    }
    if (repeat) continue;
    bool lasting = false;
    for (ProjectileTouch& touch : touches) {
      if (touch.mine.Get() == hit.mine && touch.other.Get() == hit.other &&
          touch.mineEpoch == hit.mine->contactEpoch_ &&
          touch.otherEpoch == hit.other->contactEpoch_) {
        touch.seen = true;
        lasting = true;
        break;
      }
    }
    if (lasting) continue;
    ProjectileTouch touch;
    touch.mine = hit.mine;
    touch.other = hit.other;
    touch.mineEpoch = hit.mine->contactEpoch_;
    touch.otherEpoch = hit.other->contactEpoch_;
    touch.seen = true;
    touches.push_back(touch);
    s.events.push_back({true, true, touch.mine, touch.other});
  }
  // Contacts the sweep no longer makes end here; those Box2D's rules ended (a collider rebuilt
  // afresh, gone or out of the simulation) end without an exit.
  std::erase_if(touches, [&](const ProjectileTouch& touch) {
    if (touch.seen) return false;
    const Collider2D* mine = touch.mine.Get();
    const Collider2D* other = touch.other.Get();
    if (mine != nullptr && other != nullptr && mine->contactEpoch_ == touch.mineEpoch &&
        other->contactEpoch_ == touch.otherEpoch && InPlay(mine) && InPlay(other)) {
      s.events.push_back({false, true, touch.mine, touch.other});
    }
    return true;
  });
}

void PhysicsWorld2D::Dispatch() {
  State& s = *state_;
  if (s.events.empty()) return;
  assert(!s.dispatching && "contact dispatch is not re-entrant");
  s.dispatching = true;
  std::vector<ContactEvent> events = std::move(s.events);
  s.events.clear();

  // Calls the handler on every component of `self`'s object (and of its rigidbody's object),
  // re-checking both colliders before each call: an earlier handler may have ended either.
  auto deliver = [&](const ContactEvent& e, Collider2D& self, Collider2D& other) {
    s.recipients.clear();
    GameObject& own = self.gameObject();
    for (const auto& c : own.Components()) s.recipients.emplace_back(c.get());
    if (Rigidbody2D* rb = self.AttachedRigidbody(); rb != nullptr && &rb->gameObject() != &own) {
      for (const auto& c : rb->gameObject().Components()) s.recipients.emplace_back(c.get());
    }
    for (const ComponentHandle& h : s.recipients) {
      if (!InPlay(e.a.Get()) || !InPlay(e.b.Get())) return;
      Component* c = h.Get();
      if (c == nullptr) continue;
      if (e.trigger) {
        e.begin ? c->OnTriggerEnter2D(other) : c->OnTriggerExit2D(other);
      } else {
        e.begin ? c->OnCollisionEnter2D(other) : c->OnCollisionExit2D(other);
      }
    }
  };

  for (const ContactEvent& e : events) {
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!InPlay(a) || !InPlay(b)) continue;
    deliver(e, *a, *b);
    deliver(e, *b, *a);
  }
  s.recipients.clear();
  s.dispatching = false;
  if (s.events.empty()) {
    events.clear();
    s.events = std::move(events);  // keep the capacity for the next step
  }
}

Collider2D* PhysicsWorld2D::OverlapCircle(glm::vec2 center, float radius, std::uint32_t layerMask) {
  std::vector<Collider2D*> all = OverlapCircleAll(center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(glm::vec2 center, float radius,
                                                          std::uint32_t layerMask) {
  SyncTransforms();
  struct Query final : b2QueryCallback {
    b2CircleShape circle;
    b2Transform at;
    std::uint32_t mask = 0;
    bool triggers = true;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* fixture) override {
      Collider2D* c = ColliderOf(fixture);
      if (c == nullptr || ((mask >> c->Layer()) & 1u) == 0) return true;
      if (!triggers && fixture->IsSensor()) return true;
      if (std::find(found.begin(), found.end(), c) != found.end()) return true;
      const b2Transform& xf = fixture->GetBody()->GetTransform();
      for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
        if (b2TestOverlap(&circle, 0, fixture->GetShape(), child, at, xf)) {
          found.push_back(c);
          break;
        }
      }
      return true;
    }
  } query;
  query.circle.m_radius = std::max(radius, 0.0f);
  query.at.Set(b2Vec2(center.x, center.y), 0.0f);
  query.mask = layerMask;
  query.triggers = queriesHitTriggers_;
  b2AABB box;
  box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
  box.upperBound = b2Vec2(center.x + radius, center.y + radius);
  state_->world.QueryAABB(&query, box);
  // Projectiles are not in Box2D's tree.
  State& s = *state_;
  for (std::size_t i = 0; i < s.liveProjectiles; ++i) {
    for (b2Fixture* f = s.projectiles[i].body->body_->GetFixtureList(); f != nullptr;
         f = f->GetNext()) {
      query.ReportFixture(f);
    }
  }
  return std::move(query.found);
}

std::optional<RaycastHit2D> PhysicsWorld2D::RayCast(glm::vec2 origin, glm::vec2 direction,
                                                    float distance, std::uint32_t layerMask) {
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (length <= 1e-9f || !(distance > 0.0f)) return std::nullopt;
  SyncTransforms();
  direction /= length;
  struct Cast final : b2RayCastCallback {
    std::uint32_t mask = 0;
    bool triggers = true;
    std::optional<RaycastHit2D> hit;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      Collider2D* c = ColliderOf(fixture);
      if (c == nullptr || ((mask >> c->Layer()) & 1u) == 0) return -1.0f;
      if (!triggers && fixture->IsSensor()) return -1.0f;
      hit = RaycastHit2D{c, {point.x, point.y}, {normal.x, normal.y}, fraction, 0.0f};
      return fraction;  // clip: only nearer hits from now on
    }
  } cast;
  cast.mask = layerMask;
  cast.triggers = queriesHitTriggers_;
  const glm::vec2 end = origin + direction * distance;
  state_->world.RayCast(&cast, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  // Projectiles are not in Box2D's tree: each is tested against the ray as clipped so far.
  State& s = *state_;
  for (std::size_t i = 0; i < s.liveProjectiles; ++i) {
    for (b2Fixture* f = s.projectiles[i].body->body_->GetFixtureList(); f != nullptr;
         f = f->GetNext()) {
      b2RayCastInput input;
      input.p1.Set(origin.x, origin.y);
      input.p2.Set(end.x, end.y);
      input.maxFraction = cast.hit ? cast.hit->fraction : 1.0f;
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        b2RayCastOutput output;
        if (!f->RayCast(&output, input, child)) continue;
        const b2Vec2 point = input.p1 + output.fraction * (input.p2 - input.p1);
        cast.ReportFixture(f, point, output.normal, output.fraction);
        if (cast.hit) input.maxFraction = cast.hit->fraction;
      }
    }
  }
  if (cast.hit) cast.hit->distance = cast.hit->fraction * distance;
  return cast.hit;
}

}  // namespace engine
