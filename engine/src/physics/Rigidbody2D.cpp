/*
 * Keeps a scene component and its Box2D body in step. Sync creates the body on demand through
 * EnsureBody, and setters store their value first, then pass it on if a body exists. Structural
 * work has to wait while the world is locked, so those paths queue a RequestSync instead. Around a
 * step, SyncFromTransform carries outside edits of the transform into the body, ApplyMoves turns
 * requested targets into velocities, and PostStep restores those velocities and writes the new
 * pose back. A projectile's body stays disabled in Box2D and is listed with the world as a
 * projectile instead.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include "Pose2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"

namespace engine {
namespace {

// Dynamic leaves the switch for the shared return, so a value outside the enum also ends up as a
// dynamic body.
b2BodyType ToBox2D(Rigidbody2D::BodyType type) {
  switch (type) {
    case Rigidbody2D::BodyType::Kinematic:
      return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static:
      return b2_staticBody;
    case Rigidbody2D::BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Box2D works in radians and the public angle methods in degrees: reading multiplies by this,
// storing divides, so 180 is stored as about 3.14159.
constexpr float kDegPerRad = 57.2957795f;

}  // namespace

// dying_ is set first so that nothing called during the release can make a new body through
// EnsureBody. The colliders lose the body but are not asked to sync again, unlike in OnDestroy.
Rigidbody2D::~Rigidbody2D() {
  dying_ = true;
  if (body_ != nullptr) ReleaseBody(false);
}

// Returns the existing body or builds one from the stored settings and the transform's pose. A
// null result means there is no world, the component is dying, or the world is locked and a later
// Sync has been requested, so callers must test it.
b2Body* Rigidbody2D::EnsureBody() {
  if (body_ != nullptr || dying_) return body_;
  PhysicsWorld2D* world = PhysicsWorld2D::Require(*this);
  if (world == nullptr) return nullptr;
  // Box2D cannot create a body in the middle of a step.
  if (world->IsLocked()) {
    world->RequestSync(*this);
    return nullptr;
  }
  const Pose2D pose = Pose2D::Of(transform());
  b2BodyDef def;
  def.type = ToBox2D(type_);
  def.position.Set(pose.position.x, pose.position.y);
  def.angle = pose.angle;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.angularVelocity = angularVelocity_;
  def.linearDamping = linearDrag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = fixedRotation_;
  def.bullet = bullet_;
  def.enabled = WantsSimulation() && !projectile_;
  // The body holds a raw pointer back to this component, so the component must stay at this
  // address as long as the body exists.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body_ = world->Box2DWorld().CreateBody(&def);
  // Recording the angle and version used here means SyncFromTransform sees no outside change yet,
  // and PostStep measures rotation from the right start.
  writtenAngle_ = pose.angle;
  syncedVersion_ = transform().Version();
  world->AddBody(*this);
  // The definition has already set the enabled flag; what this call adds is listing a projectile
  // with the world.
  ApplySimulationState();
  return body_;
}

// Brings the body in line with whether the component is active. A body that exists is switched off
// when no longer wanted, not destroyed, so enabling again reuses it.
void Rigidbody2D::Sync() {
  // simulated_ is left out on purpose of this test: an unsimulated component still gets a body,
  // which ApplySimulationState then keeps disabled.
  const bool wanted = IsActiveAndEnabled() && !dying_ && !gameObject().IsDestroying();
  if (!wanted && body_ == nullptr) return;
  PhysicsWorld2D* world = PhysicsWorld2D::Require(*this);
  if (world == nullptr) return;
  if (world->IsLocked()) {
    world->RequestSync(*this);
    return;
  }
  if (!wanted) {
    ApplySimulationState();
    return;
  }
  if (EnsureBody() == nullptr) return;
  ApplyProperties();
  // Colliders that got bodies of their own before this one existed (or was enabled) move here.
  // (Walked without a list: pooled bodies come back here at every take.)
  gameObject().ForEachComponentInChildren<Collider2D>([this](Collider2D& c) {
    // Only colliders that already sit on a different body are moved, and FindRigidbody must name
    // this component, so a child that belongs to another rigidbody stays where it is.
    if (c.body_ != nullptr && c.body_ != body_ && c.FindRigidbody() == this) {
      c.Sync(Collider2D::Refresh::None);
    }
  });
}

void Rigidbody2D::ApplyProperties() {
  if (body_ == nullptr) return;
  const b2BodyType type = ToBox2D(type_);
  if (body_->GetType() != type) {
    // Box2D drops the body's contacts on a type change; they come back at the next step.
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    // SetType ends the contacts from inside the call, so it is wrapped in a quiet section, as is
    // the destruction in ReleaseBody.
    world->BeginQuiet();
    body_->SetType(type);
    world->EndQuiet();
    // ApplyMass does nothing for static and kinematic bodies, so one that has just become dynamic
    // needs its mass spread over the fixtures now.
    ApplyMass();
  }
  body_->SetLinearDamping(linearDrag_);
  body_->SetAngularDamping(angularDrag_);
  body_->SetGravityScale(gravityScale_);
  // Changing this flag makes Box2D clear the spin and recompute the mass data, so it is touched
  // only when it differs.
  if (body_->IsFixedRotation() != fixedRotation_) body_->SetFixedRotation(fixedRotation_);
  body_->SetBullet(bullet_);
  ApplySimulationState();
}

// Stricter than the test in Sync, because simulated_ counts too. Whether Box2D or the projectile
// list does the moving is decided in ApplySimulationState.
bool Rigidbody2D::WantsSimulation() const {
  return simulated_ && !dying_ && IsActiveAndEnabled() && !gameObject().IsDestroying();
}

// The caller must make sure there is a body; the pointer is not tested here.
bool Rigidbody2D::BodyEnabled() const {
  return body_->IsEnabled();
}

// Picks one of three states: off, stepped by Box2D, or flying. With simulation wanted and
// projectile_ set, the body is disabled and flying_ is true; with projectile_ clear, it is enabled
// and flying_ is false.
void Rigidbody2D::ApplySimulationState() {
  if (body_ == nullptr) return;
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  const bool wanted = WantsSimulation();
  const bool enabled = wanted && !projectile_;
  if (body_->IsEnabled() != enabled) {
    if (!enabled) {
      // Box2D drops the body's contacts: whatever meets it later meets it afresh.
      for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        // Counted per fixture, so a collider with three fixtures goes up by 3.
        if (Collider2D* c = PhysicsWorld2D::ColliderOf(f)) ++c->contactEpoch_;
      }
    }
    body_->SetEnabled(enabled);
  }
  const bool flying = wanted && projectile_;
  // Only a real change gets past this line, so the projectile list is not touched twice for one
  // flight. Force collected earlier is dropped at both ends, so it cannot leak into the next
  // flight.
  if (flying == flying_) return;
  flying_ = flying;
  pendingForce_ = glm::vec2(0.0f);
  if (flying) {
    world->AddProjectile(*this);
  } else {
    world->RemoveProjectile(*this);
  }
}

// Box2D derives mass from density, so the wanted mass is divided by the total fixture area. With
// mass 6 and fixtures of area 1 and 2, the density is 2 and the fixtures weigh 2 and 4.
void Rigidbody2D::ApplyMass() {
  if (body_ == nullptr || PhysicsWorld2D::Current()->IsLocked()) return;
  if (body_->GetType() != b2_dynamicBody) return;
  float area = 0.0f;
  for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    b2MassData unit;
    // At density 1 the computed mass equals the shape's area.
    f->GetShape()->ComputeMass(&unit, 1.0f);
    area += unit.mass;
  }
  if (area > 0.0f) {
    const float density = mass_ / area;
    for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      f->SetDensity(density);
    }
    // SetDensity alone does not change the body's mass; it takes effect with this call.
    body_->ResetMassData();
  } else {
    // Without fixtures, or with shapes that have no area such as edges, the mass is set directly.
    // Zero inertia means torques do not turn such a body.
    b2MassData data;
    data.mass = mass_;
    data.center.SetZero();
    data.I = 0.0f;
    body_->SetMassData(&data);
  }
}

// Takes the body away from its colliders, the world's lists and Box2D, in that order. With resync
// set, the colliders are then asked to find themselves a new place.
void Rigidbody2D::ReleaseBody(bool resync) {
  if (body_ == nullptr) return;
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  assert(world != nullptr);
  // The colliders are gathered before any of them is told, since losing the body may change the
  // fixture list being walked. Handles are kept because a collider may be gone by the second loop,
  // which tests for that.
  std::vector<Handle<Collider2D>> carried;
  for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    Collider2D* c = PhysicsWorld2D::ColliderOf(f);
    // A collider with several fixtures is listed once, so it gets one LoseBody call.
    if (c != nullptr &&
        std::find(carried.begin(), carried.end(), Handle<Collider2D>(c)) == carried.end()) {
      carried.emplace_back(c);
    }
  }
  for (const auto& h : carried) h->LoseBody();
  world->RemoveBody(*this);
  world->RemoveProjectile(*this);
  flying_ = false;
  world->BeginQuiet();
  world->DestroyBodyWhenUnlocked(body_);
  world->EndQuiet();
  // Must be null before the colliders sync, or EnsureBody would hand them the body just given up.
  body_ = nullptr;
  if (!resync) return;
  for (const auto& h : carried) {
    if (Collider2D* c = h.Get()) c->Sync(Collider2D::Refresh::None);
  }
}

// Forgets the body and both list positions without calling the world or Box2D, so whoever calls
// this must deal with the body itself.
void Rigidbody2D::Detach() {
  body_ = nullptr;
  flying_ = false;
  registryIndex_ = PhysicsWorld2D::kUnregistered;
  projectileIndex_ = PhysicsWorld2D::kUnregistered;
}

void Rigidbody2D::OnEnable() {
  Sync();
}
void Rigidbody2D::OnDisable() {
  Sync();
}

// With dying_ set, the colliders that sync again cannot get a new body from this component. The
// destructor later finds body_ null and has nothing left to release.
void Rigidbody2D::OnDestroy() {
  dying_ = true;
  ReleaseBody(true);
}

// Setters store the value and hand it to the body when there is one; while Box2D is locked the
// body catches up after the step.
bool Rigidbody2D::BodyWritable() {
  if (body_ == nullptr) return false;
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  if (world->IsLocked()) {
    world->RequestSync(*this);
    return false;
  }
  return true;
}

void Rigidbody2D::SetType(BodyType type) {
  if (type_ == type) return;
  type_ = type;
  if (BodyWritable()) ApplyProperties();
}

void Rigidbody2D::SetMass(float mass) {
  assert(mass > 0.0f && "a body's mass must be positive");
  // Where asserts are compiled out, zero or a negative mass becomes 0.000001, which keeps the
  // density in ApplyMass positive.
  mass_ = std::max(mass, 1e-6f);
  if (BodyWritable()) ApplyMass();
}

void Rigidbody2D::SetLinearDrag(float drag) {
  // Negative damping would speed the body up, so it is cut to zero.
  linearDrag_ = std::max(drag, 0.0f);
  if (BodyWritable()) body_->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (BodyWritable()) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (BodyWritable()) {
    body_->SetGravityScale(scale);
    // A sleeping body is not moved by gravity, so it would ignore the new scale until something
    // else woke it.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (BodyWritable()) body_->SetFixedRotation(fixed);
}

void Rigidbody2D::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (BodyWritable()) body_->SetBullet(bullet);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  if (BodyWritable()) ApplyProperties();
}

void Rigidbody2D::SetProjectile(bool projectile) {
  if (projectile_ == projectile) return;
  projectile_ = projectile;
  if (BodyWritable()) ApplySimulationState();
}

// velocity_ is what was last set, not what the last step produced, so it is used only until there
// is a body.
glm::vec2 Rigidbody2D::LinearVelocity() const {
  if (body_ == nullptr) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

// There is no lock check here, as Box2D accepts a velocity change during a step. The stored copy
// also gives a body created later its starting speed.
void Rigidbody2D::SetLinearVelocity(glm::vec2 velocity) {
  velocity_ = velocity;
  if (body_ != nullptr) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
  return (body_ != nullptr ? body_->GetAngularVelocity() : angularVelocity_) * kDegPerRad;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond / kDegPerRad;
  if (body_ != nullptr) body_->SetAngularVelocity(angularVelocity_);
}

// Box2D does not step a projectile's disabled body, so its force is added up in pendingForce_, and
// only for the dynamic type, matching how Box2D treats forces.
void Rigidbody2D::AddForce(glm::vec2 force) {
  if (!InSimulation()) return;
  if (projectile_) {
    if (body_->GetType() == b2_dynamicBody) pendingForce_ += force;
    return;
  }
  body_->ApplyForceToCenter({force.x, force.y}, true);
}

// An impulse changes the velocity at once, so a projectile needs no separate path here.
void Rigidbody2D::AddImpulse(glm::vec2 impulse) {
  if (InSimulation()) body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Rigidbody2D::AddTorque(float torque) {
  if (InSimulation() && !projectile_) body_->ApplyTorque(torque, true);
}

// Only remembers the target; ApplyMoves uses it and clears it. A second call before then replaces
// the first.
void Rigidbody2D::MovePosition(glm::vec2 position) {
  movePosition_ = position;
}
void Rigidbody2D::MoveRotation(float degrees) {
  moveRotation_ = degrees / kDegPerRad;
}

// Box2D clears the velocities of a body put to sleep, so a projectile is left out and keeps its
// speed.
void Rigidbody2D::Sleep() {
  if (body_ != nullptr && !projectile_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (body_ != nullptr) body_->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
  if (projectile_) return flying_;  // moved at every step while in flight
  return body_ != nullptr && body_->IsAwake();
}

glm::vec2 Rigidbody2D::Position() const {
  if (body_ == nullptr) return Pose2D::Of(transform()).position;
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
  return (body_ != nullptr ? body_->GetAngle() : Pose2D::Of(transform()).angle) * kDegPerRad;
}

// Moves the body to where other code has put the transform. The version check makes the usual
// case, with nothing changed since the last sync or PostStep, cheap.
void Rigidbody2D::SyncFromTransform() {
  if (!InSimulation()) return;
  const Transform& t = transform();
  if (t.Version() == syncedVersion_) return;
  // Stored before the poses are compared, so a change in scale alone is not examined again on the
  // next call.
  syncedVersion_ = t.Version();
  const Pose2D pose = Pose2D::Of(t);
  const b2Vec2 now = body_->GetPosition();
  // Positions are copied as they are and can be compared exactly, while the angle has been through
  // a quaternion and needs a tolerance. Wrapping matters because a body's angle keeps counting
  // turns: 7.0 and 0.716815 radians are the same direction.
  if (now.x == pose.position.x && now.y == pose.position.y &&
      std::abs(Pose2D::WrapAngle(body_->GetAngle() - pose.angle)) < 1e-6f) {
    return;  // changed in z, scale or tilt only
  }
  body_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
  writtenAngle_ = pose.angle;
  // A static body has no awake state of its own, so it is the bodies near it that must be woken,
  // or they would go on resting on a place it has left.
  if (body_->GetType() == b2_staticBody) {
    PhysicsWorld2D::Current()->WakeAround(body_);
  } else {
    body_->SetAwake(true);
  }
}

void Rigidbody2D::ApplyMoves(float dt) {
  if (!movePosition_ && !moveRotation_) return;
  // Targets set while out of the simulation are dropped, so they do not cause a jump later on.
  if (!InSimulation()) {
    movePosition_.reset();
    moveRotation_.reset();
    return;
  }
  const b2Vec2 at = body_->GetPosition();
  if (body_->GetType() == b2_staticBody) {
    const glm::vec2 p = movePosition_.value_or(glm::vec2(at.x, at.y));
    body_->SetTransform(b2Vec2(p.x, p.y), moveRotation_.value_or(body_->GetAngle()));
    PhysicsWorld2D::Current()->WakeAround(body_);
  } else {
    // Both velocities are saved even if only one target is set, because PostStep puts both back;
    // otherwise the body would carry on at the speed of the move.
    velocityBeforeMove_ = LinearVelocity();
    angularVelocityBeforeMove_ = body_->GetAngularVelocity();
    restoreAfterMove_ = true;
    if (movePosition_) {
      body_->SetLinearVelocity(
          b2Vec2((movePosition_->x - at.x) / dt, (movePosition_->y - at.y) / dt));
    }
    if (moveRotation_) {
      // Wrapping picks the short way round: from 350 to 10 degrees is a turn of +20, not -340.
      body_->SetAngularVelocity(Pose2D::WrapAngle(*moveRotation_ - body_->GetAngle()) / dt);
    }
    body_->SetAwake(true);
  }
  movePosition_.reset();
  moveRotation_.reset();
}

void Rigidbody2D::PostStep() {
  if (body_ == nullptr) return;
  // Comes before the early returns below, so the borrowed velocity is given back even if the body
  // fell asleep or left the simulation during the step.
  if (restoreAfterMove_) {
    restoreAfterMove_ = false;
    body_->SetLinearVelocity(b2Vec2(velocityBeforeMove_.x, velocityBeforeMove_.y));
    body_->SetAngularVelocity(angularVelocityBeforeMove_);
  }
  if (body_->GetType() == b2_staticBody || !InSimulation()) return;
  // A sleeping body has not moved. Projectiles skip this test because Box2D's awake flag says
  // nothing about their flight.
  if (!projectile_ && !body_->IsAwake()) return;
  Transform& t = transform();
  // Transform versions between this one and writeToVersion_ come from the writes below, which lets
  // them be told apart from edits made elsewhere.
  writeFromVersion_ = t.Version();
  const b2Vec2 p = body_->GetPosition();
  const glm::vec3 now = t.Position();
  // z is kept, and a body that has not moved leaves the transform untouched.
  if (now.x != p.x || now.y != p.y) t.SetPosition({p.x, p.y, now.z});
  const float angle = body_->GetAngle();
  if (angle != writtenAngle_) {
    const glm::quat q = t.Rotation();
    // With no x or y part, the rotation is purely about z and can be set outright, so rounding
    // does not pile up. Otherwise only the difference is applied: going from 0.5 to 0.6 turns the
    // tilted object by 0.1.
    if (std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f) {
      t.SetRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    } else {
      // Keep the tilt about x and y (a bullet turned to look up the field, say).
      t.SetRotation(glm::angleAxis(angle - writtenAngle_, glm::vec3(0.0f, 0.0f, 1.0f)) * q);
    }
    writtenAngle_ = angle;
  }
  // Read after the writes, so that SyncFromTransform does not take them for an outside change.
  syncedVersion_ = t.Version();
  writeToVersion_ = syncedVersion_;
}

}  // namespace engine
