/*
 * Keeps a collider's Box2D fixtures in step with its component's state, transform, layer and
 * material. Sync is the central path: it takes the nearest rigidbody's body or makes a static one,
 * computes the placement on it, and has the subclass's BuildShapes add fixtures through AddCircle,
 * AddPolygon or AddEdge. PreStep repeats only as much of this as a changed transform or layer
 * calls for. A Sync that meets a locked world is queued and run later. Setting changes mostly
 * rebuild inside a quiet scope, where pairs that still touch afterwards see neither exit nor
 * enter.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>

#include <box2d/box2d.h>
#include <glm/common.hpp>

#include "Pose2D.hpp"
#include "engine/core/Console.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

// The tolerance is absolute: a drift of 0.000004 leaves the shapes alone, while 0.00002 in one
// component has them rebuilt.
bool SamePlacement(glm::vec2 p1, float a1, glm::vec2 s1, glm::vec2 p2, float a2, glm::vec2 s2) {
  constexpr float kTolerance = 1e-5f;
  const glm::vec2 dp = p1 - p2;
  const glm::vec2 ds = s1 - s2;
  return std::abs(dp.x) < kTolerance && std::abs(dp.y) < kTolerance &&
         std::abs(Pose2D::WrapAngle(a1 - a2)) < kTolerance && std::abs(ds.x) < kTolerance &&
         std::abs(ds.y) < kTolerance;
}

}  // namespace

// The derived part is already gone here, so BuildShapes must not be reached: fixtures and body are
// dropped directly, without Sync.
Collider2D::~Collider2D() {
  dying_ = true;
  if (body_ == nullptr && fixtures_.empty()) return;
  // Normally gone in OnDisable/OnDestroy; this covers a collider freed without them.
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
    DestroyFixtures();
    DestroyOwnBody();
    world->RemoveCollider(*this);
  }
}

// Enabling and disabling make the same call, as Sync reads the active state itself and builds or
// tears down to match.
void Collider2D::OnEnable() {
  Sync(Refresh::None);
}
void Collider2D::OnDisable() {
  Sync(Refresh::None);
}

void Collider2D::OnDestroy() {
  // Set before Sync, which then tears down even if the component still counts as enabled.
  dying_ = true;
  Sync(Refresh::None);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  return ownsBody_ || body_ == nullptr ? nullptr : attached_.Get();
}

// The search starts at this object, so its own rigidbody wins over a parent's. A disabled
// rigidbody is still returned; only a dying one is passed over.
Rigidbody2D* Collider2D::FindRigidbody() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->Parent()) {
    for (const auto& c : t->gameObject().Components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
      if (rb != nullptr && !rb->dying_) return rb;
    }
  }
  return nullptr;
}

// Needs ownsBody_ and attached_ to be current. Position and angle leave their defaults only for a
// rigidbody on another object: a collider 2 units right of an unrotated body gets (2, 0). Scale is
// the world scale, because Box2D bodies have none.
Collider2D::Placement Collider2D::ComputePlacement() const {
  Placement p;
  const glm::vec3 scale = transform().LossyScale();
  p.scale = {scale.x, scale.y};
  const Rigidbody2D* rb = ownsBody_ ? nullptr : attached_.Get();
  if (rb != nullptr && &rb->gameObject() != &gameObject()) {
    const Pose2D rel = Pose2D::Of(transform()).RelativeTo(Pose2D::Of(rb->transform()));
    p.position = rel.position;
    p.angle = rel.angle;
  }
  return p;
}

// With None, fixtures stay if the body is still the right one; Quiet and Loud both replace them,
// but Loud lets touching pairs begin anew. A change of body under None is quiet too.
void Collider2D::Sync(Refresh refresh) {
  const bool wanted = IsActiveAndEnabled() && !dying_ && !gameObject().IsDestroying();
  // With nothing to tear down, this leaves before Require, which would warn about a missing world.
  if (!wanted && body_ == nullptr && registryIndex_ == PhysicsWorld2D::kUnregistered) return;
  PhysicsWorld2D* world = PhysicsWorld2D::Require(*this);
  if (world == nullptr) return;
  // Box2D cannot create bodies or fixtures while its world is locked; FlushDeferred calls Sync
  // again afterwards.
  if (world->IsLocked()) {
    world->RequestSync(*this);
    return;
  }
  if (!wanted) {
    // Fixtures go before the body: DestroyOwnBody empties fixtures_, after which DestroyFixtures
    // would return early and leave this collider's held ends in the world.
    DestroyFixtures();
    DestroyOwnBody();
    attached_.Reset();
    world->RemoveCollider(*this);
    return;
  }
  Rigidbody2D* rb = FindRigidbody();
  b2Body* target = nullptr;
  if (rb != nullptr) {
    target = rb->EnsureBody();
    if (target == nullptr) return;  // no body can be made now; Sync runs again when it can
  } else if (ownsBody_) {
    target = body_;
  }
  const bool hadFixtures = !fixtures_.empty();
  const bool quiet = hadFixtures && refresh != Refresh::Loud;
  // Opened before the old fixtures go, so that their ended contacts are held. No return may come
  // between here and EndQuiet, or the quiet depth would stay raised.
  if (quiet) world->BeginQuiet();
  // Must run while attached_ and ownsBody_ still describe the old body: DestroyFixtures uses them
  // to find the rigidbody whose mass changes.
  if (hadFixtures && (refresh != Refresh::None || body_ != target || target == nullptr)) {
    DestroyFixtures();
  }
  if (rb != nullptr) {
    DestroyOwnBody();
  } else if (!ownsBody_) {
    const Pose2D pose = Pose2D::Of(transform());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    target = world->Box2DWorld().CreateBody(&def);
    ownsBody_ = true;
  }
  // These fields are set before the build below: ComputePlacement reads attached_, AddFixture
  // reads body_, and WakeAround filters by layer_.
  body_ = target;
  attached_ = rb;
  parent_ = transform().Parent();
  layer_ = Layer();
  assert(layer_ >= 0 && layer_ < PhysicsWorld2D::kLayerCount && "layers are 0..31");
  // Without asserts, layer 40 becomes 31 and -1 becomes 0, which keeps indexing and shifts in the
  // world's layer matrix in range.
  layer_ = std::clamp(layer_, 0, PhysicsWorld2D::kLayerCount - 1);
  syncedVersion_ = transform().Version();
  if (fixtures_.empty()) {
    placement_ = ComputePlacement();
    BuildFixtures();
  }
  if (quiet) world->EndQuiet();
  world->AddCollider(*this);
  if (rb != nullptr) rb->ApplyMass();
}

// Without a body the new setting simply waits in its field until a later Sync builds from it.
void Collider2D::Rebuild() {
  if (body_ != nullptr) Sync(Refresh::Quiet);
}

// Expects body_ and placement_ to be set and the old fixtures gone. BuildShapes may add nothing,
// for example for a zero radius; the collider then stays registered without fixtures.
void Collider2D::BuildFixtures() {
  assert(fixtures_.empty() && body_ != nullptr);
  BuildShapes();
  if (fixtures_.empty()) return;
  // A new fixture on a sleeping body meets nothing until something wakes it.
  if (body_->GetType() == b2_staticBody) {
    // SetAwake has no effect on a static body, so the bodies around it are woken instead.
    PhysicsWorld2D::Current()->WakeAround(body_);
  } else {
    body_->SetAwake(true);
  }
}

void Collider2D::DestroyFixtures() {
  if (fixtures_.empty()) return;
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  for (b2Fixture* f : fixtures_) world->DestroyFixtureWhenUnlocked(f);
  fixtures_.clear();
  // Outside a quiet scope the collider counts as new. A projectile touch recorded at epoch 3 no
  // longer matches once this makes it 4, so it ends without an exit, and ends held earlier are
  // dropped.
  if (!world->InQuiet()) {
    ++contactEpoch_;
    world->ForgetHeldEnds(*this);
  }
  if (Rigidbody2D* rb = ownsBody_ ? nullptr : attached_.Get()) rb->ApplyMass();
}

void Collider2D::DestroyOwnBody() {
  // A rigidbody's body is not this collider's to destroy.
  if (!ownsBody_) return;
  fixtures_.clear();  // they go with the body
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  if (!world->InQuiet()) ++contactEpoch_;
  world->DestroyBodyWhenUnlocked(body_);
  body_ = nullptr;
  ownsBody_ = false;
}

// Drops the pointers without destroying what they point to, unlike DestroyOwnBody. Leaving the
// registry stops PreStep until Sync adds the collider again.
void Collider2D::LoseBody() {
  fixtures_.clear();
  body_ = nullptr;
  ownsBody_ = false;
  attached_.Reset();
  if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->RemoveCollider(*this);
}

void Collider2D::Detach() {
  fixtures_.clear();
  body_ = nullptr;
  ownsBody_ = false;
  attached_.Reset();
  // Reset by hand because the world's destructor is iterating its collider list when it calls
  // this; RemoveCollider would reorder that list.
  registryIndex_ = PhysicsWorld2D::kUnregistered;
}

// Runs for each registered collider before a step and before world queries, so the unchanged case
// leaves at once.
void Collider2D::PreStep() {
  const Transform& t = transform();
  const int layer = Layer();
  if (t.Version() == syncedVersion_ && layer == layer_) return;
  if (t.Parent() != parent_) {
    Sync(Refresh::None);  // re-parented: maybe under another rigidbody
    return;
  }
  // Moved only by its own rigidbody's write-back (the common case: every awake body, every
  // step): the placement on the body is what it was, as it depends on the object's scale and
  // its pose relative to the body, neither of which that write changes.
  if (layer == layer_ && !ownsBody_ && body_ != nullptr) {
    const Rigidbody2D* rb = attached_.Get();
    // The versions must match exactly. If this collider synced at 7 and the write-back went from 7
    // to 8, version 8 is skipped; a further change to 9 takes the full path below.
    if (rb != nullptr && &rb->gameObject() == &gameObject() &&
        syncedVersion_ == rb->writeFromVersion_ && t.Version() == rb->writeToVersion_) {
      syncedVersion_ = t.Version();
      return;
    }
  }
  syncedVersion_ = t.Version();
  if (layer != layer_) {
    assert(layer >= 0 && layer < PhysicsWorld2D::kLayerCount && "layers are 0..31");
    layer_ = std::clamp(layer, 0, PhysicsWorld2D::kLayerCount - 1);
    ApplyFilter();
  }
  if (body_ == nullptr) return;
  if (ownsBody_) {
    const Pose2D pose = Pose2D::Of(t);
    const b2Vec2 now = body_->GetPosition();
    // Position is compared exactly, since the body holds the very floats it was given; the angle
    // is wrapped and gets a little slack.
    if (now.x != pose.position.x || now.y != pose.position.y ||
        std::abs(Pose2D::WrapAngle(body_->GetAngle() - pose.angle)) > 1e-6f) {
      body_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
      // Must follow SetTransform: WakeAround works from the fixture boxes, which only now cover
      // the new place.
      PhysicsWorld2D::Current()->WakeAround(body_);
    }
  }
  // For a collider with its own body only the scale can differ here, so moving it does not rebuild
  // its shapes.
  const Placement p = ComputePlacement();
  if (SamePlacement(p.position, p.angle, p.scale, placement_.position, placement_.angle,
                    placement_.scale)) {
    return;
  }
  // Moved on its body or rescaled: the shapes are rebuilt where they now are.
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  world->BeginQuiet();
  DestroyFixtures();
  // Set before BuildFixtures, because the Add methods map their points through placement_.
  placement_ = p;
  BuildFixtures();
  world->EndQuiet();
  // DestroyFixtures asked for the mass while this collider had no fixtures; this call takes in the
  // new ones.
  if (Rigidbody2D* rb = AttachedRigidbody()) rb->ApplyMass();
}

void Collider2D::ApplyFilter() {
  if (fixtures_.empty()) return;
  // Refilter has existing contacts checked against the new layer in the next step; FlagNewContacts
  // has newly allowed pairs looked for as that step starts.
  for (b2Fixture* f : fixtures_) f->Refilter();
  PhysicsWorld2D::Current()->FlagNewContacts();
}

void Collider2D::AddFixture(const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = friction_;
  def.restitution = bounciness_;
  def.density = 1.0f;
  def.isSensor = trigger_;
  // ColliderOf reads this back in contact callbacks and queries. A fixture that outlives its
  // collider during a locked step has it zeroed first.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  // Box2D clones the shape, so callers may pass one from their stack.
  fixtures_.push_back(body_->CreateFixture(&def));
}

namespace {

// Collider-local point (offset included) to the body's frame.
b2Vec2 ToBody(const glm::vec2& local, const glm::vec2& position, float angle,
              const glm::vec2& scale) {
  // Scale comes before the pose: with no rotation, local (1, 2) at scale (2, 1) becomes (2, 2),
  // and position (5, 0) puts it at (7, 2).
  const glm::vec2 p = Pose2D{position, angle}.Apply(local * scale);
  return {p.x, p.y};
}

// A circle cannot become an ellipse, so the larger magnitude counts: scale (-3, 2) gives 3.
float MaxScale(const glm::vec2& s) {
  return std::max(std::abs(s.x), std::abs(s.y));
}

}  // namespace

void Collider2D::AddCircle(glm::vec2 center, float radius) {
  const float r = radius * MaxScale(placement_.scale);
  // Written as a negation so that NaN is refused along with zero and negative radii.
  if (!(r > 0.0f)) {
    Console::Warning("2D physics: '" + gameObject().Name() + "' has a circle of radius " +
                     std::to_string(radius) + "; it gets no fixture");
    return;
  }
  b2CircleShape circle;
  circle.m_p = ToBody(offset_ + center, placement_.position, placement_.angle, placement_.scale);
  circle.m_radius = r;
  AddFixture(circle);
}

void Collider2D::AddPolygon(const std::vector<glm::vec2>& points) {
  assert(points.size() <= static_cast<std::size_t>(b2_maxPolygonVertices) &&
         "a polygon collider has at most 8 points");
  // Without asserts, points past the eighth are dropped rather than overrunning the array.
  const std::size_t count =
      std::min(points.size(), static_cast<std::size_t>(b2_maxPolygonVertices));
  b2Vec2 mapped[b2_maxPolygonVertices];
  for (std::size_t i = 0; i < count; ++i) {
    mapped[i] =
        ToBody(offset_ + points[i], placement_.position, placement_.angle, placement_.scale);
  }
  // Box2D needs three points spanning an area once near-duplicates are welded.
  bool spans = false;
  // The cross product is twice a triangle's area, measured after scaling, so a zero scale on one
  // axis is refused too. With the default slop of 0.005 the limit is 0.0001: legs of 0.1 by 0.1
  // pass with 0.01.
  constexpr float kMinCross = 4.0f * b2_linearSlop * b2_linearSlop;
  for (std::size_t i = 0; i < count && !spans; ++i) {
    for (std::size_t j = i + 1; j < count && !spans; ++j) {
      for (std::size_t k = j + 1; k < count && !spans; ++k) {
        spans = std::abs(b2Cross(mapped[j] - mapped[i], mapped[k] - mapped[i])) > kMinCross;
      }
    }
  }
  if (!spans) {
    Console::Warning("2D physics: '" + gameObject().Name() + "' has a polygon of " +
                     std::to_string(points.size()) + " points without area; it gets no fixture");
    return;
  }
  b2PolygonShape polygon;
  // Set builds the convex hull, so point order does not matter, even when a negative scale mirrors
  // it, and dents are filled in.
  polygon.Set(mapped, static_cast<int32>(count));
  AddFixture(polygon);
}

void Collider2D::AddEdge(glm::vec2 a, glm::vec2 b, float radius) {
  const b2Vec2 pa = ToBody(offset_ + a, placement_.position, placement_.angle, placement_.scale);
  const b2Vec2 pb = ToBody(offset_ + b, placement_.position, placement_.angle, placement_.scale);
  // ReshapeEdges counts segments with this same test; the two must agree, or its fixtures would no
  // longer match the points.
  if (b2DistanceSquared(pa, pb) < b2_linearSlop * b2_linearSlop) return;
  b2EdgeShape edge;
  edge.SetTwoSided(pa, pb);
  edge.m_radius = std::max(radius * MaxScale(placement_.scale), b2_polygonRadius);
  AddFixture(edge);
}

// Moves the existing edge fixtures in place. A false return comes before anything is changed, so
// the caller can fall back to Rebuild.
bool Collider2D::ReshapeEdges(const std::vector<glm::vec2>& points, float radius) {
  if (body_ == nullptr || !ownsBody_ || fixtures_.empty() || !IsActiveAndEnabled()) return false;
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  if (world == nullptr || world->IsLocked()) return false;
  const Placement p = ComputePlacement();
  if (!SamePlacement(p.position, p.angle, p.scale, placement_.position, placement_.angle,
                     placement_.scale)) {
    return false;
  }
  for (const b2Fixture* f : fixtures_) {
    // The static_cast below relies on each fixture being an edge.
    if (f->GetType() != b2Shape::e_edge) return false;
  }
  auto corner = [&](const glm::vec2& local) {
    return ToBody(offset_ + local, placement_.position, placement_.angle, placement_.scale);
  };
  // The segments AddEdge would keep (it skips those shorter than Box2D's tolerance).
  std::size_t kept = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (b2DistanceSquared(corner(points[i - 1]), corner(points[i])) >=
        b2_linearSlop * b2_linearSlop) {
      ++kept;
    }
  }
  // Fixtures and kept segments pair up one to one. Five points with one neighbour doubled make
  // four segments, of which three are kept, so exactly three fixtures are needed.
  if (kept != fixtures_.size()) return false;
  const float edgeRadius = std::max(radius * MaxScale(placement_.scale), b2_polygonRadius);
  // What touches the line now wakes, so that its contact is looked at again (a body asleep on
  // the old line would otherwise hang where the line was).
  for (b2ContactEdge* ce = body_->GetContactList(); ce != nullptr; ce = ce->next) {
    if (ce->other->GetType() != b2_staticBody) ce->other->SetAwake(true);
  }
  std::size_t next = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const b2Vec2 pa = corner(points[i - 1]);
    const b2Vec2 pb = corner(points[i]);
    if (b2DistanceSquared(pa, pb) < b2_linearSlop * b2_linearSlop) continue;
    // The index moves only for kept segments, so the count check above keeps it in range.
    auto* edge = static_cast<b2EdgeShape*>(fixtures_[next++]->GetShape());
    edge->SetTwoSided(pa, pb);
    edge->m_radius = edgeRadius;
  }
  // Setting the body where it is moves every fixture's box in the broad phase and has the next
  // step look for new contacts; bodies asleep against the old line wake to meet the new one.
  body_->SetTransform(body_->GetPosition(), body_->GetAngle());
  world->WakeAround(body_);
  return true;
}

// Rebuild would not do here: it is quiet, and a held pair that touches again keeps its old trigger
// flag.
void Collider2D::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  // A new kind of contact: what touches it now meets it afresh.
  if (body_ != nullptr) Sync(Refresh::Loud);
}

void Collider2D::SetOffset(glm::vec2 offset) {
  offset_ = offset;
  Rebuild();
}

// Box2D stores the mixed friction in a contact when it is made, so changing only the fixture would
// leave touching pairs on the old value. Negative input becomes 0.
void Collider2D::SetFriction(float friction) {
  friction_ = std::max(friction, 0.0f);
  Rebuild();
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = std::max(bounciness, 0.0f);
  Rebuild();
}

Bounds2D Collider2D::Bounds() const {
  // Without fixtures the result is an empty box at the object's position, not at the origin.
  if (fixtures_.empty() || body_ == nullptr) {
    const glm::vec2 p = Pose2D::Of(transform()).position;
    return {p, p};
  }
  glm::vec2 lo(std::numeric_limits<float>::max());
  // The box starts inside out so that the first part sets both corners. The negated max is needed
  // because min() is the smallest positive float.
  glm::vec2 hi(-std::numeric_limits<float>::max());
  const b2Transform& xf = body_->GetTransform();
  for (const b2Fixture* f : fixtures_) {
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      b2AABB part;
      f->GetShape()->ComputeAABB(&part, xf, child);
      lo = glm::min(lo, glm::vec2(part.lowerBound.x, part.lowerBound.y));
      hi = glm::max(hi, glm::vec2(part.upperBound.x, part.upperBound.y));
    }
  }
  return {lo, hi};
}

// Edge fixtures have no inside, so they never contain a point; a collider without fixtures gives
// false.
bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const {
  const b2Vec2 p(worldPoint.x, worldPoint.y);
  return std::any_of(fixtures_.begin(), fixtures_.end(),
                     [&](const b2Fixture* f) { return f->TestPoint(p); });
}

}  // namespace engine
