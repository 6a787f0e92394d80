#include "engine/physics/PhysicsWorld2D.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <box2d/box2d.h>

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
  struct Waker final : b2QueryCallback {
    b2Body* self = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
      b2Body* other = fixture->GetBody();
      if (other != self && other->GetType() != b2_staticBody) other->SetAwake(true);
      return true;
    }
  } waker;
  waker.self = body;
  for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      state_->world.QueryAABB(&waker, f->GetAABB(child));
    }
  }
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
  WriteBack();
  ReleaseHeldEnds();
  Dispatch();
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
  if (cast.hit) cast.hit->distance = cast.hit->fraction * distance;
  return cast.hit;
}

}  // namespace engine
