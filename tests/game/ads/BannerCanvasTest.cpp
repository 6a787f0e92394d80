#include "ads/BannerCanvas.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameTestFixture.hpp"

namespace {

struct ScreenCase {
  int width;
  int height;
  float inches;
  float banner;
};

// The dots per inch that make a screen of these pixels `inches` across its diagonal.
float DpiFor(int width, int height, float inches) {
  return static_cast<float>(std::sqrt(double(width) * width + double(height) * height) / inches);
}

class BannerHeightTest : public game_testing::GameTest,
                         public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void TearDown() override {
    BannerCanvas::ResetInstance();
    engine::DeviceMetrics::Reset();
    GameTest::TearDown();
  }
};

TEST_P(BannerHeightTest, TheAreaTakesTheHeightOfTheDeviceClass) {
  const ScreenCase& c = GetParam();
  const float dpi = DpiFor(c.width, c.height, c.inches);
  EXPECT_FLOAT_EQ(BannerCanvas::BannerHeight(c.width, c.height, dpi), c.banner);

  engine::DeviceMetrics::Set(c.width, c.height, dpi,
                             engine::Rect{0, 0, float(c.width), float(c.height)});
  engine::GameObject& root = engine::GameObject::Create("BannerCanvas");
  engine::GameObject& area = engine::GameObject::Create("BannerArea", &root.transform());
  auto& rect = engine::RectTransform::Ensure(area);
  rect.SetSizeDelta({900.0f, 10.0f});
  area.SetActive(false);
  auto& banner = root.AddComponent<BannerCanvas>();
  banner.bannerArea = &rect;
  banner.ActivateBanner(true);
  EXPECT_TRUE(area.ActiveSelf());
  EXPECT_FLOAT_EQ(rect.SizeDelta().y, c.banner);
  EXPECT_FLOAT_EQ(rect.SizeDelta().x, 900.0f) << "the width is kept";
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerHeightTest,
                         ::testing::Values(ScreenCase{1080, 1920, 6.0f, 150.0f},
                                           ScreenCase{1080, 2400, 6.0f, 160.0f},
                                           ScreenCase{1536, 2048, 9.7f, 125.0f},
                                           ScreenCase{1080, 1800, 6.0f, 160.0f}));

TEST_F(BannerHeightTest, TheFirstInstanceSurvivesAndALaterCopyRemovesItself) {
  engine::GameObject& first = engine::GameObject::Create("BannerCanvas");
  auto& kept = first.AddComponent<BannerCanvas>();
  engine::GameObject& second = engine::GameObject::Create("BannerCanvasCopy");
  second.AddComponent<BannerCanvas>();
  const engine::GameObjectHandle copy(second);
  Frames(1);
  EXPECT_EQ(BannerCanvas::Instance(), &kept);
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_EQ(first.scene(), &World().PersistentScene());
}

}  // namespace
