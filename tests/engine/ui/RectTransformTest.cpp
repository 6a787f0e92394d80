/*
 * Checks how anchors, pivot, anchored position and size delta, given in canvas units, turn into
 * rectangles in screen pixels under a scaled canvas. Later tests add parents, local scale and
 * rotation, then go the other way, from a wanted size or pivot position back to layout values. The
 * origin is the bottom-left corner with y upwards, and each expected rectangle holds for the
 * screen size, and where the aspect ratio matters the match value, in force at that moment. The
 * last test covers plain rectangle arithmetic without a canvas.
 */
#include "engine/ui/RectTransform.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "UiFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/UISystem.hpp"

namespace {

using engine::Rect;
using glm::vec2;

void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

class RectTransformTest : public ui_testing::UiFixture {};

struct ScaleCase {
  vec2 screen;
  float match;
  float scale;
};

TEST_F(RectTransformTest, CanvasScaleFollowsWidthHeightOrABlendOfBoth) {
  // Match 0 gives the width ratio and match 1 the height ratio, against 1080 x 1920. Between them
  // the blend is geometric: 1536 x 2048 has the ratios 1.4222 and 1.0667, and match 0.5 gives
  // sqrt(1.4222 * 1.0667) = 1.23168, while a plain average would give 1.2444.
  const std::vector<ScaleCase> cases = {
      {{1080, 1920}, 0.5f, 1.0f},      {{540, 960}, 0.0f, 0.5f},
      {{540, 960}, 1.0f, 0.5f},        {{2160, 3840}, 0.3f, 2.0f},
      {{1080, 2340}, 0.0f, 1.0f},      {{1080, 2340}, 1.0f, 1.21875f},
      {{1536, 2048}, 0.0f, 1.422222f}, {{1536, 2048}, 0.5f, 1.2316806f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    ui_->SetScreenSize(c.screen);
    canvas_->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas_->ScaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvas_->Size().x * c.scale, c.screen.x, 1e-2f);
    EXPECT_NEAR(canvas_->Size().y * c.scale, c.screen.y, 1e-2f);
  }
}

struct LayoutCase {
  std::string name;
  vec2 screen;
  float match;
  vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // screen pixels
};

TEST_F(RectTransformTest, ScreenRectFromAnchorsPivotAndSizeUnderAScaledCanvas) {
  // Size deltas add to the span between the anchors, and pixels are canvas units times the scale.
  // For the top strip the scale is 2340 / 1920 = 1.21875: the width is 1080 - 100 * 1.21875 =
  // 958.125, the top edge is 2340 - 50 * 1.21875 = 2279.0625, and taking off the height of 146.25
  // leaves y = 2132.8125.
  const std::vector<LayoutCase> cases = {
      {"centre, reference screen",
       {1080, 1920},
       0.5f,
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {200, 100},
       {440, 910, 200, 100}},
      {"centre, half resolution",
       {540, 960},
       0.5f,
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {200, 100},
       {220, 455, 100, 50}},
      {"centre, tall phone matching width",
       {1080, 2340},
       0.0f,
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {200, 100},
       {440, 1120, 200, 100}},
      {"centre, tall phone matching height",
       {1080, 2340},
       1.0f,
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {200, 100},
       {418.125f, 1109.0625f, 243.75f, 121.875f}},
      {"bottom bar, reference screen",
       {1080, 1920},
       0.5f,
       {.5f, 0},
       {.5f, 0},
       {.5f, 0},
       {0, 100},
       {300, 160},
       {390, 100, 300, 160}},
      {"bottom bar, tablet",
       {1536, 2048},
       0.5f,
       {.5f, 0},
       {.5f, 0},
       {.5f, 0},
       {0, 100},
       {300, 160},
       {583.2479f, 123.1681f, 369.5042f, 197.0689f}},
      {"stretched with a 20 unit inset, tall phone",
       {1080, 2340},
       0.0f,
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-40, -40},
       {20, 20, 1040, 2300}},
      {"top-right corner, half resolution",
       {540, 960},
       0.5f,
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {400, 200},
       {335, 855, 200, 100}},
      {"top strip, tall phone matching height",
       {1080, 2340},
       1.0f,
       {0, 1},
       {1, 1},
       {.5f, 1},
       {0, -50},
       {-100, 120},
       {60.9375f, 2132.8125f, 958.125f, 146.25f}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui_->SetScreenSize(c.screen);
    canvas_->SetMatchWidthOrHeight(c.match);
    auto& rect = Element(c.name, {0, 0}, {0, 0});
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    ExpectRectNear(rect.ScreenRect(), c.expected);
    // The pivot sits at its fraction of the rectangle.
    const vec2 pivot = rect.PivotScreenPosition();
    EXPECT_NEAR(pivot.x, c.expected.x + c.expected.width * c.pivot.x, 1e-3f);
    EXPECT_NEAR(pivot.y, c.expected.y + c.expected.height * c.pivot.y, 1e-3f);
  }
}

TEST_F(RectTransformTest, ChildAnchorsAreFractionsOfTheParentRectangle) {
  ui_->SetScreenSize({540, 960});  // scale 0.5
  auto& parent = Element("Panel", {0, 0}, {400, 200});
  parent.SetAnchors({1, 1}, {1, 1});
  parent.SetPivot({1, 1});
  parent.SetAnchoredPosition({-10, -10});  // canvas x 670..1070, y 1710..1910

  auto& leftHalf = Element("Left", {0, 0}, {0, 0}, &parent.gameObject());
  // With a zero size delta the element is exactly its anchor span: the left half of 670..1070 is
  // 670..870 in canvas units, which is 335..435 in pixels at scale 0.5.
  leftHalf.SetAnchors({0, 0}, {0.5f, 1});
  ExpectRectNear(leftHalf.ScreenRect(), {335, 855, 100, 100});

  // An object without a RectTransform in between is transparent to layout.
  engine::GameObject& holder = engine::GameObject::Create("Holder", &parent.transform());
  auto& topRight = Element("TopRight", {0, 0}, {20, 20}, &holder);
  topRight.SetAnchors({1, 1}, {1, 1});
  topRight.SetPivot({1, 1});
  ExpectRectNear(topRight.ScreenRect(), {525, 945, 10, 10});
}

TEST_F(RectTransformTest, LocalScaleAndRotationApplyAboutThePivot) {
  auto& parent = Element("Parent", {100, 0}, {200, 100});
  auto& child = Element("Child", {50, 0}, {20, 20}, &parent.gameObject());
  parent.transform().SetLocalScale({2, 2, 1});
  // Parent pivot at screen (640, 960); the child's centre is 2 * 50 to its right.
  ExpectRectNear(parent.ScreenRect(), {440, 860, 400, 200});
  ExpectRectNear(child.ScreenRect(), {720, 940, 40, 40});

  parent.transform().SetLocalScale({1, 1, 1});
  // A quarter turn swaps the parent's width and height about its pivot (640, 960) and carries the
  // child's offset from (50, 0) to (0, 50), so its centre lands on (640, 1010).
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  ExpectRectNear(parent.ScreenRect(), {590, 860, 100, 200});
  ExpectRectNear(child.ScreenRect(), {630, 1000, 20, 20}, 1e-2f);
  // Hit tests follow the rotated shape, not its bounding box.
  EXPECT_TRUE(parent.ContainsScreenPoint({640, 1050}));
  // Unturned, the parent would cover x 540..740 and y 910..1010; turned, it covers x 590..690 and
  // y 860..1060. Both points would get the opposite answer if the hit test ignored the rotation.
  EXPECT_FALSE(parent.ContainsScreenPoint({730, 960}));
}

TEST_F(RectTransformTest, SetWidthAndHeightKeepTheAnchors) {
  ui_->SetScreenSize({1080, 2340});
  canvas_->SetMatchWidthOrHeight(0.0f);
  auto& banner = Element("Banner", {0, 0}, {0, 0});
  banner.SetAnchors({0, 0}, {1, 0});
  banner.SetPivot({0.5f, 0});
  banner.SetSizeDelta({-40, 150});
  banner.SetHeight(160);
  // The anchors span the full 1080 units, so a width of 800 amounts to a size delta of 800 - 1080
  // = -280. Centred by the pivot, that leaves 140 on either side.
  banner.SetWidth(800);
  EXPECT_EQ(banner.AnchorMin(), vec2(0, 0));
  EXPECT_EQ(banner.AnchorMax(), vec2(1, 0));
  ExpectRectNear(banner.ScreenRect(), {140, 0, 800, 160});
}

TEST_F(RectTransformTest, SettingThePivotScreenPositionMovesTheAnchoredPosition) {
  ui_->SetScreenSize({540, 960});
  auto& parent = Element("Parent", {-200, 300}, {300, 300});
  parent.transform().SetLocalScale({1.5f, 1.5f, 1});
  auto& child = Element("Child", {10, 10}, {50, 50}, &parent.gameObject());
  child.SetAnchors({0, 0}, {0, 0});

  // The setter has to undo both the canvas scale and the parent's. Screen (100, 200) is canvas
  // (200, 400); relative to the parent's pivot at (340, 1260) and divided by 1.5 that is (-93.3,
  // -573.3). Measured from the parent's lower left corner at (-150, -150), the anchored position
  // is about (56.7, -423.3).
  child.SetPivotScreenPosition({100, 200});
  const vec2 pivot = child.PivotScreenPosition();
  EXPECT_NEAR(pivot.x, 100, 1e-3f);
  EXPECT_NEAR(pivot.y, 200, 1e-3f);
  const vec2 local = child.ScreenToLocal({100, 200});
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
}

TEST_F(RectTransformTest, CanvasObjectRectCoversTheScreen) {
  ui_->SetScreenSize({1080, 2340});
  auto& rect = engine::RectTransform::Ensure(*canvasObject_);
  rect.SetSizeDelta({10, 10});  // ignored: a canvas is the screen
  ExpectRectNear(rect.ScreenRect(), {0, 0, 1080, 2340});
  EXPECT_EQ(rect.GetCanvas(), canvas_);
}

TEST_F(RectTransformTest, CanvasCreatedLaterTakesTheScreenSizeOfTheSystem) {
  ui_->SetScreenSize({540, 960});
  auto& other = engine::GameObject::Create("Other").AddComponent<engine::Canvas>();
  // No screen size is set after this canvas is made, so the value can come only from what the
  // system already holds.
  EXPECT_EQ(other.ScreenSize(), vec2(540, 960));
  EXPECT_NEAR(other.ScaleFactor(), 0.5f, 1e-6f);
}

TEST(UiRectTest, ContainsIncludesEdgesAndRejectsNegativeSizes) {
  const Rect r{10, 20, 30, 40};
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({40, 60}));
  EXPECT_FALSE(r.Contains({40.01f, 30}));
  EXPECT_FALSE(r.Contains({15, 19.9f}));
  // The point lies between 0 and -5 on x, so a check that swapped the ends of a negative width
  // would accept it.
  EXPECT_FALSE((Rect{0, 0, -5, 5}.Contains({-1, 1})));
  EXPECT_TRUE(r.Overlaps({40, 60, 5, 5}));
  EXPECT_FALSE(r.Overlaps({41, 0, 5, 100}));
  EXPECT_EQ(Rect::FromMinMax({1, 2}, {4, 8}), (Rect{1, 2, 3, 6}));
  EXPECT_EQ(r.PointAt({0.5f, 1}), vec2(25, 60));
}

}  // namespace
