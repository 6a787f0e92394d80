/*
 * Checks that fitting a rectangle to a safe area turns the safe area's pixel edges into anchors,
 * as fractions of the screen. The conversion is first called directly with explicit sizes, then
 * left to the component, which reads the system's safe area on its first frame. The last test
 * covers the default when no safe area was given.
 */
#include "engine/ui/SafeArea.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using engine::Rect;
using glm::vec2;

class UiSafeAreaTest : public ui_testing::UiFixture {
 protected:
  // A rectangle meant to fill the safe area: stretched, no offsets.
  engine::RectTransform& FullRect(const std::string& name) {
    auto& rect = Element(name, {0, 0}, {0, 0});
    rect.SetAnchors({0, 0}, {1, 1});
    return rect;
  }
};

TEST_F(UiSafeAreaTest, AnchorsBecomeTheSafeAreaAsFractionsOfTheScreen) {
  struct Case {
    std::string name;
    vec2 screen;
    Rect safe;
    vec2 anchorMin, anchorMax;
  };
  // The anchors come from both edges, not from the size: a safe area starting at 102 and 2106 high
  // ends at 102 + 2106 = 2208, hence the upper anchor of 2208 / 2340.
  const std::vector<Case> cases = {
      {"no cut-outs", {1080, 1920}, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
      {"notch and home bar",
       {1080, 2340},
       {0, 102, 1080, 2106},
       {0, 102.0f / 2340},
       {1, 2208.0f / 2340}},
      {"landscape-style side insets", {1000, 2000}, {50, 0, 900, 2000}, {0.05f, 0}, {0.95f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_->SetScreenSize(c.screen);
    auto& rect = FullRect(c.name);
    engine::SafeArea::Fit(rect, c.safe, c.screen);
    EXPECT_NEAR(rect.AnchorMin().x, c.anchorMin.x, 1e-6f);
    EXPECT_NEAR(rect.AnchorMin().y, c.anchorMin.y, 1e-6f);
    EXPECT_NEAR(rect.AnchorMax().x, c.anchorMax.x, 1e-6f);
    EXPECT_NEAR(rect.AnchorMax().y, c.anchorMax.y, 1e-6f);
    // Whatever the canvas scale, the rectangle lands on the safe area in screen pixels.
    const Rect onScreen = rect.ScreenRect();
    EXPECT_NEAR(onScreen.x, c.safe.x, 1e-2f);
    EXPECT_NEAR(onScreen.y, c.safe.y, 1e-2f);
    EXPECT_NEAR(onScreen.width, c.safe.width, 1e-2f);
    EXPECT_NEAR(onScreen.height, c.safe.height, 1e-2f);
  }
}

TEST_F(UiSafeAreaTest, ComponentFitsItsRectangleOnItsFirstFrame) {
  ui_->SetScreenSize({1080, 2340});
  // The area is in place before the component is added; 90 pixels are cut off at each end, since
  // 90 + 2160 = 2250 of 2340.
  ui_->SetScreenSafeArea({0, 90, 1080, 2160});
  auto& rect = FullRect("Safe");
  rect.gameObject().AddComponent<engine::SafeArea>();
  EXPECT_EQ(rect.AnchorMin(), vec2(0, 0));  // not before its first frame
  Frames(1);
  const Rect onScreen = rect.ScreenRect();
  EXPECT_NEAR(onScreen.y, 90, 1e-2f);
  EXPECT_NEAR(onScreen.height, 2160, 1e-2f);
}

TEST_F(UiSafeAreaTest, WithoutASafeAreaGivenTheWholeScreenIsSafe) {
  ui_->SetScreenSize({720, 1280});
  EXPECT_EQ(ui_->ScreenSafeArea(), (Rect{0, 0, 720, 1280}));
}

}  // namespace
