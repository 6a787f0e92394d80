/*
 * Checks how rigid bodies move objects, how changes to a Transform reach the body, and which body
 * carries a collider. Most tests make an object through the fixture's helpers, set up its
 * rigidbody, run a number of fixed steps and compare the Transform or the Box2D body with a value
 * worked out by hand. A step is 0.02 seconds, so fifty of them make one second. Parameter tables
 * cover the body types and the shapes used for mass. The last test does without the fixture and
 * builds its own engine, because it needs objects that exist before any physics world does.
 */
#include <cmath>
#include <string>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PhysicsFixture.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace physics_test {
namespace {

using BodyType = engine::Rigidbody2D::BodyType;

// Box2D's integrator (velocity first, then position) after n steps of h from rest.
float FallDistance(float gravity, float h, int n) {
  // After step k the speed is g * h * k, and moving by that times h each step sums to g * h * h *
  // n(n + 1) / 2. For 9.81, 0.02 and 50 steps this is 5.003, against 4.905 from the continuous
  // formula, a gap far wider than the tolerance used below.
  return gravity * h * h * static_cast<float>(n) * static_cast<float>(n + 1) * 0.5f;
}

// ---------------------------------------------------------------------------------------------
// Motion written back to the Transform, by body type and gravity scale.

struct MotionCase {
  const char* name;
  BodyType type;
  float gravityScale;
  glm::vec2 velocity;
  glm::vec2 expectedAfter50;  // position after 50 steps from the origin
};

// Runs each row of the table on a fresh world from the fixture.
class BodyMotionTest : public PhysicsFixture, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(BodyMotionTest, StepsMoveTheBodyAndWriteItBack) {
  const MotionCase& c = GetParam();
  auto& go = Circle("body", {0, 0}, 0.5f, c.type);
  auto* rb = go.GetComponent<engine::Rigidbody2D>();
  rb->SetGravityScale(c.gravityScale);
  rb->SetLinearVelocity(c.velocity);
  go.transform().SetPosition({0, 0, 4.0f});  // z is the object's own business
  // One second of simulation, so a constant velocity of 2 must show up as a shift of 2.
  Steps(50);
  const glm::vec3 p = go.transform().Position();
  EXPECT_NEAR(p.x, c.expectedAfter50.x, 1e-3f);
  EXPECT_NEAR(p.y, c.expectedAfter50.y, 1e-3f);
  EXPECT_FLOAT_EQ(p.z, 4.0f);
  // The body and the Transform must agree, not merely both be close to the table.
  EXPECT_NEAR(rb->Position().y, p.y, 1e-6f);
}

// The double-gravity row passes 19.62 to the formula, since a scale of 2 acts like twice the
// gravity. The static row is given a velocity and must still end at the origin.
INSTANTIATE_TEST_SUITE_P(
    Types, BodyMotionTest,
    ::testing::Values(
        MotionCase{
            "DynamicFalls", BodyType::Dynamic, 1.0f, {0, 0}, {0, -FallDistance(9.81f, 0.02f, 50)}},
        MotionCase{"DoubleGravity",
                   BodyType::Dynamic,
                   2.0f,
                   {0, 0},
                   {0, -FallDistance(19.62f, 0.02f, 50)}},
        MotionCase{"GravityScaleZero", BodyType::Dynamic, 0.0f, {0, 0}, {0, 0}},
        MotionCase{"GravityScaleZeroKeepsVelocity", BodyType::Dynamic, 0.0f, {2, 0}, {2, 0}},
        MotionCase{"KinematicIgnoresGravity", BodyType::Kinematic, 1.0f, {0, 3}, {0, 3}},
        MotionCase{"StaticStays", BodyType::Static, 1.0f, {1, 1}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

using Rigidbody2DTest = PhysicsFixture;

// Uses real frames instead of Steps, because the time scale acts on how frame time turns into
// fixed steps. Sixty frames of a sixtieth are one second.
TEST_F(Rigidbody2DTest, TimeScaleZeroFreezesAndOneResumes) {
  auto& falling = Circle("falling", {0, 10}, 0.5f, BodyType::Dynamic);
  auto& sliding = Circle("sliding", {5, 0}, 0.5f, BodyType::Kinematic);
  sliding.GetComponent<engine::Rigidbody2D>()->SetLinearVelocity({1, 0});
  Steps(5);
  const glm::vec3 fallingAt = falling.transform().Position();
  const glm::vec3 slidingAt = sliding.transform().Position();

  engine::Time::SetTimeScale(0.0f);
  Frames(60, 1.0f / 60.0f);
  // Compared exactly: at time scale 0 not a single step may run, however many frames pass.
  EXPECT_EQ(falling.transform().Position(), fallingAt);
  EXPECT_EQ(sliding.transform().Position(), slidingAt);

  // The scale is set through a static call, so it is put back before the second run of frames.
  engine::Time::SetTimeScale(1.0f);
  Frames(60, 1.0f / 60.0f);
  EXPECT_LT(falling.transform().Position().y, fallingAt.y - 1.0f);
  // One second at one unit a second, give or take: a fixed step more or less shifts the body by
  // 0.02, which the 0.05 allows for.
  EXPECT_NEAR(sliding.transform().Position().x, slidingAt.x + 1.0f, 0.05f);
}

TEST_F(Rigidbody2DTest, TransformChangeTeleportsTheBody) {
  auto& go = Floating("body", {0, 0}, 0.5f);
  auto* rb = go.GetComponent<engine::Rigidbody2D>();
  rb->SetLinearVelocity({1, 0});
  Steps(5);
  // Position and rotation are both changed between steps; the next step has to start from them and
  // not overwrite them with the body's old pose.
  go.transform().SetPosition({-3, 7, 0});
  go.transform().SetEulerAngles({0, 0, 90});
  Steps(1);
  EXPECT_NEAR(rb->Position().x, -3.0f + kStep, 1e-4f) << "teleported, then one step of motion";
  EXPECT_NEAR(rb->Position().y, 7.0f, 1e-4f);
  EXPECT_NEAR(rb->Rotation(), 90.0f, 1e-3f);
  EXPECT_NEAR(rb->LinearVelocity().x, 1.0f, 1e-5f) << "a teleport keeps the velocity";
  EXPECT_NEAR(go.transform().Position().x, -3.0f + kStep, 1e-4f);
}

// The body knows only a turn about z, while the object is tilted out of that plane. Writing the
// body's angle back as a plain z rotation would point forward along z again; the turn has to be
// combined with the tilt the object had.
TEST_F(Rigidbody2DTest, SpinKeepsATiltedObjectsTilt) {
  auto& go = Floating("bullet", {0, 0}, 0.2f);
  go.transform().LookAt({0, 100, 0});  // forward up the field, as bullets are turned
  ASSERT_NEAR(go.transform().Forward().y, 1.0f, 1e-5f);
  // Drag would slow the spin and leave it short of 90 degrees after a second.
  go.GetComponent<engine::Rigidbody2D>()->SetAngularDrag(0.0f);
  go.GetComponent<engine::Rigidbody2D>()->SetAngularVelocity(90.0f);
  Steps(50);  // one second: a quarter turn about z
  const glm::vec3 f = go.transform().Forward();
  // A quarter turn anticlockwise takes forward from (0, 1, 0) to (-1, 0, 0).
  EXPECT_NEAR(f.x, -1.0f, 1e-3f);
  EXPECT_NEAR(f.y, 0.0f, 1e-3f);
  EXPECT_NEAR(f.z, 0.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, MovePositionArrivesInOneStepAndRestoresVelocity) {
  auto& go = Circle("mover", {0, 0}, 0.5f, BodyType::Kinematic);
  auto* rb = go.GetComponent<engine::Rigidbody2D>();
  // The way to (1, 1.5) is about 1.80 units long, just inside that limit; a longer one would not
  // arrive in a single step.
  rb->MovePosition({1, 1.5f});  // Box2D moves a body at most 2 units per step
  Steps(1);
  EXPECT_NEAR(go.transform().Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(go.transform().Position().y, 1.5f, 1e-4f);
  EXPECT_EQ(rb->LinearVelocity(), glm::vec2(0.0f));
  // Further steps must not carry the body on with the speed used for the move.
  Steps(3);
  EXPECT_NEAR(go.transform().Position().x, 1.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, ImpulseAndForceChangeVelocityByMass) {
  auto& go = Floating("body", {0, 0}, 0.5f);
  auto* rb = go.GetComponent<engine::Rigidbody2D>();
  rb->SetMass(2.0f);
  // An impulse acts at once, before any step: 4 / 2 = 2 units a second.
  rb->AddImpulse({4, 0});
  EXPECT_NEAR(rb->LinearVelocity().x, 2.0f, 1e-5f);
  rb->AddForce({0, 100});  // for one step: dv = F / m * h
  // Force 100 on mass 2 for 0.02 seconds adds 1 unit a second; the second step must leave it at
  // that.
  Steps(1);
  EXPECT_NEAR(rb->LinearVelocity().y, 100.0f / 2.0f * kStep, 1e-4f);
  Steps(1);
  EXPECT_NEAR(rb->LinearVelocity().y, 100.0f / 2.0f * kStep, 1e-4f) << "forces last one step";
}

TEST_F(Rigidbody2DTest, LinearDragSlowsTheBody) {
  auto& go = Floating("body", {0, 0}, 0.5f);
  auto* rb = go.GetComponent<engine::Rigidbody2D>();
  rb->SetLinearVelocity({5, 0});
  rb->SetLinearDrag(2.0f);
  // Box2D divides the velocity by 1 + h * drag each step, here 1.04, so after 25 steps about 1.9
  // of the 5 is left. The checks are wide bounds around that.
  Steps(25);
  EXPECT_LT(rb->LinearVelocity().x, 5.0f * 0.7f);
  EXPECT_GT(rb->LinearVelocity().x, 0.0f);
}

// Exact equality is meant while the body sleeps, as gravity must not move it at all; the same body
// then falls once woken.
TEST_F(Rigidbody2DTest, SleepingBodyStaysUntilWoken) {
  auto& go = Circle("body", {0, 0}, 0.5f, BodyType::Dynamic);
  auto* rb = go.GetComponent<engine::Rigidbody2D>();
  rb->Sleep();
  EXPECT_FALSE(rb->IsAwake());
  Steps(10);
  EXPECT_EQ(go.transform().Position().y, 0.0f);
  rb->WakeUp();
  Steps(10);
  EXPECT_LT(go.transform().Position().y, 0.0f);
}

TEST_F(Rigidbody2DTest, SimulatedOffTakesTheBodyOut) {
  auto& go = Circle("body", {0, 0}, 0.5f, BodyType::Dynamic);
  auto* rb = go.GetComponent<engine::Rigidbody2D>();
  rb->SetSimulated(false);
  Steps(10);
  EXPECT_EQ(go.transform().Position().y, 0.0f);
  // Switching simulation off also hides the collider from queries, although the object is still
  // active.
  EXPECT_EQ(Physics().OverlapCircle({0, 0}, 0.1f), nullptr);
  rb->SetSimulated(true);
  Steps(10);
  EXPECT_LT(go.transform().Position().y, 0.0f);
}

TEST_F(Rigidbody2DTest, DeactivatedObjectLeavesTheSimulationAndComesBack) {
  auto& go = Circle("body", {0, 0}, 0.5f, BodyType::Dynamic);
  go.SetActive(false);
  Steps(10);
  EXPECT_EQ(go.transform().Position().y, 0.0f);
  // The Box2D body still exists while the object is inactive; it is merely disabled.
  EXPECT_FALSE(go.GetComponent<engine::Rigidbody2D>()->Body()->IsEnabled());
  go.transform().SetPosition({4, 4, 0});  // moved while inactive, as pools do
  go.SetActive(true);
  // One step is enough to tell: x shows that the new position was taken up, and y has dropped by
  // about 0.004 from there.
  Steps(1);
  EXPECT_NEAR(go.transform().Position().x, 4.0f, 1e-5f);
  EXPECT_LT(go.transform().Position().y, 4.0f);
}

// ---------------------------------------------------------------------------------------------
// Mass spread over any shapes.

enum class Shape { Circle, Box, Polygon, TwoCircles, EdgeOnly };

// One collider arrangement; the expected mass is the same for each of them.
struct MassCase {
  const char* name;
  Shape shape;
};

class BodyMassTest : public PhysicsFixture, public ::testing::WithParamInterface<MassCase> {};

TEST_P(BodyMassTest, MassIsMetWhateverTheShapes) {
  auto& go = engine::GameObject::Create("body");
  auto& rb = go.AddComponent<engine::Rigidbody2D>();
  // Set before there is a collider, and changed again below once there is one, so the mass must
  // hold whichever comes first.
  rb.SetMass(2.5f);
  switch (GetParam().shape) {
    case Shape::Circle:
      go.AddComponent<engine::CircleCollider2D>(0.7f);
      break;
    case Shape::Box:
      go.AddComponent<engine::BoxCollider2D>(glm::vec2(2.0f, 0.5f));
      break;
    case Shape::Polygon:
      go.AddComponent<engine::PolygonCollider2D>(std::vector<glm::vec2>{{0, 0}, {2, 0}, {1, 1.5f}});
      break;
    case Shape::TwoCircles:
      go.AddComponent<engine::CircleCollider2D>(0.3f);
      // The second circle is a trigger, so the body carries a solid and a sensor shape together.
      go.AddComponent<engine::CircleCollider2D>(0.9f).SetTrigger(true);
      break;
    case Shape::EdgeOnly:
      // An edge has no area and Box2D gives it no mass, so scaling a density could not reach the
      // target here.
      go.AddComponent<engine::EdgeCollider2D>();
      break;
  }
  EXPECT_NEAR(rb.Body()->GetMass(), 2.5f, 1e-4f);
  rb.SetMass(4.0f);
  EXPECT_NEAR(rb.Body()->GetMass(), 4.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BodyMassTest,
                         ::testing::Values(MassCase{"Circle", Shape::Circle},
                                           MassCase{"Box", Shape::Box},
                                           MassCase{"Polygon", Shape::Polygon},
                                           MassCase{"TwoCircles", Shape::TwoCircles},
                                           MassCase{"EdgeOnly", Shape::EdgeOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Which body carries a collider.

TEST_F(Rigidbody2DTest, RigidbodyAddedLaterTakesOverTheCollider) {
  auto& go = engine::GameObject::Create("late");
  go.transform().SetPosition({0, 3, 0});
  auto& circle = go.AddComponent<engine::CircleCollider2D>(0.5f);
  // No rigidbody on the object yet, so the collider reports none although it already takes part in
  // physics.
  EXPECT_EQ(circle.AttachedRigidbody(), nullptr);
  Steps(5);
  EXPECT_EQ(go.transform().Position().y, 3.0f) << "a collider alone is static";

  auto& rb = go.AddComponent<engine::Rigidbody2D>();
  // The collider must switch to the new body without being added again.
  EXPECT_EQ(circle.AttachedRigidbody(), &rb);
  Steps(5);
  EXPECT_LT(go.transform().Position().y, 3.0f);
}

TEST_F(Rigidbody2DTest, DestroyedRigidbodyLeavesItsCollidersStaticInPlace) {
  auto& go = Circle("body", {0, 0}, 0.5f, BodyType::Dynamic);
  auto* circle = go.GetComponent<engine::CircleCollider2D>();
  Steps(5);
  World().Destroy(*go.GetComponent<engine::Rigidbody2D>());
  // Lets the destroy take effect before the resting height is read; from then on it must not
  // change at all.
  Steps(1);
  const float y = go.transform().Position().y;
  Steps(10);
  EXPECT_EQ(go.transform().Position().y, y);
  EXPECT_EQ(circle->AttachedRigidbody(), nullptr);
  // Exactly one fixture: the shape has moved over to a static body, neither lost nor doubled, and
  // the overlap below finds it where the object stopped.
  EXPECT_EQ(circle->FixtureCount(), 1u);
  EXPECT_EQ(Physics().OverlapCircle({0, y}, 0.1f), circle);
}

TEST_F(Rigidbody2DTest, ChildColliderFollowsItsParentsBody) {
  // Kinematic, so that it turns about its origin (a dynamic body turns about its centre of
  // mass, which here would be the child's circle).
  auto& parent = engine::GameObject::Create("parent");
  parent.AddComponent<engine::Rigidbody2D>().SetType(engine::Rigidbody2D::BodyType::Kinematic);
  auto& child = engine::GameObject::Create("child", &parent.transform());
  child.transform().SetLocalPosition({2, 0, 0});
  auto& circle = child.AddComponent<engine::CircleCollider2D>(0.25f);
  parent.GetComponent<engine::Rigidbody2D>()->SetAngularVelocity(90.0f);
  Steps(50);  // a quarter turn about the parent's origin
  const glm::vec2 centre = circle.Bounds().Center();
  // The child starts at (2, 0) from the parent, and a quarter turn takes that to (0, 2).
  EXPECT_NEAR(centre.x, 0.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 2.0f, 1e-2f);
  EXPECT_NEAR(child.transform().Position().y, 2.0f, 1e-2f);

  child.transform().SetLocalPosition({0, -3, 0});  // moved on the body
  Steps(1);
  // The parent has turned 90 degrees, so a local (0, -3) lands at (3, 0). The spin goes on for one
  // more step of 1.8 degrees, which lowers x by only about 0.0015 but lifts y by about 0.09, and
  // so only x is compared.
  EXPECT_NEAR(circle.Bounds().Center().x, 3.0f, 2e-2f);
}

// Components made while no physics world exists must warn and then be taken in once one is added.
// A plain TEST is used, so the engine is built by hand.
TEST(PhysicsWorld2DStartTest, SystemAddedAfterTheObjectsPicksThemUp) {
  engine::Console::SetQuiet(true);
  {
    // The missing-system warning is said once until a physics world is made: one made and
    // dropped first makes the warning below this test's own, whatever ran before it.
    engine::Engine previous;
    previous.AddSystem<engine::PhysicsWorld2D>();
  }
  // Begins capturing before the objects are made, so that their warning ends up in it.
  engine::Console::Capture console;
  engine::Engine eng;
  auto& go = engine::GameObject::Create("early");
  go.AddComponent<engine::Rigidbody2D>();
  go.AddComponent<engine::CircleCollider2D>(0.5f);
  EXPECT_TRUE(console.Contains(engine::Console::Kind::Warning, "no PhysicsWorld2D"));
  auto& physics = eng.AddSystem<engine::PhysicsWorld2D>();
  // One body and one collider: the rigidbody and its circle were each picked up once.
  EXPECT_EQ(physics.BodyCount(), 1u);
  EXPECT_EQ(physics.ColliderCount(), 1u);
  // Ten frames of one fixed step each; falling shows that the adopted body is really simulated and
  // written back.
  eng.RunFrames(10, 0.02f);
  EXPECT_LT(go.transform().Position().y, 0.0f);
}

}  // namespace
}  // namespace physics_test
