/*
 * Checks 2D colliders in a stepping physics world: changes to radius, edge points, offset and
 * scale must reach the simulation, wake the sleeping bodies they concern and keep contact events
 * right, and queries must respect position, layer and trigger setting. Tests build bodies and
 * trigger zones with fixture helpers and attach a probe, whose recorded contacts are counted under
 * names such as zone.p. Contact events are read after Steps, while bounds, fixture counts and
 * queries are also checked straight after a change.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Console.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PhysicsFixture.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace physics_test {
namespace {

using BodyType = engine::Rigidbody2D::BodyType;

using Collider2DTest = PhysicsFixture;

TEST_F(Collider2DTest, RadiusChangeReachesWhatItNowCovers) {
  auto& zone = Zone("zone", {0, 0}, 0.5f);
  Probe(zone, "p");
  // The ball's near side is at x = 1.8, clear of a zone of radius 0.5 but inside one of 1.9.
  Floating("ball", {2.0f, 0}, 0.2f);
  Steps(2);
  ASSERT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 0u);

  auto* circle = zone.GetComponent<engine::CircleCollider2D>();
  circle->SetRadius(1.9f);
  // Bounds and OverlapPoint show the new radius without a step; only the trigger event has to wait
  // for one.
  EXPECT_FLOAT_EQ(circle->Bounds().Size().x, 3.8f);
  EXPECT_TRUE(circle->OverlapPoint({1.85f, 0}));
  Steps(1);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 1u);
}

TEST_F(Collider2DTest, RadiusChangeWakesASleepingNeighbour) {
  auto& zone = Zone("zone", {0, 0}, 0.5f);
  Probe(zone, "p");
  auto& ball = Floating("ball", {2.0f, 0}, 0.2f);
  // Box2D does not update a contact unless one of its bodies is awake, so the enter event depends
  // on the radius change waking the ball.
  ball.GetComponent<engine::Rigidbody2D>()->Sleep();
  zone.GetComponent<engine::CircleCollider2D>()->SetRadius(1.9f);
  Steps(1);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerEnter, "ball"), 1u);
}

TEST_F(Collider2DTest, MovedStaticTriggerMeetsSleepingBodies) {
  // A trigger without a rigidbody, moved by its Transform (the cannon's pickup zone, say),
  // must still meet tokens that have gone to sleep on the floor.
  auto& zone = Zone("zone", {-5, 0}, 0.5f);
  Probe(zone, "p");
  auto& token = Floating("token", {0, 0}, 0.2f);
  token.GetComponent<engine::Rigidbody2D>()->Sleep();
  // Run with the zone still five units away, so the enter counted below can come only from the
  // move.
  Steps(1);
  zone.transform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(Count("zone.p", ContactKind::TriggerEnter, "token"), 1u);
}

// ---------------------------------------------------------------------------------------------
// An edge collider's point list, replaced at run time, is what a falling body meets.

struct EdgeCase {
  const char* name;
  std::vector<glm::vec2> points;  // set after the body starts falling; empty: left as made
  bool caught;
};

class EdgePointsTest : public PhysicsFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgePointsTest, FallingBodyMeetsTheCurrentPoints) {
  const EdgeCase& c = GetParam();
  auto& rope = engine::GameObject::Create("rope");
  auto& edge = rope.AddComponent<engine::EdgeCollider2D>(
      std::vector<glm::vec2>{{10, 0}, {12, 0}});  // well away from the ball at first
  Probe(rope, "p");
  auto& ball = Circle("ball", {0, 2}, 0.25f, BodyType::Dynamic);
  // The ball is already falling when the points change, so the new line has to meet a body in
  // motion.
  Steps(5);
  if (!c.points.empty()) edge.SetPoints(c.points);
  Steps(100);
  const float y = ball.transform().Position().y;
  if (c.caught) {
    // With radius 0.25 on lines between -0.2 and 0 under it, a caught ball rests with its centre
    // well within half a unit of zero; one that is missed has fallen past -3 by now.
    EXPECT_GT(y, -0.5f);
    EXPECT_LT(y, 0.5f);
    EXPECT_EQ(Count("rope.p", ContactKind::CollisionEnter, "ball"), 1u)
        << "one enter however many segments it touches";
  } else {
    EXPECT_LT(y, -3.0f);
    EXPECT_EQ(Count("rope.p", ContactKind::CollisionEnter, "ball"), 0u);
  }
}

// An empty list leaves the line at x = 10 to 12, far from the ball at x = 0. Repeated points add
// no segment, so the duplicate case is still one flat line that holds the ball, while a single
// point makes no segment and lets it fall.
INSTANTIATE_TEST_SUITE_P(
    Points, EdgePointsTest,
    ::testing::Values(EdgeCase{"Unchanged", {}, false}, EdgeCase{"Flat", {{-2, 0}, {2, 0}}, true},
                      EdgeCase{
                          "Sagging", {{-2, 0.5f}, {-0.5f, -0.2f}, {0.5f, -0.2f}, {2, 0.5f}}, true},
                      EdgeCase{"VShape", {{-1, 0.5f}, {0, -0.2f}, {1, 0.5f}}, true},
                      EdgeCase{"DuplicatePointsSkipped", {{-2, 0}, {-2, 0}, {2, 0}, {2, 0}}, true},
                      EdgeCase{"TooFewPoints", {{-2, 0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A line re-shaped every few steps (a rope's current shape) keeps touching what rests on it:
// one enter, no exit while it holds the body; moved out from under it, one exit and the body
// falls, also when it had gone to sleep there.
TEST_F(Collider2DTest, ReshapedLineKeepsItsContactsAndWakesWhatRestsOnIt) {
  for (const bool asleep : {false, true}) {
    SCOPED_TRACE(asleep ? "asleep" : "awake");
    auto& rope = engine::GameObject::Create("rope");
    auto& edge = rope.AddComponent<engine::EdgeCollider2D>(
        std::vector<glm::vec2>{{-2, 0}, {0, -0.1f}, {2, 0}});
    Probe(rope, "p");
    auto& ball = Circle("ball", {0, 0.5f}, 0.25f, BodyType::Dynamic);
    Steps(60);
    for (int i = 0; i < 20; ++i) {
      // Runs from 0.100 to 0.104 and starts over: the line differs from one call to the next, but
      // too little to throw the ball off.
      const float sag = 0.1f + 0.001f * static_cast<float>(i % 5);
      edge.SetPoints({{-2, 0}, {0, -sag}, {2, 0}});
      Steps(3);
    }
    EXPECT_EQ(edge.FixtureCount(), 2u);
    EXPECT_GT(ball.transform().Position().y, -0.5f);
    EXPECT_EQ(Count("rope.p", ContactKind::CollisionEnter, "ball"), 1u);
    EXPECT_EQ(Count("rope.p", ContactKind::CollisionExit, "ball"), 0u);

    if (asleep) ball.GetComponent<engine::Rigidbody2D>()->Sleep();
    // Five units lower with the same two segments. A sleeping ball must be woken by this, or it
    // would stay hanging where the line was.
    edge.SetPoints({{-2, -5}, {0, -5.1f}, {2, -5}});
    Steps(25);
    EXPECT_LT(ball.transform().Position().y, -0.5f) << "the ball falls once the line is gone";
    EXPECT_EQ(Count("rope.p", ContactKind::CollisionExit, "ball"), 1u);
    Steps(100);
    EXPECT_EQ(Count("rope.p", ContactKind::CollisionEnter, "ball"), 2u) << "and lands on it again";

    World().Destroy(rope);
    World().Destroy(ball);
    Steps(1);
    // Both passes use the same object names, so the log is emptied after the step that follows the
    // removal, and the second pass counts from zero.
    log_.clear();
  }
}

// A line re-shaped in place wakes the sleeping bodies near any of its segments and no other,
// also those inside the box around the whole line but away from every segment.
TEST_F(Collider2DTest, ReshapedLineWakesWhatIsNearOneOfItsSegmentsOnly) {
  struct Near {
    const char* name;
    glm::vec2 at;
    bool wakes;
  };
  // The line is an L from (-4, 0) over (0, 0) to (0, 4). The body at (-2, 2) lies inside the box
  // around it but two units from both segments, so a single test against that box would wake it.
  // The three that must wake have radius 0.2 and centres 0.22 to 0.25 from the line: being near is
  // enough, touching is not needed.
  const Near cases[] = {
      {"over_the_first_segment", {-2.0f, 0.25f}, true},
      {"beside_the_second_segment", {0.25f, 2.0f}, true},
      {"by_the_far_end", {-4.2f, 0.1f}, true},
      {"in_the_corner_the_line_encloses", {-2.0f, 2.0f}, false},
      {"outside_it_all", {5.0f, 5.0f}, false},
  };
  auto& line = engine::GameObject::Create("line");
  auto& edge =
      line.AddComponent<engine::EdgeCollider2D>(std::vector<glm::vec2>{{-4, 0}, {0, 0}, {0, 4}});
  std::vector<engine::Rigidbody2D*> bodies;
  for (const Near& c : cases) {
    bodies.push_back(Floating(c.name, c.at, 0.2f).GetComponent<engine::Rigidbody2D>());
  }
  Steps(1);
  for (engine::Rigidbody2D* body : bodies) body->Sleep();
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    // A body still awake here would make the check for waking pass without the line having done
    // anything.
    ASSERT_FALSE(bodies[i]->IsAwake()) << cases[i].name;
  }
  // Only the corner moves, by 0.01, but both segments share it, so bodies along either one must
  // wake.
  edge.SetPoints({{-4, 0}, {0, -0.01f}, {0, 4}});
  ASSERT_EQ(edge.FixtureCount(), 2u);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_EQ(bodies[i]->IsAwake(), cases[i].wakes) << cases[i].name;
  }
}

TEST_F(Collider2DTest, EdgeFixturesFollowTheSegmentCount) {
  auto& go = engine::GameObject::Create("edge");
  auto& edge = go.AddComponent<engine::EdgeCollider2D>();
  // A new edge starts with one segment. After that n points make n - 1 fixtures, and an empty list
  // makes none.
  EXPECT_EQ(edge.FixtureCount(), 1u);
  edge.SetPoints({{0, 0}, {1, 0}, {2, 1}, {3, 0}});
  EXPECT_EQ(edge.FixtureCount(), 3u);
  edge.SetPoints({});
  EXPECT_EQ(edge.FixtureCount(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Shapes, offsets and scale seen through Bounds.

enum class Shape2D { Circle, Box, Triangle };

// One shape on an object at (2, 3), with the world box expected before the rescale at the end of
// the test.
struct BoundsCase {
  const char* name;
  Shape2D shape;
  glm::vec2 offset;
  glm::vec3 scale;
  float rotationZ;  // degrees
  glm::vec2 min;    // expected, with the object at (2, 3)
  glm::vec2 max;
};

class ColliderBoundsTest : public PhysicsFixture,
                           public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ColliderBoundsTest, ShapeOffsetScaleAndTurnPlaceTheFixture) {
  const BoundsCase& c = GetParam();
  auto& go = engine::GameObject::Create("shape");
  go.transform().SetPosition({2, 3, 0});
  go.transform().SetLocalScale(c.scale);
  go.transform().SetEulerAngles({0, 0, c.rotationZ});
  engine::Collider2D* collider = nullptr;
  switch (c.shape) {
    case Shape2D::Circle:
      collider = &go.AddComponent<engine::CircleCollider2D>(0.5f);
      break;
    case Shape2D::Box:
      collider = &go.AddComponent<engine::BoxCollider2D>(glm::vec2(2.0f, 1.0f));
      break;
    case Shape2D::Triangle:
      collider = &go.AddComponent<engine::PolygonCollider2D>(
          std::vector<glm::vec2>{{0, 0}, {2, 0}, {1, 1}});
      break;
  }
  // Set on an existing collider and read back through Bounds right away, so the offset must take
  // effect without a step.
  collider->SetOffset(c.offset);
  // Polygons carry Box2D's skin of 0.01 around them.
  const engine::Bounds2D b = collider->Bounds();
  EXPECT_NEAR(b.min.x, c.min.x, 0.011f);
  EXPECT_NEAR(b.min.y, c.min.y, 0.011f);
  EXPECT_NEAR(b.max.x, c.max.x, 0.011f);
  EXPECT_NEAR(b.max.y, c.max.y, 0.011f);

  // A later rescale of the Transform reaches the fixture at the next step.
  go.transform().SetLocalScale(c.scale * 2.0f);
  Steps(1);
  // Doubling the scale doubles the width wherever the offset puts the shape. The skin does not
  // double, so about 0.02 of it remains on top of the result, hence the 0.03.
  EXPECT_NEAR(collider->Bounds().Size().x, (c.max.x - c.min.x) * 2.0f, 0.03f);
}

// A falling body's transform is written by the physics every step; a rescale by code between
// two steps must still reach the fixture (the write-back alone leaves the placement as it was).
TEST_F(Collider2DTest, RescaleOfAMovingBodyReachesItsFixtureAtTheNextStep) {
  auto& ball = Circle("ball", {0, 5}, 0.5f, BodyType::Dynamic);
  auto* circle = ball.GetComponent<engine::CircleCollider2D>();
  Steps(5);
  EXPECT_LT(ball.transform().Position().y, 5.0f);
  EXPECT_NEAR(circle->Bounds().Size().x, 1.0f, 0.01f);
  // The circle is 1 wide at scale 1, so the expected width is the scale itself. Ending on 1 covers
  // shrinking as well as growing.
  for (const float scale : {2.0f, 3.0f, 1.0f}) {
    ball.transform().SetLocalScale(glm::vec3(scale));
    Steps(1);
    EXPECT_NEAR(circle->Bounds().Size().x, scale, 0.01f) << "scale " << scale;
    Steps(3);  // written back again and again: the size stays
    EXPECT_NEAR(circle->Bounds().Size().x, scale, 0.01f) << "scale " << scale;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderBoundsTest,
    ::testing::Values(
        BoundsCase{
            "CircleOffset", Shape2D::Circle, {1, 0}, {1, 1, 1}, 0, {2.5f, 2.5f}, {3.5f, 3.5f}},
        BoundsCase{"CircleTakesLargerScale",
                   Shape2D::Circle,
                   {0, 0},
                   {2, 3, 1},
                   0,
                   {0.5f, 1.5f},
                   {3.5f, 4.5f}},
        BoundsCase{"CircleOffsetTurns",
                   Shape2D::Circle,
                   {1, 0},
                   {1, 1, 1},
                   90,
                   {1.5f, 3.5f},
                   {2.5f, 4.5f}},
        BoundsCase{"BoxTurned", Shape2D::Box, {0, 0}, {1, 1, 1}, 90, {1.5f, 2}, {2.5f, 4}},
        BoundsCase{"BoxScaled", Shape2D::Box, {0, 0}, {2, 1, 1}, 0, {0, 2.5f}, {4, 3.5f}},
        BoundsCase{"TriangleOffset", Shape2D::Triangle, {0, 1}, {1, 1, 1}, 0, {2, 4}, {4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Collider2DTest, DegeneratePolygonGetsNoFixtureAndOneLine) {
  auto& go = engine::GameObject::Create("flat");
  auto& poly =
      go.AddComponent<engine::PolygonCollider2D>(std::vector<glm::vec2>{{0, 0}, {1, 1}, {2, 2}});
  // Three points on one line enclose no area, so they give a warning instead of a fixture. The
  // component stays usable, and valid points set later give it its fixture.
  EXPECT_EQ(poly.FixtureCount(), 0u);
  EXPECT_EQ(console_.Count(engine::Console::Kind::Warning), 1u);
  poly.SetPoints({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_EQ(poly.FixtureCount(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Queries.

TEST_F(Collider2DTest, RayCastFindsTheNearestOnTheMask) {
  auto& near = engine::GameObject::Create("near");
  near.transform().SetPosition({3, 0, 0});
  near.SetLayer(1);
  near.AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 4.0f));
  auto& far = engine::GameObject::Create("far");
  far.transform().SetPosition({6, 0, 0});
  far.SetLayer(2);
  far.AddComponent<engine::CircleCollider2D>(1.0f);

  // The direction has length 2 on purpose: distance is still measured in world units. The box face
  // at 3 - 0.5 = 2.5 gives a fraction of 2.5 / 10 = 0.25.
  auto hit = Physics().RayCast({0, 0}, {2, 0}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), &near);
  EXPECT_NEAR(hit->point.x, 2.5f, 0.011f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f);
  EXPECT_NEAR(hit->distance, 2.5f, 0.011f);
  EXPECT_NEAR(hit->fraction, 0.25f, 0.002f);

  // Bit n of the mask stands for layer n, so this ray ignores the nearer box on layer 1 and meets
  // the circle at 6 - 1 = 5.
  hit = Physics().RayCast({0, 0}, {1, 0}, 10.0f, 1u << 2);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), &far);
  EXPECT_NEAR(hit->distance, 5.0f, 1e-4f);

  // A length of 2 ends before the box face at 2.5.
  EXPECT_FALSE(Physics().RayCast({0, 0}, {1, 0}, 2.0f).has_value()) << "too short";
  EXPECT_FALSE(Physics().RayCast({0, 0}, {0, 1}, 10.0f).has_value()) << "wrong way";
  EXPECT_FALSE(Physics().RayCast({0, 0}, {1, 0}, 10.0f, 1u << 3).has_value()) << "no layer";
}

TEST_F(Collider2DTest, OverlapCircleHonoursMaskAndTriggerSetting) {
  auto& solid = Circle("solid", {0, 0}, 0.5f, BodyType::Static, false, false);
  solid.SetLayer(4);
  auto& zone = Zone("zone", {1, 0}, 0.5f);
  zone.SetLayer(5);
  auto* solidCollider = solid.GetComponent<engine::Collider2D>();
  auto* zoneCollider = zone.GetComponent<engine::Collider2D>();

  // The query reaches from x = 0.3 to 0.7, and the two circles meet at 0.5, so it overlaps both.
  // Their order in the result is left open.
  EXPECT_THAT(Physics().OverlapCircleAll({0.5f, 0}, 0.2f),
              ::testing::UnorderedElementsAre(solidCollider, zoneCollider));
  EXPECT_EQ(Physics().OverlapCircle({0.5f, 0}, 0.2f, 1u << 5), zoneCollider);
  EXPECT_EQ(Physics().OverlapCircle({0.5f, 1.5f}, 0.2f), nullptr);
  // From here the trigger zone is left out, although it still lies under the query circle.
  Physics().SetQueriesHitTriggers(false);
  EXPECT_THAT(Physics().OverlapCircleAll({0.5f, 0}, 0.2f), ::testing::ElementsAre(solidCollider));
}

TEST_F(Collider2DTest, QueriesSeeTransformsMovedWhilePaused) {
  engine::Time::SetTimeScale(0.0f);
  auto& zone = Zone("zone", {0, 0}, 0.5f);
  Frames(3);
  // With the time scale at zero no simulation step comes along to carry the move over, so the
  // query itself has to see the new position and no longer find the zone at the old one.
  zone.transform().SetPosition({8, 8, 0});
  EXPECT_EQ(Physics().OverlapCircle({8, 8}, 0.1f), zone.GetComponent<engine::Collider2D>());
  EXPECT_EQ(Physics().OverlapCircle({0, 0}, 0.1f), nullptr);
}

}  // namespace
}  // namespace physics_test
