/*
 * Checks an orthographic camera's mapping between world and screen, and the static lookups that
 * find cameras. The parameterised tests build one camera per case through MakeCamera and compare
 * independent routes to the same answer: there and back, matrix against point, ray against
 * projection. The plain tests pin exact numbers and the rules for choosing, ordering and masking
 * cameras. Each test has its own Engine, created before its first GameObject.
 */
#include "engine/render/Camera.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.hpp"

namespace engine {
namespace {

struct CameraCase {
  const char* name;
  // Half the visible height in world units, so 10 shows 20 units from bottom to top.
  float size;
  glm::vec2 screen;
  glm::vec3 position;
  float rollDegrees;
};

class CameraMapping : public testing::TestWithParam<CameraCase> {
 protected:
  Camera& MakeCamera() {
    const CameraCase& c = GetParam();
    GameObject& object = GameObject::Create("Camera");
    object.transform().SetPosition(c.position);
    object.transform().SetEulerAngles({0.0f, 0.0f, c.rollDegrees});
    Camera& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(c.size);
    camera.SetScreenSize(c.screen);
    return camera;
  }
  // As a fixture member it is built before the test body and destroyed after it, so the camera
  // reference from MakeCamera stays usable for the whole test.
  Engine engine_;
};

TEST_P(CameraMapping, WorldScreenRoundTrips) {
  Camera& camera = MakeCamera();
  const CameraCase& c = GetParam();
  for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(1.5f, -2.25f, 4.0f),
                                c.position + glm::vec3(-3.0f, 7.0f, 10.0f)}) {
    // The z of a screen point is the depth along the camera's forward axis. The way back needs it
    // to recover world z.
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    const glm::vec3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
  }
  // Covers the origin corner, the opposite corner at depth 0 and a point inside each of the
  // canvases. The x and y tolerance is looser than for world points because these are pixels: the
  // landscape case has 1080 / 5 = 216 of them per unit.
  for (const glm::vec3 screen :
       {glm::vec3(0, 0, 1), glm::vec3(c.screen, 0.0f), glm::vec3(123.0f, 456.0f, 3.0f)}) {
    const glm::vec3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen));
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
    EXPECT_NEAR(back.z, screen.z, 1e-3f);
  }
}

TEST_P(CameraMapping, ScreenEdgesAreTheVisibleExtents) {
  Camera& camera = MakeCamera();
  const CameraCase& c = GetParam();
  // The screen centre is the camera's position; top and right edges are the half extents away
  // along the camera's own up and right axes.
  const glm::vec3 centre = camera.ScreenToWorldPoint({c.screen * 0.5f, 0.0f});
  EXPECT_NEAR(centre.x, c.position.x, 1e-4f);
  EXPECT_NEAR(centre.y, c.position.y, 1e-4f);
  const glm::vec3 topMiddle = camera.ScreenToWorldPoint({c.screen.x * 0.5f, c.screen.y, 0.0f});
  const glm::vec3 up = camera.transform().Up();
  // Projecting onto the camera's own axis gives the distance even when the camera is rolled and up
  // no longer matches world y.
  EXPECT_NEAR(glm::dot(topMiddle - centre, up), c.size, 1e-3f);
  const glm::vec3 rightMiddle = camera.ScreenToWorldPoint({c.screen.x, c.screen.y * 0.5f, 0.0f});
  // The half width follows from the aspect ratio: for the portrait case 10 * 1080 / 1920 = 5.625
  // units.
  EXPECT_NEAR(glm::dot(rightMiddle - centre, camera.transform().Right()),
              c.size * c.screen.x / c.screen.y, 1e-3f);
}

TEST_P(CameraMapping, MatrixAgreesWithPointMapping) {
  Camera& camera = MakeCamera();
  const glm::mat3 m = camera.WorldToScreenMatrix();
  for (const glm::vec2 p : {glm::vec2(0.0f), glm::vec2(2.0f, -3.5f), glm::vec2(-8.0f, 11.0f)}) {
    // The 1 in the third component lets the matrix's translation column take effect. The matrix
    // covers the plane mapping alone, so depth is left out of the comparison.
    const glm::vec3 viaMatrix = m * glm::vec3(p, 1.0f);
    const glm::vec3 viaPoint = camera.WorldToScreenPoint({p, 0.0f});
    EXPECT_NEAR(viaMatrix.x, viaPoint.x, 1e-2f);
    EXPECT_NEAR(viaMatrix.y, viaPoint.y, 1e-2f);
  }
}

TEST_P(CameraMapping, RaysRunAlongTheCameraForward) {
  Camera& camera = MakeCamera();
  const glm::vec3 screen{200.0f, 300.0f, 0.0f};
  const Ray ray = camera.ScreenPointToRay(screen);
  const glm::vec3 forward = camera.transform().Forward();
  // For unit vectors a dot product of 1 means the same direction; an opposite ray would give -1.
  EXPECT_NEAR(glm::dot(ray.direction, forward), 1.0f, 1e-5f);
  // Every point of the ray projects back onto the same screen point.
  const glm::vec3 far = camera.WorldToScreenPoint(ray.GetPoint(25.0f));
  EXPECT_NEAR(far.x, screen.x, 1e-2f);
  EXPECT_NEAR(far.y, screen.y, 1e-2f);
  // The ray starts at depth 0, so 25 units along it is also depth 25.
  EXPECT_NEAR(far.z, 25.0f, 1e-3f);
}

// The last case is the one with a roll, so it is the one that exposes a mapping which ignores the
// camera's rotation.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraMapping,
    testing::Values(CameraCase{"portrait", 10.0f, {1080, 1920}, {0, 0, -10}, 0.0f},
                    CameraCase{"offCentre", 5.0f, {1080, 1920}, {3, -7, -20}, 0.0f},
                    CameraCase{"landscape", 2.5f, {1920, 1080}, {-1, 2, -5}, 0.0f},
                    CameraCase{"square", 8.0f, {512, 512}, {0, 4, -1}, 0.0f},
                    CameraCase{"rolled", 6.0f, {1080, 1920}, {1, 1, -10}, 30.0f}),
    [](const testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

TEST(Camera, KnownMappingOfThePortraitCanvas) {
  Engine engine;
  GameObject& object = GameObject::Create("Camera");
  object.transform().SetPosition({0, 0, -10});
  Camera& camera = object.AddComponent<Camera>();
  camera.SetOrthographicSize(10.0f);  // 20 units tall on 1920 pixels: 96 px per unit
  camera.SetScreenSize(glm::vec2(1080, 1920));
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 96.0f);
  // The point is 1 unit right of the centre (540, 960), 2 units up and 10 units ahead of the
  // camera at z -10.
  const glm::vec3 screen = camera.WorldToScreenPoint({1.0f, 2.0f, 0.0f});
  EXPECT_NEAR(screen.x, 540.0f + 96.0f, 1e-3f);
  EXPECT_NEAR(screen.y, 960.0f + 192.0f, 1e-3f);
  EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
  // The bottom left corner is 540 / 96 = 5.625 units left and 960 / 96 = 10 units down; depth 10
  // brings z from -10 back to 0.
  const glm::vec3 corner = camera.ScreenToWorldPoint({0.0f, 0.0f, 10.0f});
  EXPECT_NEAR(corner.x, -5.625f, 1e-4f);
  EXPECT_NEAR(corner.y, -10.0f, 1e-4f);
  EXPECT_NEAR(corner.z, 0.0f, 1e-4f);
}

TEST(Camera, MainPrefersTheTaggedCameraAmongEnabledOnes) {
  Engine engine;
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& first = GameObject::Create("UI").AddComponent<Camera>();
  // With no tagged camera present, an enabled untagged one is used.
  EXPECT_EQ(Camera::Main(), &first);
  GameObject& mainObject = GameObject::Create("Main");
  mainObject.SetTag("MainCamera");
  Camera& tagged = mainObject.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), &tagged);
  EXPECT_EQ(Camera::FindWithTag("MainCamera"), &tagged);
  // An inactive object and a disabled component each take the camera out of the choice, so Main
  // falls back to the untagged one.
  mainObject.SetActive(false);
  EXPECT_EQ(Camera::Main(), &first);
  mainObject.SetActive(true);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, AllCamerasAreOrderedByDepth) {
  Engine engine;
  Camera& a = GameObject::Create("A").AddComponent<Camera>();
  Camera& b = GameObject::Create("B").AddComponent<Camera>();
  Camera& c = GameObject::Create("C").AddComponent<Camera>();
  a.SetDepth(5.0f);
  b.SetDepth(-1.0f);
  // The third camera keeps its default depth, which sorts between -1 and 5.
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&b, &c, &a}));
  // The camera has to be gone from the list as soon as this returns; the reference to it must not
  // be used afterwards.
  engine.world().DestroyImmediate(c.gameObject());
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&b, &a}));
}

TEST(Camera, CullingMaskSelectsLayers) {
  Engine engine;
  Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
  EXPECT_TRUE(camera.SeesLayer(0));
  EXPECT_TRUE(camera.SeesLayer(31));
  camera.SetCullingMask(1u << 5);
  EXPECT_TRUE(camera.SeesLayer(5));
  EXPECT_FALSE(camera.SeesLayer(0));
  // Shifting a 32-bit value by 32 or by -1 is undefined in C++, so layer numbers outside the mask
  // are expected to give a plain false.
  EXPECT_FALSE(camera.SeesLayer(32));
  EXPECT_FALSE(camera.SeesLayer(-1));
}

}  // namespace
}  // namespace engine
