/*
 * Checks the camera and field measures computed from a screen size and its safe area. The
 * parameterised tests run on four device shapes and convert between pixel rows and world heights,
 * so that the floor and the status strip can be compared with the screen edges. The plain tests
 * compare a tall screen with the reference phone and feed in unusable sizes.
 */
#include "scenes/FieldLayout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ScreenCase {
  std::string name;
  glm::vec2 screen;
  engine::Rect safe;
};

// The screens the game is laid out for: the reference phone, a tall phone with a cut-out and a
// gesture bar, a tablet, and a small classic phone.
const ScreenCase kScreens[] = {
    {"ReferencePhone", {1080, 1920}, {0, 0, 1080, 1920}},
    {"TallPhoneWithCutOut", {1080, 2340}, {0, 32, 1080, 2254}},
    {"Tablet", {1536, 2048}, {0, 0, 1536, 2048}},
    {"ClassicPhone", {750, 1334}, {0, 0, 750, 1334}},
};

class FieldLayoutOnScreen : public ::testing::TestWithParam<ScreenCase> {
 protected:
  // World y of screen pixel row `y` for the layout's camera.
  static float WorldY(const FieldLayout& layout, glm::vec2 screen, float y) {
    // The view is twice orthographicSize high and spread over screen.y pixels, so row 0 gives
    // viewBottom and row screen.y gives viewTop.
    return layout.viewBottom + y * (2.0f * layout.orthographicSize) / screen.y;
  }
  // The inverse of WorldY, used to state an expected world height in pixels.
  static float ScreenY(const FieldLayout& layout, glm::vec2 screen, float worldY) {
    return (worldY - layout.viewBottom) * screen.y / (2.0f * layout.orthographicSize);
  }
};

TEST_P(FieldLayoutOnScreen, ShowsTheFieldAndItsWallsWithTheFloorAtTheSafeBottom) {
  const ScreenCase& c = GetParam();
  const FieldLayout layout = FieldLayout::For(c.screen, c.safe);
  // A lower bound rather than an equality: the aspect ratio ties width to height, so a wide screen
  // held to kMinHalfHeight shows more than the required width.
  EXPECT_GE(layout.viewHalfWidth, FieldLayout::kViewHalfWidth - 1e-4f)
      << "the whole field and a strip of each wall";
  EXPECT_NEAR(layout.viewHalfWidth / layout.orthographicSize, c.screen.x / c.screen.y, 1e-4f);
  EXPECT_GE(layout.orthographicSize, FieldLayout::kMinHalfHeight - 1e-4f);
  EXPECT_NEAR(layout.cameraPosition.y - layout.orthographicSize, layout.viewBottom, 1e-4f);
  EXPECT_NEAR(layout.viewTop - layout.viewBottom, 2.0f * layout.orthographicSize, 1e-4f);
  // On the phone with a gesture bar, pixel row 32 must be the floor, which puts viewBottom below
  // it.
  EXPECT_NEAR(WorldY(layout, c.screen, c.safe.y), FieldLayout::kFloorY, 1e-3f)
      << "the floor sits on the safe area's bottom edge";
}

TEST_P(FieldLayoutOnScreen, BarrelsStartJustUnderTheStatusStrip) {
  const ScreenCase& c = GetParam();
  const FieldLayout layout = FieldLayout::For(c.screen, c.safe);
  // The reference layout fits whole: the canvas scales by the tighter of the two sides.
  const float canvasScale = std::min(c.screen.x / 1080.0f, c.screen.y / 1920.0f);
  // For example, the tablet's sides give 1.42 and 1.07, so 1.07 wins, while the tall phone gives 1
  // and 1.22 and keeps 1.
  EXPECT_NEAR(FieldLayout::CanvasScale(c.screen), canvasScale, 1e-4f);
  EXPECT_NEAR(ScreenY(layout, c.screen, layout.stripBottom),
              c.safe.YMax() - FieldLayout::kStripHeight * canvasScale, 0.5f)
      << "the strip's lower edge, in pixels";
  EXPECT_NEAR(layout.spawnHeight - layout.stripBottom, FieldLayout::kSpawnDrop, 1e-4f);
  EXPECT_LT(layout.spawnHeight, layout.viewTop);
  EXPECT_GT(layout.spawnHeight, 7.0f) << "well above the ropes and ledges of every level";
}

INSTANTIATE_TEST_SUITE_P(Screens, FieldLayoutOnScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return info.param.name; });

TEST(FieldLayoutTest, ATallScreenGetsATallerFieldAboveTheSameBottom) {
  const FieldLayout reference = FieldLayout::For({1080, 1920}, {0, 0, 1080, 1920});
  const FieldLayout tall = FieldLayout::For({1080, 2340}, {0, 0, 1080, 2340});
  EXPECT_FLOAT_EQ(reference.viewBottom, tall.viewBottom);
  EXPECT_FLOAT_EQ(reference.viewHalfWidth, tall.viewHalfWidth) << "both fit the width";
  // With equal width, the visible height grows by 2340 / 1920, about 1.22 times. As the bottom is
  // fixed, all of the gain lies above it.
  EXPECT_GT(tall.spawnHeight, reference.spawnHeight + 2.0f);
}

TEST(FieldLayoutTest, ADegenerateScreenFallsBackToTheReferencePhone) {
  const FieldLayout reference = FieldLayout::For(FieldLayout::kReferenceScreen, {0, 0, 1080, 1920});
  // One screen has no size at all, the other only a negative width, so looking at the height alone
  // would not catch both.
  for (const glm::vec2 screen : {glm::vec2(0, 0), glm::vec2(-5, 100)}) {
    const FieldLayout layout = FieldLayout::For(screen, {0, 0, 0, 0});
    EXPECT_FLOAT_EQ(layout.orthographicSize, reference.orthographicSize);
    EXPECT_FLOAT_EQ(layout.spawnHeight, reference.spawnHeight);
  }
  // A valid screen with an empty safe area is a separate case: only the safe area is replaced, not
  // the screen.
  const FieldLayout noSafeArea = FieldLayout::For({1080, 1920}, {0, 0, 0, 0});
  EXPECT_FLOAT_EQ(noSafeArea.spawnHeight, reference.spawnHeight) << "the whole screen is safe";
}

}  // namespace
