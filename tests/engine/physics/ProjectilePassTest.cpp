/*
 * Flies small trigger circles marked as projectiles through targets and checks the contacts that
 * probes log, the motion itself and what queries return. A test builds its scene with the
 * fixture's helpers, attaches probes, advances the world with Steps and then reads the shared log
 * back through Heard, which filters it by receiver and keeps its order. Probes therefore have to
 * be attached before the steps whose contacts are to be seen. At 100 units a second a step covers
 * two units, so a shot can start on one side of a target and end on the other without ever resting
 * on it. Parameter tables hold the variations, and their expected lists spell out the whole
 * sequence heard, so an extra or repeated contact fails as surely as a missing one.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsFixture.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace physics_test {
namespace {

using BodyType = engine::Rigidbody2D::BodyType;
using ::testing::ElementsAre;

// Adds a projectile factory and a log reader to the physics fixture; the parameterised suites
// below derive from it, so they share both.
class ProjectilePassTest : public PhysicsFixture {
 protected:
  // A projectile circle without gravity at `at`, flying at `velocity`.
  engine::GameObject& Shot(const std::string& name, glm::vec2 at, glm::vec2 velocity,
                           float radius = 0.1f, BodyType type = BodyType::Dynamic) {
    auto& go = engine::GameObject::Create(name);
    go.transform().SetPosition({at.x, at.y, 0.0f});
    auto& rb = go.AddComponent<engine::Rigidbody2D>();
    rb.SetType(type);
    // With no gravity scale the shot keeps a straight line even in a test that leaves the world's
    // gravity on.
    rb.SetGravityScale(0.0f);
    rb.SetProjectile(true);
    rb.SetLinearVelocity(velocity);
    // The collider is a trigger, so the shot is expected to log "enter" and "exit" and not the
    // collision kinds.
    go.AddComponent<engine::CircleCollider2D>(radius).SetTrigger(true);
    return go;
  }

  // What `receiver` heard, in order, as "<kind> <other>".
  std::vector<std::string> Heard(const std::string& receiver) const {
    // Indexed by the numeric value of ContactKind, so the order here has to match the enumerators;
    // a kind added or moved there would give wrong names or read past the end.
    static const char* const kNames[] = {"enter", "exit", "collision-enter", "collision-exit"};
    std::vector<std::string> out;
    for (const ContactCall& c : log_) {
      // Receivers are logged as object name, dot, probe name: Probe(shot, "p") is read back as
      // "shot.p".
      if (c.receiver == receiver)
        out.push_back(std::string(kNames[static_cast<int>(c.kind)]) + " " + c.other);
    }
    return out;
  }
};

// ---------------------------------------------------------------------------------------------
// A shot through one target: met once on both sides, left once, whatever the step length.

enum class Target { StaticCircle, StaticBox, DynamicCircle, TriggerZone };

// One flight past one target. The name also becomes the test's name, so it must be unique in the
// table and made of letters, digits or underscores.
struct CrossCase {
  const char* name;
  Target target;
  float speed;    // upwards, from y = -2 towards the target at the origin
  // Decides hit or miss together with the radii: the shot's 0.1 and a circle target's 0.05 touch
  // below 0.15, so 0.1 meets and 0.16 passes.
  float offsetX;  // of the shot's line from the target's centre
  BodyType shotType;
  bool blocked;  // the layer matrix keeps the two apart
  // Whether a contact is expected at all; when false, both probes must hear nothing.
  bool meets;
};

class ProjectileCrossTest : public ProjectilePassTest,
                            public ::testing::WithParamInterface<CrossCase> {};

TEST_P(ProjectileCrossTest, EntersOnceAndExitsOnceOnBothSides) {
  const CrossCase& c = GetParam();
  Physics().SetGravity({0.0f, 0.0f});
  // A pointer because the branches make the target in different ways and a reference could not be
  // bound later; every enumerator assigns it before it is dereferenced.
  engine::GameObject* target = nullptr;
  switch (c.target) {
    case Target::StaticCircle:
      target = &Circle("target", {0, 0}, 0.05f, BodyType::Static, false, false);
      break;
    case Target::StaticBox:
      target = &engine::GameObject::Create("target");
      // No rigidbody is added here: a collider on its own acts as static, so this covers a target
      // without a body component of its own.
      target->AddComponent<engine::BoxCollider2D>(glm::vec2(2.0f, 0.1f));
      break;
    case Target::DynamicCircle:
      target = &Floating("target", {0, 0}, 0.05f);
      break;
    case Target::TriggerZone:
      target = &Zone("target", {0, 0}, 0.05f);
      break;
  }
  // Target and shot sit on different layers in every case, so the blocked case differs from the
  // others only in the matrix entry for 3 and 5.
  target->SetLayer(3);
  if (c.blocked) Physics().SetLayerCollision(3, 5, false);
  auto& shot = Shot("shot", {c.offsetX, -1.0f}, {0.0f, c.speed}, 0.1f, c.shotType);
  shot.SetLayer(5);
  // Both sides get a probe, because a contact reported to one of them alone would otherwise go
  // unnoticed.
  Probe(shot, "p");
  Probe(*target, "p");

  // The count scales with speed so that slow and fast shots cover about the same way. At 100 units
  // a second a step is 2 units, giving 1 + 4 = 5 steps and an end near y = 9; at 5 units a second
  // it takes about 80 steps of 0.1 and ends near y = 7. Both leave room for the exit to be
  // reported and for the height check of 4.
  Steps(1 + static_cast<int>(8.0f / (c.speed * kStep)));  // well past the target
  // A named empty list, since both branches of the conditional below need the same type and a bare
  // {} is not allowed there.
  const std::vector<std::string> none;
  const std::vector<std::string> shotHears = {"enter target", "exit target"};
  const std::vector<std::string> targetHears = {"enter shot", "exit shot"};
  EXPECT_EQ(Heard("shot.p"), c.meets ? shotHears : none);
  EXPECT_EQ(Heard("target.p"), c.meets ? targetHears : none);
  EXPECT_GT(shot.transform().Position().y, 4.0f) << "a projectile is not stopped by what it meets";
}

// The two kinematic rows pin down Box2D's pairing rule: a kinematic body makes contacts with
// dynamic bodies but not with static ones. The box row flies 0.9 off centre, which is still over
// the box, to show that its shape is swept and not just its middle.
INSTANTIATE_TEST_SUITE_P(Targets, ProjectileCrossTest,
                         ::testing::Values(
                             // 100 units a second: two units a step (Box2D's most), from one side
                             // of the target to the other, far beyond its size.
                             CrossCase{"ThinCircleInOneStep", Target::StaticCircle, 100.0f, 0.0f,
                                       BodyType::Dynamic, false, true},
                             CrossCase{"ThinBoxInOneStep", Target::StaticBox, 100.0f, 0.9f,
                                       BodyType::Dynamic, false, true},
                             CrossCase{"SlowThroughACircle", Target::StaticCircle, 5.0f, 0.1f,
                                       BodyType::Dynamic, false, true},
                             CrossCase{"DynamicTarget", Target::DynamicCircle, 100.0f, 0.0f,
                                       BodyType::Dynamic, false, true},
                             CrossCase{"TriggerTarget", Target::TriggerZone, 100.0f, 0.0f,
                                       BodyType::Dynamic, false, true},
                             CrossCase{"GrazingPasses", Target::StaticCircle, 100.0f, 0.16f,
                                       BodyType::Dynamic, false, false},
                             CrossCase{"BlockedLayers", Target::StaticCircle, 100.0f, 0.0f,
                                       BodyType::Dynamic, true, false},
                             CrossCase{"KinematicMeetsADynamicBody", Target::DynamicCircle, 100.0f,
                                       0.0f, BodyType::Kinematic, false, true},
                             CrossCase{"KinematicPassesAStaticBody", Target::StaticCircle, 100.0f,
                                       0.0f, BodyType::Kinematic, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Several targets in one step come in the order the sweep reaches them.

struct OrderCase {
  // A start height and a signed speed define the flight; expected is the full list the shot hears
  // after a single step.
  const char* name;
  float startY;
  float speed;
  std::vector<std::string> expected;
};

class ProjectileOrderTest : public ProjectilePassTest,
                            public ::testing::WithParamInterface<OrderCase> {};

// One step sweeps two units, up from 0 to 2 or down from 2.4 to 0.4, and so reaches all three
// circles. The step also carries the shot clear of the first ones, yet the lists hold enters only:
// an exit is not reported within the step that entered.
TEST_P(ProjectileOrderTest, NearerTargetsComeFirst) {
  const OrderCase& c = GetParam();
  Physics().SetGravity({0.0f, 0.0f});
  // Made in an order unlike either flight's.
  Circle("high", {0, 1.8f}, 0.1f, BodyType::Static, false, false);
  Circle("low", {0, 0.6f}, 0.1f, BodyType::Static, false, false);
  // Slightly off the line, but 0.05 is well inside the combined radius of 0.2, so it is still met.
  Circle("middle", {0.05f, 1.2f}, 0.1f, BodyType::Static, false, false);
  auto& shot = Shot("shot", {0, c.startY}, {0, c.speed});
  Probe(shot, "p");
  Steps(1);
  EXPECT_EQ(Heard("shot.p"), c.expected);
}

// In the third flight the shot starts at 1.2, already overlapping "middle", which must come first.
// It climbs to 3.2 past "high", while "low" lies 0.6 below the start, beyond the 0.2 at which they
// would touch, and is never heard.
INSTANTIATE_TEST_SUITE_P(
    Flights, ProjectileOrderTest,
    ::testing::Values(OrderCase{"Up", 0.0f, 100.0f, {"enter low", "enter middle", "enter high"}},
                      OrderCase{"Down", 2.4f, -100.0f, {"enter high", "enter middle", "enter low"}},
                      OrderCase{
                          "StartsInsideTheMiddle", 1.2f, 100.0f, {"enter middle", "enter high"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Contact life: lasting contacts, targets that leave and come back, handlers that end things.

TEST_F(ProjectilePassTest, ALastingContactEntersOnceAndExitsWhenTheShotLeaves) {
  Physics().SetGravity({0.0f, 0.0f});
  auto& zone = Zone("zone", {0, 0}, 1.0f);
  Probe(zone, "p");
  auto& shot = Shot("shot", {0, 0}, {0, 1.0f});
  Steps(30);  // 0.6 units: still inside
  EXPECT_THAT(Heard("zone.p"), ElementsAre("enter shot"));
  // Seventy steps in all put the shot at y = 1.4, beyond the 1.1 where its 0.1 radius and the
  // zone's 1.0 stop touching.
  Steps(40);
  EXPECT_THAT(Heard("zone.p"), ElementsAre("enter shot", "exit shot"));
  (void)shot;
}

struct LifeCase {
  const char* name;
  bool deactivateTarget;  // else the shot
  bool reactivate;
  std::vector<std::string> expected;  // what the zone hears
};

class ProjectileLifeTest : public ProjectilePassTest,
                           public ::testing::WithParamInterface<LifeCase> {};

// The shot moves at most 0.05 units in the five steps, so it never leaves the zone by flying.
// Whatever ends or restarts the contact comes from SetActive alone.
TEST_P(ProjectileLifeTest, LeavingEndsWithoutAnExitAndComingBackEntersAgain) {
  const LifeCase& c = GetParam();
  Physics().SetGravity({0.0f, 0.0f});
  auto& zone = Zone("zone", {0, 0}, 1.0f);
  Probe(zone, "p");
  auto& shot = Shot("shot", {0, 0}, {0, 0.5f});
  // One step lets the first enter be reported before either object goes away.
  Steps(1);
  engine::GameObject& leaving = c.deactivateTarget ? zone : shot;
  leaving.SetActive(false);
  // Steps run while the object is inactive, so that a wrongly sent exit would have time to reach
  // the log.
  Steps(2);
  if (c.reactivate) leaving.SetActive(true);
  Steps(2);
  EXPECT_EQ(Heard("zone.p"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectileLifeTest,
    ::testing::Values(LifeCase{"TargetGoes", true, false, {"enter shot"}},
                      LifeCase{"TargetComesBack", true, true, {"enter shot", "enter shot"}},
                      LifeCase{"ShotGoes", false, false, {"enter shot"}},
                      LifeCase{"ShotComesBack", false, true, {"enter shot", "enter shot"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shot is destroyed from inside its own enter handler, while contacts are still being handed
// out. The target's probe must then hear nothing of it, and the circle further up must not be
// entered either. Later checks go by name and count and do not touch the destroyed object.
TEST_F(ProjectilePassTest, AHandlerThatDestroysTheShotStopsItsOtherContacts) {
  Physics().SetGravity({0.0f, 0.0f});
  auto& low = Circle("low", {0, 1}, 0.2f, BodyType::Static, false, false);
  Circle("high", {0, 3}, 0.2f, BodyType::Static, false, false);
  auto& shot = Shot("shot", {0, 0}, {0, 200.0f});
  auto& probe = Probe(shot, "p");
  Probe(low, "p");
  probe.hook = [&](ContactKind kind, engine::Collider2D&) {
    if (kind == ContactKind::TriggerEnter) World().Destroy(shot);
  };
  // Taken while the shot is alive, so the count afterwards must be exactly one lower.
  const std::size_t before = Physics().ProjectileCount();
  // Enough to reach "high" at y = 3 even at Box2D's limit of two units a step, so its absence from
  // the log means the shot is gone.
  Steps(3);
  EXPECT_THAT(Heard("shot.p"), ElementsAre("enter low"));
  EXPECT_TRUE(Heard("low.p").empty()) << "the shot was gone before the target heard it";
  EXPECT_EQ(Physics().ProjectileCount(), before - 1);
}

// The circles have radius 0.5 and start 0.2 apart, and after five steps they are still only about
// 0.28 apart. They overlap throughout, so an empty log shows that the pair is ignored, not that it
// was missed.
TEST_F(ProjectilePassTest, ProjectilesDoNotMeetEachOther) {
  Physics().SetGravity({0.0f, 0.0f});
  auto& a = Shot("a", {0, 0}, {0, 1.0f}, 0.5f);
  Shot("b", {0.2f, 0}, {0, -1.0f}, 0.5f);
  Probe(a, "p");
  Steps(5);
  EXPECT_TRUE(Heard("a.p").empty());
}

// ---------------------------------------------------------------------------------------------
// Motion: a projectile moves as the same body would in Box2D when nothing touches it.

struct MotionCase {
  const char* name;
  // Multiplies the world's gravity, which this suite leaves switched on, unlike the tests above.
  float gravityScale;
  float drag;
  glm::vec2 velocity;
  glm::vec2 force;  // added before every step
};

class ProjectileMotionTest : public ProjectilePassTest,
                             public ::testing::WithParamInterface<MotionCase> {};

// Runs a projectile and a plain body with identical settings side by side and compares them, so
// Box2D itself supplies the expected motion and no formula is repeated here.
TEST_P(ProjectileMotionTest, MovesLikeTheSameBodyInBox2D) {
  const MotionCase& c = GetParam();
  std::vector<engine::Rigidbody2D*> twins;
  for (const bool projectile : {true, false}) {
    auto& go = engine::GameObject::Create(projectile ? "projectile" : "plain");
    // The twins start 100 units apart so that they cannot touch; the x comparison below takes the
    // 100 off again.
    go.transform().SetPosition({projectile ? 0.0f : 100.0f, 0.0f, 0.0f});
    auto& rb = go.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(c.gravityScale);
    rb.SetLinearDrag(c.drag);
    // Mass matters only to the force: 1 unit of force on 0.5 of mass speeds the body up by 2 units
    // a second each second.
    rb.SetMass(0.5f);
    rb.SetProjectile(projectile);
    rb.SetLinearVelocity(c.velocity);
    go.AddComponent<engine::CircleCollider2D>(0.1f).SetTrigger(true);
    twins.push_back(&rb);
  }
  for (int i = 0; i < 40; ++i) {
    // A force lasts for one step, so it is added again before each of them.
    for (engine::Rigidbody2D* rb : twins) rb->AddForce(c.force);
    Steps(1);
  }
  const glm::vec3 p = twins[0]->transform().Position();
  const glm::vec3 q = twins[1]->transform().Position();
  EXPECT_NEAR(p.x, q.x - 100.0f, 1e-3f);
  EXPECT_NEAR(p.y, q.y, 1e-3f);
  EXPECT_NEAR(twins[0]->LinearVelocity().x, twins[1]->LinearVelocity().x, 1e-3f);
  EXPECT_NEAR(twins[0]->LinearVelocity().y, twins[1]->LinearVelocity().y, 1e-3f);
  // Guards against a pass in which neither twin moved and the comparisons held trivially.
  EXPECT_GT(glm::length(glm::vec2(p)), 0.1f) << "the case moves the body";
}

// The fastest row moves about 1.2 units a step, below Box2D's limit of two, so no row depends on
// how that limit is applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectileMotionTest,
    ::testing::Values(MotionCase{"Straight", 0.0f, 0.0f, {3.0f, 60.0f}, {0.0f, 0.0f}},
                      MotionCase{"Falling", 1.0f, 0.0f, {2.0f, 5.0f}, {0.0f, 0.0f}},
                      MotionCase{"Dragged", 0.5f, 1.5f, {-4.0f, 9.0f}, {0.0f, 0.0f}},
                      MotionCase{"Pushed", 0.0f, 0.2f, {0.0f, 0.0f}, {1.0f, -0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sleep is asked for before the first step, and the shot must still be awake and have moved after
// it. Only switching simulation off ends that, and it also takes the body out of the projectile
// count.
TEST_F(ProjectilePassTest, AProjectileIsAwakeWhileInFlightAndCannotBePutToSleep) {
  Physics().SetGravity({0.0f, 0.0f});
  auto& shot = Shot("shot", {0, 0}, {0, 1.0f});
  auto* rb = shot.GetComponent<engine::Rigidbody2D>();
  rb->Sleep();
  Steps(1);
  EXPECT_TRUE(rb->IsAwake());
  EXPECT_GT(shot.transform().Position().y, 0.0f);
  rb->SetSimulated(false);
  EXPECT_FALSE(rb->IsAwake());
  EXPECT_EQ(Physics().ProjectileCount(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Queries see projectiles as they see any trigger.

TEST_F(ProjectilePassTest, QueriesFindProjectiles) {
  Physics().SetGravity({0.0f, 0.0f});
  auto& shot = Shot("shot", {2, 0}, {0, 0}, 0.3f);
  auto* circle = shot.GetComponent<engine::CircleCollider2D>();
  // The velocity is zero, so the step leaves the shot at x = 2 for the queries.
  Steps(1);
  EXPECT_THAT(Physics().OverlapCircleAll({2.2f, 0}, 0.2f), ElementsAre(circle));
  EXPECT_TRUE(Physics().OverlapCircleAll({4, 0}, 0.2f).empty());
  const auto hit = Physics().RayCast({0, 0}, {1, 0}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, circle);
  // The ray starts at x = 0 and meets the near edge of the circle at 2 - 0.3 = 1.7.
  EXPECT_NEAR(hit->distance, 1.7f, 1e-4f);
  // The same overlap that found the circle above must now come back empty, because its collider is
  // a trigger.
  Physics().SetQueriesHitTriggers(false);
  EXPECT_TRUE(Physics().OverlapCircleAll({2.2f, 0}, 0.2f).empty());
}

}  // namespace
}  // namespace physics_test
