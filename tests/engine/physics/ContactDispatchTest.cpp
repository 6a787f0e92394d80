/*
 * Checks how the 2D physics world turns touching colliders into enter and exit callbacks: who
 * receives them, at which step, and when none may come. Tests build objects with the fixture's
 * helpers, attach probes that append each callback to the shared log_, and advance with Steps,
 * where one frame is one physics step. Changes made between steps show up in the log after the
 * next Steps call, so the expectations follow a step. The log accumulates unless a test clears it,
 * which is why a second enter appears as a count of 2. Probe hooks run inside the dispatch itself
 * and let tests destroy, deactivate or spawn objects in the middle of a callback.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsFixture.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace physics_test {
namespace {

using BodyType = engine::Rigidbody2D::BodyType;
using ::testing::UnorderedElementsAre;

// ---------------------------------------------------------------------------------------------
// Who hears a contact: every component of both objects, with the kind set by the trigger flag.

struct DispatchCase {
  const char* name;
  bool zoneIsTrigger;
  bool ballIsTrigger;
  ContactKind enter;
  ContactKind exit;
};

class ContactRecipientsTest : public PhysicsFixture,
                              public ::testing::WithParamInterface<DispatchCase> {};

// Two probes on each of two objects make four calls per event. UnorderedElementsAre leaves their
// order open but fails on a missing, extra or repeated call, so this also shows that no component
// is told twice.
TEST_P(ContactRecipientsTest, EveryComponentOfBothObjectsHearsEnterAndExit) {
  const DispatchCase& c = GetParam();
  // The last argument leaves the zone without a Rigidbody2D, so its contacts have to work from the
  // collider alone. The centres are 0.5 apart and the radii add up to 1.5, so the pair overlaps
  // from the first step.
  auto& zone = Circle("zone", {0, 0}, 1.0f, BodyType::Static, c.zoneIsTrigger, false);
  auto& ball = Floating("ball", {0.5f, 0}, 0.5f, c.ballIsTrigger);
  Probe(zone, "p1");
  Probe(zone, "p2");
  Probe(ball, "p1");
  Probe(ball, "p2");

  Steps(1);
  EXPECT_THAT(log_, UnorderedElementsAre(ContactCall{"zone.p1", c.enter, "ball"},
                                         ContactCall{"zone.p2", c.enter, "ball"},
                                         ContactCall{"ball.p1", c.enter, "zone"},
                                         ContactCall{"ball.p2", c.enter, "zone"}));
  // Emptied so that the next two checks see just what happens after the enter: first silence, then
  // the four exits.
  log_.clear();
  Steps(3);
  EXPECT_TRUE(log_.empty()) << "a lasting contact enters once";

  // A distance of 20 is far beyond the combined radii of 1.5, so the next step has to end the
  // contact.
  ball.transform().SetPosition({20, 0, 0});
  Steps(1);
  EXPECT_THAT(log_, UnorderedElementsAre(ContactCall{"zone.p1", c.exit, "ball"},
                                         ContactCall{"zone.p2", c.exit, "ball"},
                                         ContactCall{"ball.p1", c.exit, "zone"},
                                         ContactCall{"ball.p2", c.exit, "zone"}));
}

// One trigger flag on either side is enough to make the whole contact a trigger contact for both
// objects; the collision kinds need both colliders solid.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ContactRecipientsTest,
    ::testing::Values(DispatchCase{"ZoneTrigger", true, false, ContactKind::TriggerEnter,
                                   ContactKind::TriggerExit},
                      DispatchCase{"BallTrigger", false, true, ContactKind::TriggerEnter,
                                   ContactKind::TriggerExit},
                      DispatchCase{"Solid", false, false, ContactKind::CollisionEnter,
                                   ContactKind::CollisionExit}),
    [](const auto& info) { return std::string(info.param.name); });

using ContactDispatchTest = PhysicsFixture;

// The child has a collider but no body of its own, so its collider attaches to the parent's
// Rigidbody2D. Its contact is delivered to the child and to the object that owns the body, while
// the zone hears of it once, under the name of the collider's object: "child", not "body".
TEST_F(ContactDispatchTest, ColliderOnChildAlsoReachesTheBodysObject) {
  auto& body = engine::GameObject::Create("body");
  body.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
  auto& child = engine::GameObject::Create("child", &body.transform());
  // The parent stays at the origin, so the local offset of 3 puts the collider at world (3, 0),
  // right on the zone. The body's own position is well outside the zone's radius of 0.5.
  child.transform().SetLocalPosition({3, 0, 0});
  child.AddComponent<engine::CircleCollider2D>(0.5f).SetTrigger(true);
  Probe(body, "p");
  Probe(child, "p");
  auto& zone = Zone("zone", {3, 0}, 0.5f);
  Probe(zone, "p");

  Steps(1);
  EXPECT_THAT(log_,
              UnorderedElementsAre(ContactCall{"child.p", ContactKind::TriggerEnter, "zone"},
                                   ContactCall{"body.p", ContactKind::TriggerEnter, "zone"},
                                   ContactCall{"zone.p", ContactKind::TriggerEnter, "child"}));
  EXPECT_EQ(child.GetComponent<engine::CircleCollider2D>()->AttachedRigidbody(),
            body.GetComponent<engine::Rigidbody2D>());
}

TEST_F(ContactDispatchTest, DisabledComponentsStillHearContacts) {
  auto& zone = Zone("zone", {0, 0}, 1.0f);
  // Disabling a component does not take it off the list of receivers; the probe must still log the
  // enter.
  Probe(zone, "p").SetEnabled(false);
  Floating("ball", {0.5f, 0}, 0.5f);
  Steps(1);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 1u);
}

// Switching a collider off ends its contact silently, without an exit. Code that pairs enters with
// exits can't rely on an exit here, and switching the collider on again gives a fresh enter.
TEST_F(ContactDispatchTest, ContactsOfADisabledColliderAreNotReported) {
  auto& zone = Zone("zone", {0, 0}, 1.0f);
  Probe(zone, "p");
  auto& ball = Floating("ball", {0.5f, 0}, 0.5f);
  Steps(1);
  ASSERT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 1u);

  ball.GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerExit, "ball"), 0u);
  ball.GetComponent<engine::CircleCollider2D>()->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 2u) << "back in: a new enter";
}

// The ball goes inactive, moves and comes back between two steps, so no step ever runs without it.
// It must count as a new arrival (a second enter) and the contact of its earlier life must not
// surface as an exit. At x = 0.2 it is still inside the zone, so the enter is due at once.
TEST_F(ContactDispatchTest, PoolStyleReuseWithinOneFrameGetsNoStaleExit) {
  auto& zone = Zone("zone", {0, 0}, 1.0f);
  Probe(zone, "p");
  auto& ball = Floating("ball", {0.5f, 0}, 0.5f);
  Steps(1);
  ball.SetActive(false);
  ball.transform().SetPosition({0.2f, 0, 0});
  ball.SetActive(true);
  Steps(1);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerExit, "ball"), 0u);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 2u);
}

// ---------------------------------------------------------------------------------------------
// Handlers that end objects: nothing more reaches or mentions the dead one after the act.

enum class Act { DestroySelf, DeactivateSelf, DestroyOther, DeactivateOther };

struct HandlerCase {
  const char* name;
  Act act;
};

class HandlerSafetyTest : public PhysicsFixture,
                          public ::testing::WithParamInterface<HandlerCase> {};

// All four balls, at x = 0, 0.3, 0.6 and 0.9, lie inside the zone's radius of 2, so several enters
// are due in the same step when the hook ends an object. The balls are solid and overlap each
// other too, so their own probes would reveal a late call naming an ended ball.
TEST_P(HandlerSafetyTest, NoDispatchReachesOrNamesTheEndedObject) {
  const Act act = GetParam().act;
  auto& zone = Zone("zone", {0, 0}, 2.0f);
  auto& actor = Probe(zone, "actor");
  Probe(zone, "listener");
  std::vector<engine::GameObjectHandle> balls;
  for (int i = 0; i < 4; ++i) {
    auto& ball = Floating("ball" + std::to_string(i), {0.3f * static_cast<float>(i), 0}, 0.3f);
    Probe(ball, "p");
    balls.emplace_back(ball);
  }
  std::string ended;
  std::size_t endedAt = 0;
  actor.hook = [&](ContactKind kind, engine::Collider2D& other) {
    // A non-empty name marks the act as done, so just the first enter ends an object and later
    // callbacks pass through.
    if (kind != ContactKind::TriggerEnter || !ended.empty()) return;
    engine::GameObject& target =
        act == Act::DestroySelf || act == Act::DeactivateSelf ? zone : other.gameObject();
    // Copied before the act, because the target may no longer exist when the log is checked.
    ended = target.Name();
    // The probe logs a call before it runs its hook, so this index is the first entry after the
    // one that caused the act. If that was entry 0, the size is 1 and checking starts at entry 1.
    endedAt = log_.size();
    if (act == Act::DestroySelf || act == Act::DestroyOther) {
      World().Destroy(target);
    } else {
      target.SetActive(false);
    }
  };

  Steps(1);
  // Without this, a hook that never fired would let the loop below pass without testing anything.
  ASSERT_FALSE(ended.empty());
  Steps(10);  // later steps: the ended object is gone from the simulation
  for (std::size_t i = endedAt; i < log_.size(); ++i) {
    // Receivers read "<object>.<probe>". Comparing one character more than the name includes the
    // dot, so "ball1" matches "ball1.p" but would not match a longer name such as "ball10.p".
    EXPECT_NE(log_[i].receiver.substr(0, ended.size() + 1), ended + ".") << "call " << i;
    EXPECT_NE(log_[i].other, ended) << "call " << i;
  }
  // The listener was added after the actor and must not hear of the ball the actor has just ended,
  // even though both sit on the same zone. Four balls less that one leaves 3.
  if (act == Act::DestroyOther || act == Act::DeactivateOther) {
    // The zone still meets the balls that were not ended.
    EXPECT_EQ(Count("zone.listener", ContactKind::TriggerEnter, "ball0") +
                  Count("zone.listener", ContactKind::TriggerEnter, "ball1") +
                  Count("zone.listener", ContactKind::TriggerEnter, "ball2") +
                  Count("zone.listener", ContactKind::TriggerEnter, "ball3"),
              3u);
  }
  // Deactivation keeps the zone and its collider alive, so the reference can still be used; after
  // DestroySelf it would dangle. The collider must have given up its fixtures and no longer turn
  // up in overlap queries.
  if (act == Act::DeactivateSelf) {
    auto* own = zone.GetComponent<engine::CircleCollider2D>();
    EXPECT_EQ(own->FixtureCount(), 0u);
    EXPECT_THAT(Physics().OverlapCircleAll({0, 0}, 3.0f), ::testing::Not(::testing::Contains(own)));
  }
}

INSTANTIATE_TEST_SUITE_P(Acts, HandlerSafetyTest,
                         ::testing::Values(HandlerCase{"DestroySelf", Act::DestroySelf},
                                           HandlerCase{"DeactivateSelf", Act::DeactivateSelf},
                                           HandlerCase{"DestroyOther", Act::DestroyOther},
                                           HandlerCase{"DeactivateOther", Act::DeactivateOther}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactDispatchTest, SpawningInsideAHandlerJoinsAtTheNextStep) {
  auto& zone = Zone("zone", {0, 0}, 1.0f);
  auto& actor = Probe(zone, "actor");
  Floating("ball", {0.5f, 0}, 0.3f);
  int spawned = 0;
  actor.hook = [&](ContactKind kind, engine::Collider2D& other) {
    // The new object enters the zone as well and runs this hook again; the name test keeps it from
    // spawning another one each time.
    if (kind != ContactKind::TriggerEnter || other.gameObject().Name() != "ball") return;
    ++spawned;
    // Placed 1.0 away from the ball, more than their combined radii of 0.6, so the two never touch
    // and the zone is its only contact.
    auto& extra = Floating("extra", {-0.5f, 0}, 0.3f);
    Probe(extra, "p");
  };
  Steps(1);
  ASSERT_EQ(spawned, 1);
  EXPECT_EQ(Count("zone.actor", ContactKind::TriggerEnter, "extra"), 0u);
  Steps(1);
  EXPECT_EQ(Count("zone.actor", ContactKind::TriggerEnter, "extra"), 1u);
  EXPECT_EQ(Count("extra.p", ContactKind::TriggerEnter, "zone"), 1u);
}

TEST_F(ContactDispatchTest, DestroyedInHandlerIsRemovedAtTheEndOfTheFrame) {
  auto& zone = Zone("zone", {0, 0}, 1.0f);
  auto& actor = Probe(zone, "actor");
  auto& ball = Floating("ball", {0.5f, 0}, 0.3f);
  // The reference to the ball dangles once the frame is over, so survival is asked of a handle
  // instead.
  engine::GameObjectHandle handle(ball);
  actor.hook = [&](ContactKind, engine::Collider2D& other) { World().Destroy(other.gameObject()); };
  // Read before the step, since the ball's body is removed within that same frame.
  const std::size_t bodies = Physics().BodyCount();
  Steps(1);
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_EQ(Physics().BodyCount(), bodies - 1);
}

// ---------------------------------------------------------------------------------------------
// Several fixtures, one pair; rebuilt fixtures keep their contacts.

TEST_F(ContactDispatchTest, RadiusChangeWhileTouchingReportsNothingNew) {
  auto& zone = Zone("zone", {0, 0}, 1.0f);
  Probe(zone, "p");
  auto& ball = Floating("ball", {1.2f, 0}, 0.5f);
  Steps(1);
  ASSERT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 1u);

  auto* circle = zone.GetComponent<engine::CircleCollider2D>();
  // The centres are 1.2 apart and the ball's radius is 0.5. The sums 1.6, 1.4 and 1.55 all exceed
  // 1.2, so the pair keeps touching through each change and must stay one contact. At 0.4 the sum
  // is 0.9, and the exit is due.
  for (float r : {1.1f, 0.9f, 1.05f}) {
    circle->SetRadius(r);
    Steps(1);
  }
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 1u);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerExit, "ball"), 0u);

  circle->SetRadius(0.4f);  // no longer reaches the ball
  Steps(1);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerExit, "ball"), 1u);
  (void)ball;
}

// ---------------------------------------------------------------------------------------------
// The layer matrix.

struct LayerCase {
  const char* name;
  int zoneLayer;
  int ballLayer;
  int blockedA;  // SetLayerCollision(blockedA, blockedB, false) before the first step
  int blockedB;
  bool expectEnter;
};

class LayerMatrixTest : public PhysicsFixture, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, MatrixDecidesWhetherLayersMeet) {
  const LayerCase& c = GetParam();
  Physics().SetLayerCollision(c.blockedA, c.blockedB, false);
  auto& zone = Zone("zone", {0, 0}, 1.0f);
  zone.SetLayer(c.zoneLayer);
  Probe(zone, "p");
  auto& ball = Floating("ball", {0.5f, 0}, 0.5f);
  ball.SetLayer(c.ballLayer);
  Steps(2);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), c.expectEnter ? 1u : 0u);
  // Asked with the two layers swapped, to show that a block holds in both directions whichever
  // order it was set in.
  EXPECT_FALSE(Physics().GetLayerCollision(c.blockedB, c.blockedA));
  EXPECT_EQ(Physics().GetLayerCollision(c.zoneLayer, c.ballLayer), c.expectEnter);
}

// Blocking 3 with 6 leaves 3 with 5 open, and a layer can be blocked against itself (31 with 31)
// or stay open to itself while another pair is blocked (8 with 9).
INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrixTest,
                         ::testing::Values(LayerCase{"Blocked", 3, 5, 3, 5, false},
                                           LayerCase{"BlockedReversed", 3, 5, 5, 3, false},
                                           LayerCase{"OtherPairBlocked", 3, 5, 3, 6, true},
                                           LayerCase{"SameLayerBlocked", 31, 31, 31, 31, false},
                                           LayerCase{"SameLayerOthersBlocked", 8, 8, 8, 9, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing moves between the two checks, so the change in the matrix alone has to start the contact
// of a pair that already overlaps.
TEST_F(ContactDispatchTest, UnblockingALayerPairLetsTouchingCollidersMeet) {
  Physics().SetLayerCollision(2, 4, false);
  auto& zone = Zone("zone", {0, 0}, 1.0f);
  zone.SetLayer(2);
  Probe(zone, "p");
  auto& ball = Floating("ball", {0.5f, 0}, 0.5f);
  ball.SetLayer(4);
  Steps(2);
  ASSERT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 0u);
  Physics().SetLayerCollision(2, 4, true);
  Steps(1);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 1u);
}

// Unlike disabling a collider, blocking the layers of a touching pair does report an exit.
TEST_F(ContactDispatchTest, BlockingALayerPairEndsTouchingContacts) {
  auto& zone = Zone("zone", {0, 0}, 1.0f);
  zone.SetLayer(2);
  Probe(zone, "p");
  auto& ball = Floating("ball", {0.5f, 0}, 0.5f);
  ball.SetLayer(4);
  Steps(1);
  ASSERT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 1u);
  Physics().SetLayerCollision(2, 4, false);
  Steps(1);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerExit, "ball"), 1u);
}

// The zone keeps its default layer, 0, so the ball is blocked on layer 7 and free to meet it on
// layer 1.
TEST_F(ContactDispatchTest, LayerChangeOfAnObjectTakesEffectAtTheNextStep) {
  Physics().SetLayerCollision(0, 7, false);
  auto& zone = Zone("zone", {0, 0}, 1.0f);
  Probe(zone, "p");
  auto& ball = Floating("ball", {0.5f, 0}, 0.5f);
  ball.SetLayer(7);
  Steps(1);
  ASSERT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 0u);
  ball.SetLayer(1);
  Steps(1);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 1u);
}

TEST_F(ContactDispatchTest, BlockedLayersLetASolidBodyFallThrough) {
  Physics().SetLayerCollision(1, 2, false);
  auto& ground = engine::GameObject::Create("ground");
  ground.SetLayer(2);
  ground.AddComponent<engine::BoxCollider2D>(glm::vec2(10.0f, 1.0f));
  auto& ball = Circle("ball", {0, 2}, 0.5f, BodyType::Dynamic);
  ball.SetLayer(1);
  // 100 steps of 0.02 s are 2 s of free fall, about 19.6 units under normal gravity, which takes
  // the ball from y = 2 to well below -5. Ground that held it would keep it above y = 0.
  Steps(100);
  EXPECT_LT(ball.transform().Position().y, -5.0f);
}

}  // namespace
}  // namespace physics_test
