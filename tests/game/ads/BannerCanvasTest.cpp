#include "ads/BannerCanvas.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "ads/AppLovinMAXManager.hpp"
#include "core/flow/GameManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameTestFixture.hpp"
#include "game/ScreenSceneFixture.hpp"
#include "platform/ads/HouseAdOverlay.hpp"
#include "platform/ads/StandInMediationSdk.hpp"
#include "scenes/FieldLayout.hpp"
#include "scenes/GameScenes.hpp"

namespace {

// Width and height are pixels, inches is the diagonal, and banner is the expected height as the
// area's SizeDelta holds it.
struct ScreenCase {
  int width;
  int height;
  float inches;
  float banner;
};

// The dots per inch that make a screen of these pixels `inches` across its diagonal.
float DpiFor(int width, int height, float inches) {
  // The pixel diagonal divided by the diagonal in inches: 1536 by 2048 has a diagonal of 2560, and
  // over 9.7 inches gives about 263.9. The products are taken as doubles before the root.
  return static_cast<float>(std::sqrt(double(width) * width + double(height) * height) / inches);
}

class BannerHeightTest : public game_testing::GameTest,
                         public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // The instance and the device metrics are static, so they are reset here or the next test would
  // start with this screen and this banner.
  void TearDown() override {
    BannerCanvas::ResetInstance();
    engine::DeviceMetrics::Reset();
    GameTest::TearDown();
  }
};

TEST_P(BannerHeightTest, TheAreaTakesTheHeightOfTheDeviceClass) {
  const ScreenCase& c = GetParam();
  const float dpi = DpiFor(c.width, c.height, c.inches);
  // The calculation is checked by itself first, then through the component, so a failure shows
  // which of the two is wrong.
  EXPECT_FLOAT_EQ(BannerCanvas::BannerHeight(c.width, c.height, dpi), c.banner);

  engine::DeviceMetrics::Set(c.width, c.height, dpi,
                             engine::Rect{0, 0, float(c.width), float(c.height)});
  engine::GameObject& root = engine::GameObject::Create("BannerCanvas");
  engine::GameObject& area = engine::GameObject::Create("BannerArea", &root.transform());
  auto& rect = engine::RectTransform::Ensure(area);
  // A height of 10 matches no row, so the later check proves that ActivateBanner wrote it, while
  // 900 must come through untouched.
  rect.SetSizeDelta({900.0f, 10.0f});
  area.SetActive(false);
  auto& banner = root.AddComponent<BannerCanvas>();
  banner.bannerArea = &rect;
  banner.ActivateBanner(true);
  EXPECT_TRUE(area.ActiveSelf());
  EXPECT_FLOAT_EQ(rect.SizeDelta().y, c.banner);
  EXPECT_FLOAT_EQ(rect.SizeDelta().x, 900.0f) << "the width is kept";
}

// The height does not simply grow with the screen: 1920 pixels gives 150, while both the shorter
// 1800 and the taller 2400 give 160. The 9.7-inch tablet gets 125.
INSTANTIATE_TEST_SUITE_P(Screens, BannerHeightTest,
                         ::testing::Values(ScreenCase{1080, 1920, 6.0f, 150.0f},
                                           ScreenCase{1080, 2400, 6.0f, 160.0f},
                                           ScreenCase{1536, 2048, 9.7f, 125.0f},
                                           ScreenCase{1080, 1800, 6.0f, 160.0f}));

// Declared with TEST_F on a parameterised fixture, so it runs once with no screen row and must not
// call GetParam.
TEST_F(BannerHeightTest, TheFirstInstanceSurvivesAndALaterCopyRemovesItself) {
  engine::GameObject& first = engine::GameObject::Create("BannerCanvas");
  auto& kept = first.AddComponent<BannerCanvas>();
  engine::GameObject& second = engine::GameObject::Create("BannerCanvasCopy");
  second.AddComponent<BannerCanvas>();
  // Taken while the copy still exists; after the frame the handle gives null instead of pointing
  // at a destroyed object.
  const engine::GameObjectHandle copy(second);
  Frames(1);
  EXPECT_EQ(BannerCanvas::Instance(), &kept);
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_EQ(first.scene(), &World().PersistentScene());
}

}  // namespace

namespace {

// The game scene on each of the four screens, from the boot scene on, over a stand-in ad network
// that fills every request: the banner area placed, shown by the adapter's banner, and what the
// play field and the interface do about it.
class BannerInGameTest : public game_testing::ScreenSceneTest,
                         public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    ScreenSceneTest::SetUp();
    const ScreenCase& c = GetParam();
    platform::ads::StandInAdConfig config;
    // With every request filled, a missing banner can't be blamed on the network.
    config.fillRate = 1.0;
    BootOn(c.width, c.height, c.inches, engine::Rect{0, 0, float(c.width), float(c.height)},
           config);
  }

  static engine::Rect ScreenRectOf(const engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect();
  }
  // Screen pixels of the banner area's top edge (0 while it is hidden).
  static float AreaTop() {
    const BannerCanvas* banner = BannerCanvas::Instance();
    if (banner == nullptr || !banner->Active()) return 0.0f;
    // Screen y runs upwards from the bottom edge, so YMax is the line that play and interface must
    // stay above.
    return ScreenRectOf(banner->bannerArea->gameObject()).YMax();
  }
  // Screen y of the field's floor and of the interface's safe rectangle's bottom.
  float FloorOnScreen() {
    // Looked up on each call, because a level restart builds the field anew and a camera kept from
    // before could be stale.
    auto* camera = World().FindObjectOfType<engine::Camera>();
    return camera->WorldToScreenPoint({0.0f, FieldLayout::kFloorY, 0.0f}).y;
  }
  float InterfaceBottom() { return ScreenRectOf(*World().Find("SafeArea")).y; }
};

TEST_P(BannerInGameTest, TheAdaptersBannerShowsInTheAreaAndPlayAndInterfaceKeepClearOfIt) {
  const ScreenCase& c = GetParam();
  BannerCanvas* banner = BannerCanvas::Instance();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->gameObject().scene(), &World().PersistentScene());
  EXPECT_FALSE(banner->Active()) << "nothing shows a banner on its own";
  // The starting position without a banner: field and interface reach the bottom edge. The last
  // checks expect the same once it is hidden.
  EXPECT_NEAR(FloorOnScreen(), 0.0f, 1.0f);
  EXPECT_NEAR(InterfaceBottom(), 0.0f, 1.0f);

  AppLovinMAXManager* adapter = AppLovinMAXManager::Instance();
  ASSERT_NE(adapter, nullptr);
  Seconds(2.0);  // the network initialises
  adapter->LoadBanner();
  Seconds(4.0);
  // Creation is confirmed before ShowBanner, so a failure here points at loading rather than at
  // the area.
  ASSERT_TRUE(adapter->BannerCreated());
  adapter->ShowBanner();
  Seconds(2.0);
  ASSERT_TRUE(banner->Active());
  // The height is checked in the rectangle's own units, while the comparisons after it use screen
  // pixels.
  EXPECT_FLOAT_EQ(banner->bannerArea->SizeDelta().y, c.banner);
  const float top = AreaTop();
  EXPECT_GT(top, 0.0f);
  EXPECT_GE(FloorOnScreen(), top - 0.5f) << "the floor and the cannon sit above the area";
  EXPECT_GE(InterfaceBottom(), top - 0.5f) << "so does the interface";

  auto* overlay = World().FindObjectOfType<platform::ads::HouseAdOverlay>(true);
  ASSERT_NE(overlay, nullptr);
  engine::Transform* strip = overlay->transform().Find("BannerStrip");
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->gameObject().ActiveInHierarchy());
  const engine::Rect shown = ScreenRectOf(strip->gameObject());
  EXPECT_NEAR(shown.y, 0.0f, 0.5f);
  EXPECT_LE(shown.YMax(), top + 0.5f) << "the network's strip lies inside the area";

  // The next attempt keeps the area, one of it, and builds its field above it.
  GameManager::Instance()->RestartLevel();
  // Gives the restart time to replace the scene before anything is measured again. The edge noted
  // earlier still applies, since the area must keep its place.
  Frames(3);
  EXPECT_EQ(BannerCanvas::Instance(), banner);
  EXPECT_EQ(World().FindObjectsOfType<BannerCanvas>(true).size(), 1u);
  EXPECT_TRUE(banner->Active());
  EXPECT_GE(FloorOnScreen(), top - 0.5f);
  EXPECT_GE(InterfaceBottom(), top - 0.5f);

  adapter->HideBanner();
  Frames(2);
  EXPECT_FALSE(banner->Active());
  EXPECT_NEAR(FloorOnScreen(), 0.0f, 1.0f) << "the field takes the room back";
  EXPECT_NEAR(InterfaceBottom(), 0.0f, 1.0f);
}

// The same four rows as the height suite; a changed height has to be changed in both lists.
INSTANTIATE_TEST_SUITE_P(Screens, BannerInGameTest,
                         ::testing::Values(ScreenCase{1080, 1920, 6.0f, 150.0f},
                                           ScreenCase{1080, 2400, 6.0f, 160.0f},
                                           ScreenCase{1536, 2048, 9.7f, 125.0f},
                                           ScreenCase{1080, 1800, 6.0f, 160.0f}));

}  // namespace
