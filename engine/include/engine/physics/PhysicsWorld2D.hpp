#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.hpp"
#include "engine/physics/RaycastHit2D.hpp"

class b2Body;
class b2Fixture;
class b2Joint;
struct b2JointDef;
struct b2Transform;
class b2World;

namespace engine {

class Collider2D;
class Component;
class DistanceJoint2D;
class Rigidbody2D;

// The 2D physics system: one Box2D world, stepped once per engine physics step (so nothing
// moves at time scale 0, when the engine makes no physics steps). Added with
// `engine.AddSystem<PhysicsWorld2D>()`; Rigidbody2D and Collider2D components find it through
// Current(). Components that came first are picked up when the system is created. Units: one
// world unit is one metre, angles on the component side are degrees.
//
// One step (FixedStep):
//   1. bodies whose Transform changed since the last write-back (Transform::Version) are
//      teleported to it: x, y and the rotation about z; colliders whose offset from their
//      body, scale or layer changed are refreshed;
//   2. the Box2D step; contacts begin and end into a buffer, nothing else runs;
//   3. work deferred while Box2D was locked is done;
//   4. the projectile pass: projectiles (Rigidbody2D::SetProjectile), which Box2D never sees,
//      move, and each of their circles is swept from where it started the step to where it
//      ends it against a grid of the colliders their layers meet, as those stand after the
//      Box2D step. A pair of colliders enters when the sweep first overlaps the other one and
//      exits at the first step whose sweep no longer does; a projectile's new contacts of one
//      step are buffered in the order the sweep reaches them, after Box2D's. Projectiles do not
//      meet each other, and, as in Box2D, a non-dynamic projectile meets only dynamic bodies;
//   5. dynamic and kinematic bodies write their position and z rotation back to their
//      Transform (x and y only; z and any tilt about x or y are kept);
//   6. the buffered contacts are dispatched: OnTriggerEnter2D/Exit2D when either collider is a
//      trigger, else OnCollisionEnter2D/Exit2D, called on every component of each collider's
//      object (and of its rigidbody's object when that is another one) with the other
//      collider. Before every call both colliders are checked to be alive and enabled, so a
//      handler may destroy, deactivate or spawn objects: the rest of the dispatch skips what it
//      made dead or inactive. Components receive contacts even while disabled themselves.
//
// A pair of colliders enters once and exits once however many fixtures touch (edge chains).
// Contacts ended by deactivation or destruction are not reported, and rebuilding a collider
// (SetRadius, SetSize, SetPoints, ...) while it overlaps something reports neither an exit nor
// a new enter. Box2D bodies and fixtures are never created or destroyed while the Box2D world
// is locked: such requests wait for the end of the step.
class PhysicsWorld2D final : public EngineSystem {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

  explicit PhysicsWorld2D(glm::vec2 gravity = {0.0f, -9.81f});
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // The system of the running engine, or nullptr when none was added.
  static PhysicsWorld2D* Current();

  glm::vec2 Gravity() const;
  void SetGravity(glm::vec2 gravity);
  // Box2D solver iterations per step (defaults 8 and 3).
  void SetIterations(int velocityIterations, int positionIterations);
  // Continuous collision (on by default): a time-of-impact pass after each step keeps dynamic
  // bodies from tunnelling through static ones, and bullet bodies through moving ones. It
  // re-walks the contacts of the world once per impact, so a scene whose bodies move less than
  // the thinnest obstacle in a step may turn it off.
  void SetContinuousCollision(bool on);
  bool ContinuousCollision() const;

  // Whether colliders on layers `a` and `b` (0..31) touch; every pair does at first. Takes
  // effect at the next step: touching pairs that may no longer collide end there.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  // Bit i set: colliders on `layer` touch colliders on layer i.
  std::uint32_t LayerCollisionMask(int layer) const;

  // Queries see triggers unless this is turned off.
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }

  // Queries first push moved Transforms into the bodies (SyncTransforms), so they see the
  // scene as it is now even at time scale 0. Returned colliders are valid for the rest of the
  // frame. Layer masks select the colliders' layers (bit i = layer i).
  //
  // Any one collider overlapping the circle, or nullptr.
  Collider2D* OverlapCircle(glm::vec2 center, float radius, std::uint32_t layerMask = kAllLayers);
  // Every collider overlapping the circle, each once.
  std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius,
                                            std::uint32_t layerMask = kAllLayers);
  // The nearest collider hit by the segment from `origin` along `direction` (normalised here)
  // for `distance` units. A ray starting inside a shape does not hit that shape.
  std::optional<RaycastHit2D> RayCast(glm::vec2 origin, glm::vec2 direction, float distance,
                                      std::uint32_t layerMask = kAllLayers);

  // Teleports the bodies of moved Transforms now, without stepping.
  void SyncTransforms();

  void FixedStep(float dt) override;

  // The underlying world, for the engine's own physics code and for benchmarks that look inside;
  // the game uses the components. Do not destroy bodies, fixtures or joints owned by components
  // through it.
  b2World& Box2DWorld();
  bool IsLocked() const;
  // Bodies and colliders currently in the simulation (with a Box2D body / with fixtures).
  std::size_t BodyCount() const { return bodies_.size(); }
  std::size_t ColliderCount() const { return colliders_.size(); }
  // Projectiles in the projectile pass now, and the colliders its grid held at the last step.
  std::size_t ProjectileCount() const;
  std::size_t ProjectileTargetCount() const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class DistanceJoint2D;
  class ContactRecorder;
  class JointWatcher;
  struct State;
  static constexpr std::size_t kUnregistered = static_cast<std::size_t>(-1);

  // Registries of components that hold Box2D objects, for the per-step passes. Entries are
  // removed by the components themselves before their Box2D objects go.
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  // Projectiles in flight (simulated, enabled on an active object). Leaving drops the
  // projectile's contacts without exits, as Box2D does for a body leaving the simulation.
  void AddProjectile(Rigidbody2D& body);
  void RemoveProjectile(Rigidbody2D& body);
  // Runs `component`'s sync once the world is unlocked (now when it is not locked).
  void RequestSync(Component& component);
  // Destroys Box2D objects whose owner is going away, now or after the step.
  void DestroyBodyWhenUnlocked(b2Body* body);
  void DestroyFixtureWhenUnlocked(b2Fixture* fixture);
  // Joints of DistanceJoint2D components (the joint's user data is its component): made at
  // once (never inside a step), destroyed now or after the step. A joint that Box2D removes with
  // one of its bodies, or that the world takes down with it, tells its component.
  b2Joint* CreateJoint(const b2JointDef& def);
  void DestroyJointWhenUnlocked(b2Joint* joint);
  // Inside a quiet scope, contacts that end are held until the next step: if the pair touches
  // again there, neither the exit nor the new enter is reported (rebuilt fixtures).
  void BeginQuiet();
  void EndQuiet();
  bool InQuiet() const;
  // Drops held contact ends of `collider` (its fixtures went for good, not for a rebuild).
  void ForgetHeldEnds(const Collider2D& collider);
  // Wakes sleeping bodies near `body`, so that a moved static body meets what lies there.
  void WakeAround(b2Body* body);
  // Current(), or nullptr after logging once that `component` has no physics to live in.
  static PhysicsWorld2D* Require(const Component& component);
  // Alive, enabled on an active object that is not being destroyed, on a simulated body.
  static bool InPlay(const Collider2D* collider);
  static Collider2D* ColliderOf(const b2Fixture* fixture);
  bool ShouldCollide(const b2Fixture* a, const b2Fixture* b) const;
  void PushTransforms();
  void ReleaseHeldEnds();
  void FlushDeferred();
  void WriteBack();
  void MoveProjectiles(float dt);
  void SweepProjectile(std::size_t index, const b2Transform& start);
  void CollectProjectileTargets();
  void Dispatch();
  void Refilter(int layer);
  // Makes the next step look for new contacts first (after fixtures were refiltered).
  void FlagNewContacts();

  std::unique_ptr<State> state_;
  std::array<std::uint32_t, kLayerCount> matrix_{};
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
  bool queriesHitTriggers_ = true;
};

}  // namespace engine
