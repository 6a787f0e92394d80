/*
 * Casts 3D rays at boxes and planes and checks which collider is hit, how far away, at which point
 * and with which normal. The parameterised suite builds the same four objects for each case and
 * varies the ray, the length, the layer mask and which objects are inactive. The remaining tests
 * start from an empty world and cover rotation and scale, a camera-like ray, removal of colliders
 * and the list of all hits. Apart from one frame run after a destroy, they query straight after
 * building, without stepping a simulation.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider3D.hpp"
#include "engine/physics/Physics3D.hpp"
#include "engine/physics/PlaneCollider3D.hpp"
#include "engine/physics/Ray.hpp"
#include "support/EngineFixture.hpp"

namespace {

using testing_support::EngineFixture;
using Axis = engine::PlaneCollider3D::NormalAxis;

// The scene every case casts into, along +z from z = -10 unless the case says otherwise:
//   "wall"   an unbounded plane facing the camera (normal forward) at z = 0, layer 1
//   "box"    a unit box at z = -4, layer 2
//   "far"    a box 2 wide at z = 6, layer 3
//   "ground" a 4 x 4 plane with normal up at y = -1, layer 4
struct RayCase {
  // Doubles as the test's name, so it must be unique and made of letters, digits or underscores.
  const char* name;
  engine::Ray ray;
  // Measured in world units along the ray, whatever the length of the direction vector.
  float maxDistance;
  // Bit n admits layer n, so 1u << 3 sees only "far" and 0 sees nothing.
  std::uint32_t mask;
  // Names of scene objects to switch off before the cast; each must exist in the scene, as the
  // lookup result is used directly.
  std::vector<std::string> deactivate;
  const char* expectedHit;  // nullptr: no hit
  float expectedDistance;
  glm::vec3 expectedNormal;
};

class Raycast3DTest : public EngineFixture, public ::testing::WithParamInterface<RayCase> {
 protected:
  // This override replaces the base one, so the fixture's own setup has to be called explicitly,
  // and before any object is made.
  void SetUp() override {
    EngineFixture::SetUp();
    auto& wall = engine::GameObject::Create("wall");
    wall.SetLayer(1);
    // Without SetSize the plane has no edges, so a ray that is not parallel to it and points its
    // way hits it.
    wall.AddComponent<engine::PlaneCollider3D>(Axis::Forward);
    auto& box = engine::GameObject::Create("box");
    box.SetLayer(2);
    box.transform().SetPosition({0, 0, -4});
    // The default box is one unit wide: at z = -4 its near face is at -4.5, which is 5.5 from the
    // usual ray's start.
    box.AddComponent<engine::BoxCollider3D>();
    auto& far = engine::GameObject::Create("far");
    far.SetLayer(3);
    far.transform().SetPosition({0, 0, 6});
    far.AddComponent<engine::BoxCollider3D>(glm::vec3(2.0f));
    auto& ground = engine::GameObject::Create("ground");
    ground.SetLayer(4);
    ground.transform().SetPosition({0, -1, 0});
    // Four units wide and centred, so it reaches from -2 to 2: the ray at x = 1 hits and the one
    // at x = 3 misses.
    ground.AddComponent<engine::PlaneCollider3D>(Axis::Up).SetSize({4, 4});
  }
};

constexpr std::uint32_t kAll = engine::Physics3D::kAllLayers;
// Longer than any distance in the scene, so cases using it are decided by mask, activity and shape
// alone.
constexpr float kFar = 1000.0f;
const engine::Ray kForward{{0, 0, -10}, {0, 0, 1}};

TEST_P(Raycast3DTest, NearestHitOnTheMask) {
  const RayCase& c = GetParam();
  for (const std::string& name : c.deactivate) World().Find(name)->SetActive(false);
  const std::optional<engine::RaycastHit3D> hit =
      engine::Physics3D::Raycast(c.ray, c.maxDistance, c.mask);
  if (c.expectedHit == nullptr) {
    // The message reads the hit only when the check fails, which is exactly when there is one to
    // read.
    EXPECT_FALSE(hit.has_value()) << hit->collider->gameObject().Name();
    // Everything below dereferences the hit, so a case that expects none has to stop here.
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().Name(), c.expectedHit);
  EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-4f);
  // The distance is in world units, so the direction is normalised before it is scaled. With
  // direction (0, 0, 3) and distance 5.5 the point is z = -4.5, not 6.5.
  const glm::vec3 unit = glm::normalize(c.ray.direction);
  const glm::vec3 expectedPoint = c.ray.origin + unit * c.expectedDistance;
  EXPECT_NEAR(hit->point.x, expectedPoint.x, 1e-4f);
  EXPECT_NEAR(hit->point.y, expectedPoint.y, 1e-4f);
  EXPECT_NEAR(hit->point.z, expectedPoint.z, 1e-4f);
  EXPECT_NEAR(hit->normal.x, c.expectedNormal.x, 1e-4f);
  EXPECT_NEAR(hit->normal.y, c.expectedNormal.y, 1e-4f);
  EXPECT_NEAR(hit->normal.z, c.expectedNormal.z, 1e-4f);
}

// Distances follow from the scene: the wall at z = 0 is 10 from the start at -10, and the near
// face of "far" at z = 5 is 15 away. A length of 5 stops short of the box at 5.5. The normal
// points against the ray from either side of a plane: -z when coming from the front, +z for the
// ray that starts at z = 3. A ray starting inside a box does not hit that box.
INSTANTIATE_TEST_SUITE_P(
    Scene, Raycast3DTest,
    ::testing::Values(
        RayCase{"NearestOfAll", kForward, kFar, kAll, {}, "box", 5.5f, {0, 0, -1}},
        RayCase{"MaskSkipsNearer", kForward, kFar, 1u << 1, {}, "wall", 10.0f, {0, 0, -1}},
        RayCase{"MaskPicksFar", kForward, kFar, 1u << 3, {}, "far", 15.0f, {0, 0, -1}},
        RayCase{"EmptyMask", kForward, kFar, 0u, {}, nullptr, 0, {}},
        RayCase{"TooShort", kForward, 5.0f, kAll, {}, nullptr, 0, {}},
        RayCase{"InactiveSkipped", kForward, kFar, kAll, {"box"}, "wall", 10.0f, {0, 0, -1}},
        RayCase{"UnnormalisedDirection",
                {{0, 0, -10}, {0, 0, 3}},
                kFar,
                kAll,
                {},
                "box",
                5.5f,
                {0, 0, -1}},
        RayCase{"PlaneFromBehindFacesTheRay",
                {{0, 0, 3}, {0, 0, -1}},
                kFar,
                1u << 1,
                {},
                "wall",
                3.0f,
                {0, 0, 1}},
        RayCase{"StartingInsideTheBoxMissesIt",
                {{0, 0, -4}, {0, 0, 1}},
                kFar,
                1u << 2,
                {},
                nullptr,
                0,
                {}},
        RayCase{"BoxSideFace", {{-5, 0, -4}, {1, 0, 0}}, kFar, kAll, {}, "box", 4.5f, {-1, 0, 0}},
        RayCase{"BoundedGroundHit",
                {{1, 5, 1}, {0, -1, 0}},
                kFar,
                1u << 4,
                {},
                "ground",
                6.0f,
                {0, 1, 0}},
        RayCase{"BoundedGroundMissedOutside",
                {{3, 5, 0}, {0, -1, 0}},
                kFar,
                1u << 4,
                {},
                nullptr,
                0,
                {}},
        RayCase{"ParallelToPlane", {{0, 2, -10}, {1, 0, 0}}, kFar, 1u << 1, {}, nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

using Raycast3DSceneTest = EngineFixture;

TEST_F(Raycast3DSceneTest, OrientedAndScaledBoxFollowsItsTransform) {
  auto& go = engine::GameObject::Create("turned");
  go.transform().SetEulerAngles({0, 45, 0});
  go.transform().SetLocalScale({2, 1, 2});
  go.AddComponent<engine::BoxCollider3D>();
  // Scaled to 2 x 2 in x-z and turned 45 degrees about y: a corner points at the ray.
  const auto hit = engine::Physics3D::Raycast({{0, 0, -10}, {0, 0, 1}});
  ASSERT_TRUE(hit.has_value());
  // A box that ignored the rotation would be met at 9, on its flat face; the corner reaches
  // sqrt(2) out from the centre, which gives about 8.586.
  EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(2.0f), 1e-4f);
}

// The ray runs straight along z, so the x it started with must come back unchanged. The y of -6
// does not matter, because the field plane has no bounds.
TEST_F(Raycast3DSceneTest, CameraStyleRayFindsTheFieldXUnderTheFinger) {
  // An orthographic camera at z = -10 looking along +z at a field plane through z = 0.
  auto& field = engine::GameObject::Create("field");
  field.SetLayer(8);
  field.AddComponent<engine::PlaneCollider3D>(Axis::Forward);
  const auto hit =
      engine::Physics3D::Raycast({{2.75f, -6.0f, -10.0f}, {0, 0, 1}}, 1000.0f, 1u << 8);
  ASSERT_TRUE(hit.has_value());
  EXPECT_FLOAT_EQ(hit->point.x, 2.75f);
}

TEST_F(Raycast3DSceneTest, DestroyedAndDisabledCollidersLeaveTheQueries) {
  auto& a = engine::GameObject::Create("a");
  auto& plane = a.AddComponent<engine::PlaneCollider3D>(Axis::Forward);
  // Counted with the plane included, so that the drop of one can be checked after the destroy.
  const std::size_t before = engine::Physics3D::ColliderCount();
  World().Destroy(a);
  EXPECT_FALSE(engine::Physics3D::Raycast({{0, 0, -1}, {0, 0, 1}}).has_value())
      << "an object being destroyed is skipped at once";
  // The collider count is checked only after a frame has run, whereas the cast above must already
  // miss.
  Frames(1);
  EXPECT_EQ(engine::Physics3D::ColliderCount(), before - 1);

  auto& b = engine::GameObject::Create("b");
  auto& box = b.AddComponent<engine::BoxCollider3D>();
  // Here only the component is disabled while its object stays active; the cast must miss, then
  // hit again once it is enabled, with no frame in between.
  box.SetEnabled(false);
  EXPECT_FALSE(engine::Physics3D::Raycast({{0, 0, -5}, {0, 0, 1}}).has_value());
  box.SetEnabled(true);
  EXPECT_TRUE(engine::Physics3D::Raycast({{0, 0, -5}, {0, 0, 1}}).has_value());
  (void)plane;
}

// The boxes are made out of order, at 4, -2 and 1. Their near faces lie half a unit closer, at
// 13.5, 7.5 and 10.5 from the start, so the list has to be sorted by distance and not by creation.
TEST_F(Raycast3DSceneTest, RaycastAllListsHitsNearestFirst) {
  for (float z : {4.0f, -2.0f, 1.0f}) {
    auto& go = engine::GameObject::Create("box");
    go.transform().SetPosition({0, 0, z});
    go.AddComponent<engine::BoxCollider3D>();
  }
  const auto hits = engine::Physics3D::RaycastAll({{0, 0, -10}, {0, 0, 1}});
  // Stops the test on a wrong count, since the lines below index three entries.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0].distance, 7.5f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 10.5f, 1e-4f);
  EXPECT_NEAR(hits[2].distance, 13.5f, 1e-4f);
}

}  // namespace
