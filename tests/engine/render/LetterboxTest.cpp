/*
 * Checks the mapping between a fixed logical canvas, with y up, and an output window in pixels,
 * with y down. One table of sizes drives two parameterised tests: the first checks the fitted
 * scale and offset, the second sends points through the mapping in both directions. Two plain
 * tests then cover hits on the bars and output sizes that are zero or negative.
 */
#include "engine/render/Letterbox.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

struct FitCase {
  const char* name;
  glm::vec2 logical;
  glm::vec2 output;
  float scale;
  glm::vec2 offset;
};

class LetterboxFit : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, ScalesToFitAndCentres) {
  const FitCase& c = GetParam();
  const Letterbox box = Letterbox::Fit(c.logical, c.output);
  EXPECT_NEAR(box.scale, c.scale, 1e-5f);
  EXPECT_NEAR(box.offset.x, c.offset.x, 1e-3f);
  EXPECT_NEAR(box.offset.y, c.offset.y, 1e-3f);
  // The content touches two opposite sides of the output and stays inside it.
  const glm::vec2 content = box.ContentSize();
  EXPECT_LE(content.x, c.output.x + 1e-3f);
  EXPECT_LE(content.y, c.output.y + 1e-3f);
  EXPECT_TRUE(std::abs(content.x - c.output.x) < 1e-3f || std::abs(content.y - c.output.y) < 1e-3f);
}

TEST_P(LetterboxFit, MapsCornersAndRoundTrips) {
  const FitCase& c = GetParam();
  const Letterbox box = Letterbox::Fit(c.logical, c.output);
  // Logical bottom-left (y up) is the content's bottom-left in output pixels (y down).
  const glm::vec2 bottomLeft = box.LogicalToOutput({0.0f, 0.0f});
  EXPECT_NEAR(bottomLeft.x, c.offset.x, 1e-3f);
  EXPECT_NEAR(bottomLeft.y, c.offset.y + c.logical.y * c.scale, 1e-3f);
  const glm::vec2 topRight = box.LogicalToOutput(c.logical);
  EXPECT_NEAR(topRight.x, c.offset.x + c.logical.x * c.scale, 1e-3f);
  EXPECT_NEAR(topRight.y, c.offset.y, 1e-3f);
  // The second point is off centre on both axes, so swapped axes would show. The tolerance is
  // wider than for the corners to leave room for rounding in two conversions.
  for (const glm::vec2 p : {glm::vec2(0.0f), glm::vec2(17.0f, 1500.0f), c.logical * 0.5f,
                            glm::vec2(c.logical.x, 3.0f)}) {
    const glm::vec2 back = box.OutputToLogical(box.LogicalToOutput(p));
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
  }
}

// The scale is the smaller of the two axis ratios, and the offset is half the space left over. For
// landscapeDesktop the ratios are about 1.78 and 0.5625, so the content is 607.5 wide and each bar
// is (1920 - 607.5) / 2 = 656.25.
INSTANTIATE_TEST_SUITE_P(
    Outputs, LetterboxFit,
    testing::Values(FitCase{"same", {1080, 1920}, {1080, 1920}, 1.0f, {0, 0}},
                    FitCase{"landscapeDesktop", {1080, 1920}, {1920, 1080}, 0.5625f, {656.25f, 0}},
                    FitCase{"hiDpi", {1080, 1920}, {2160, 3840}, 2.0f, {0, 0}},
                    FitCase{"tallPhone", {1080, 1920}, {1080, 2400}, 1.0f, {0, 240}},
                    FitCase{"tablet", {1080, 1920}, {1536, 2048}, 2048.0f / 1920.0f, {192.0f, 0}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(Letterbox, BarsAreOutsideTheContent) {
  // Here the content spans x from 656.25 to 1263.75 and the full height.
  const Letterbox box = Letterbox::Fit({1080, 1920}, {1920, 1080});
  EXPECT_FALSE(box.ContainsOutput({100.0f, 500.0f}));   // left bar
  EXPECT_FALSE(box.ContainsOutput({1800.0f, 500.0f}));  // right bar
  EXPECT_TRUE(box.ContainsOutput({960.0f, 540.0f}));
  // A click in the middle of the window is the middle of the canvas.
  const glm::vec2 centre = box.OutputToLogical({960.0f, 540.0f});
  EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
}

TEST(Letterbox, DegenerateSizesDoNotDivideByZero) {
  // One side that is not positive is enough to fall back to scale 1.
  for (const glm::vec2 output : {glm::vec2(0.0f), glm::vec2(-5.0f, 10.0f)}) {
    const Letterbox box = Letterbox::Fit({1080, 1920}, output);
    EXPECT_EQ(box.scale, 1.0f);
    const glm::vec2 p = box.OutputToLogical({10.0f, 10.0f});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

}  // namespace
}  // namespace engine
