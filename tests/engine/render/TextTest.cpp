/*
 * Checks the default font, the layout of text into positioned glyphs, and the drawing of such a
 * layout. The fixture sets the asset root, loads the font and offers a helper that lays out a
 * string with it. Font metrics and glyph pictures are in em units with y pointing up, so the tests
 * multiply them by a text size to get distances. The last two tests pass a layout to a draw list,
 * and a text component through a whole engine frame into pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/render/TextRenderer.hpp"

namespace engine {
namespace {

class TextTest : public testing::Test {
 protected:
  // The asset root is shared by the whole process, so the old one is saved before it is replaced
  // and put back by the destructor. The root must be set before the default font is requested, as
  // the font is loaded from there.
  TextTest() : oldRoot_(Assets::Root()) {
    Assets::SetRoot(BS_ASSETS_DIR);
    font_ = Font::Default();
  }
  ~TextTest() override { Assets::SetRoot(oldRoot_); }

  // Takes the style by value, so setting the font here leaves the caller's style alone. A font
  // already in that style is ignored.
  TextLayout Layout(std::string_view text, TextStyle style = {}) {
    style.font = font_;
    TextLayout layout;
    layout.Build(text, style);
    return layout;
  }

  std::filesystem::path oldRoot_;
  std::shared_ptr<Font> font_;
};

TEST_F(TextTest, DefaultFontShipsWithBoldAndSaneMetrics) {
  ASSERT_NE(font_, nullptr);
  EXPECT_TRUE(font_->HasBold());
  EXPECT_NEAR(font_->Ascent(), 0.93f, 0.05f);
  EXPECT_NEAR(font_->Descent(), 0.24f, 0.05f);
  // Keeps lines at normal spacing from overlapping: a baseline step must hold one line's descent
  // and the next line's ascent, give or take 0.01 em.
  EXPECT_GE(font_->LineHeight(), font_->Ascent() + font_->Descent() - 0.01f);
  EXPECT_GT(font_->Advance(U'W'), font_->Advance(U'i'));
  EXPECT_GT(font_->Advance(U'W', true), font_->Advance(U'W', false));
  EXPECT_EQ(Font::Default(), font_);  // shared while held
}

TEST_F(TextTest, GlyphPicturesSitOnTheBaseline) {
  // A capital H spans from the baseline up to the cap height (about 0.73 em in DejaVu Sans);
  // a 'g' hangs below the baseline.
  for (const float pixels : {14.0f, 40.0f, 150.0f}) {
    const GlyphImage h = font_->Glyph(U'H', false, pixels);
    ASSERT_NE(h.atlas, nullptr);
    const float bottom = h.offset.y - h.size.y;
    // The tolerance is 1.5 raster pixels expressed in em, so it narrows as the picture grows: 14
    // px uses the 16 px raster and allows about 0.094, while 40 px allows 0.0375.
    EXPECT_NEAR(bottom, 0.0f, 1.5f / Font::RasterSizeFor(pixels)) << pixels;
    EXPECT_NEAR(h.offset.y, 0.73f, 0.04f) << pixels;
    EXPECT_GT(h.offset.x, 0.0f);
    EXPECT_LT(h.offset.x + h.size.x, font_->Advance(U'H'));
    const GlyphImage g = font_->Glyph(U'g', false, pixels);
    EXPECT_LT(g.offset.y - g.size.y, -0.1f);
  }
  // A space has no picture, which shows as a null atlas rather than as an empty image.
  EXPECT_EQ(font_->Glyph(U' ', false, 40.0f).atlas, nullptr);
  // Cached: asking again gives the same place in the atlas.
  const GlyphImage again = font_->Glyph(U'H', false, 40.0f);
  EXPECT_EQ(again.uvMin, font_->Glyph(U'H', false, 40.0f).uvMin);
}

TEST_F(TextTest, RasterSizeIsTheSmallestBucketAtLeastTheScreenSize) {
  struct Case {
    float pixels;
    int raster;
  };
  // Sizes round up, so 12 stays at 12 while 12.5 already takes 16. At the top this ends: 900 is
  // beyond the largest bucket and gets 160.
  for (const Case c :
       {Case{1, 12}, Case{12, 12}, Case{12.5f, 16}, Case{33, 40}, Case{100, 128}, Case{900, 160}}) {
    EXPECT_EQ(Font::RasterSizeFor(c.pixels), c.raster) << c.pixels;
  }
}

TEST_F(TextTest, RichTextRunsAreColouredSizedAndStyledAsAsked) {
  TextStyle style;
  style.color = Color::kWhite;
  style.size = 10.0f;
  const TextLayout layout =
      Layout("a<color=red>bc</color><color=#00FF00><size=20>d</size></color><b>e</b>", style);
  ASSERT_EQ(layout.Glyphs().size(), 5u);
  const auto& g = layout.Glyphs();
  EXPECT_EQ(g[0].color, Color::kWhite);
  EXPECT_EQ(g[1].color, Color::kRed);
  EXPECT_EQ(g[2].color, Color::kRed);
  EXPECT_EQ(g[3].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(g[3].size, 20.0f);
  EXPECT_EQ(g[2].size, 10.0f);
  EXPECT_TRUE(g[4].bold);
  EXPECT_FALSE(g[3].bold);
  // Pens advance left to right on one baseline.
  for (std::size_t i = 1; i < g.size(); ++i) EXPECT_GT(g[i].pen.x, g[i - 1].pen.x);
  for (const auto& glyph : g) EXPECT_EQ(glyph.pen.y, g[0].pen.y);
}

TEST_F(TextTest, LiteralTextKeepsItsTags) {
  TextStyle style;
  style.richText = false;
  const TextLayout layout = Layout("<b>x</b>", style);
  // Three characters for the opening tag, one for the x and four for the closing tag; index 3 is
  // the x itself.
  EXPECT_EQ(layout.Glyphs().size(), 8u);
  EXPECT_FALSE(layout.Glyphs()[3].bold);
}

TEST_F(TextTest, AlignmentPlacesTheBlockAroundTheAnchor) {
  struct Case {
    TextAlign align;
    TextVerticalAlign vertical;
    glm::vec2 minFactor;  // Min() as a multiple of Size()
  };
  // With y up, Top hangs the block below the anchor, so its minimum is one full height down;
  // Middle gives half of that and Bottom zero. Horizontally, Left, Center and Right give 0, -0.5
  // and -1 widths.
  for (const Case c : {Case{TextAlign::Left, TextVerticalAlign::Top, {0.0f, -1.0f}},
                       Case{TextAlign::Center, TextVerticalAlign::Middle, {-0.5f, -0.5f}},
                       Case{TextAlign::Right, TextVerticalAlign::Bottom, {-1.0f, 0.0f}}}) {
    TextStyle style;
    style.size = 20.0f;
    style.align = c.align;
    style.verticalAlign = c.vertical;
    const TextLayout layout = Layout("Hello\nWorld!", style);
    ASSERT_EQ(layout.Lines().size(), 2u);
    EXPECT_NEAR(layout.Min().x, c.minFactor.x * layout.Size().x, 1e-3f);
    EXPECT_NEAR(layout.Min().y, c.minFactor.y * layout.Size().y, 1e-3f);
    // From the top: the first line's ascent, one baseline step, then the last line's descent, all
    // times the size of 20.
    EXPECT_NEAR(layout.Size().y, 20.0f * (font_->Ascent() + font_->LineHeight() + font_->Descent()),
                1e-3f);
    // Lines are aligned one by one: the shorter first line starts further right when centred.
    const float firstStart = layout.Glyphs()[layout.Lines()[0].firstGlyph].pen.x;
    const float secondStart = layout.Glyphs()[layout.Lines()[1].firstGlyph].pen.x;
    if (c.align == TextAlign::Left) {
      EXPECT_FLOAT_EQ(firstStart, secondStart);
    } else {
      EXPECT_GT(firstStart, secondStart);
    }
  }
}

TEST_F(TextTest, LinesOfDifferentSizesDoNotOverlap) {
  TextStyle style;
  style.size = 40.0f;
  for (const char* text : {"Big\n<size=10>small</size>", "<size=10>small</size>\nBig"}) {
    const TextLayout layout = Layout(text, style);
    ASSERT_EQ(layout.Lines().size(), 2u);
    const auto& lines = layout.Lines();
    const float upperSize = layout.Glyphs()[lines[0].firstGlyph].size;
    const float lowerSize = layout.Glyphs()[lines[1].firstGlyph].size;
    // Distance from the bottom of the upper line to the top of the lower one. With an ascent near
    // 0.93 and a descent near 0.24, big over small needs baselines about 9.6 + 9.3 apart, but
    // small over big about 2.4 + 37.2, so a step taken from the upper line's size alone would fail
    // the second text.
    const float gap = (lines[0].baseline - font_->Descent() * upperSize) -
                      (lines[1].baseline + font_->Ascent() * lowerSize);
    EXPECT_GE(gap, 0.0f) << text;
  }
  style.lineSpacing = 0.85f;  // tighter spacing brings equal lines closer by that factor
  const TextLayout tight = Layout("A\nB", style);
  EXPECT_NEAR(tight.Lines()[0].baseline - tight.Lines()[1].baseline,
              0.85f * 40.0f * font_->LineHeight(), 1e-3f);
}

TEST_F(TextTest, WordsWrapAtTheMaximumWidth) {
  TextStyle style;
  style.size = 10.0f;
  style.align = TextAlign::Left;
  const float oneLine = Layout("alpha beta gamma", style).Size().x;
  // At 70 percent of the full width "alpha beta" still fits and "gamma" does not, which gives
  // exactly two lines.
  style.maxWidth = oneLine * 0.7f;
  const TextLayout wrapped = Layout("alpha beta gamma", style);
  ASSERT_EQ(wrapped.Lines().size(), 2u);
  EXPECT_LE(wrapped.Size().x, style.maxWidth);
  EXPECT_EQ(wrapped.Lines()[1].glyphCount, 5u);  // "gamma"
  // The second line starts at zero, so the space at the break must not push it to the right.
  EXPECT_FLOAT_EQ(wrapped.Glyphs()[wrapped.Lines()[1].firstGlyph].pen.x, 0.0f);
  EXPECT_EQ(wrapped.Glyphs().size(), 14u);  // spaces are not glyphs
}

TEST_F(TextTest, EmptyTextHasNoGlyphsAndNoSize) {
  const TextLayout layout = Layout("");
  EXPECT_TRUE(layout.Empty());
  EXPECT_EQ(layout.Size(), glm::vec2(0.0f));
  EXPECT_TRUE(Layout("   ").Empty());
}

TEST_F(TextTest, DrawListEmitsOneTintedQuadPerGlyphFromTheAtlas) {
  TextStyle style;
  style.size = 30.0f;
  const TextLayout layout = Layout("<color=red>ab</color> c", style);
  DrawList list;
  list.Begin(Letterbox::Fit({200, 200}, {200, 200}));
  list.AddText(layout, {100, 100}, {1, 1, 1, 0.5f});
  list.Finish();
  EXPECT_EQ(list.TriangleCount(), 6u);
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_NE(list.Batches()[0].texture, nullptr);
  // The tint multiplies the glyph's colour, and alpha 0.5 * 255 = 127.5 rounds to 128. Each quad
  // has four vertices, so vertex 8 opens the third one, the untagged "c".
  EXPECT_EQ(list.Vertices()[0].color, (Rgba8{255, 0, 0, 128}));
  EXPECT_EQ(list.Vertices()[8].color, (Rgba8{255, 255, 255, 128}));
}

TEST_F(TextTest, WorldTextIsDrawnInItsColoursAtItsPlace) {
  Engine engine;
  auto& render =
      engine.AddSystem<RenderSystem>(std::make_unique<HeadlessBackend>(glm::vec2(200, 200)));
  GameObject& cameraObject = GameObject::Create("Camera");
  cameraObject.transform().SetPosition({0, 0, -10});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(10.0f);  // 10 px per unit
  camera.SetBackgroundColor(Color::kBlack);
  GameObject& textObject = GameObject::Create("Label");
  // Five units above the centre is 50 pixels up, which puts the label at row 50 of the 200.
  textObject.transform().SetPosition({0, 5, 0});
  auto& text = textObject.AddComponent<TextRenderer>();
  text.SetFont(font_);
  text.SetSize(4.0f);  // 40 px em
  text.SetText("<color=red>HH</color><color=#00FF00>HH</color>");
  engine.RunFrames(1);
  PixelImage image;
  ASSERT_TRUE(render.Backend().ReadPixels(image));
  // The label is centred on output (100, 50): red left of the centre, green right of it, nothing
  // far below.
  int red = 0, green = 0, below = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Rgba8 p = image.At(x, y);
      const bool lit = p.r > 128 || p.g > 128;
      if (!lit) continue;
      // A 40 px line centred on row 50 ends near row 73, so lit pixels past 80 are misplaced.
      if (y > 80) ++below;
      if (p.r > 128 && p.g < 64 && x < 100) ++red;
      if (p.g > 128 && p.r < 64 && x > 100) ++green;
      // Stray colour is checked only 5 pixels beyond the centre, which leaves room where the two
      // middle letters meet.
      EXPECT_FALSE(p.r > 128 && x > 105) << "red at " << x << "," << y;
      EXPECT_FALSE(p.g > 128 && x < 95) << "green at " << x << "," << y;
    }
  }
  EXPECT_GT(red, 100);
  EXPECT_GT(green, 100);
  EXPECT_EQ(below, 0);
  // Both colours share one draw call because colour is stored per vertex and does not split the
  // batch.
  EXPECT_EQ(render.LastFrame().drawCalls, 1);
}

}  // namespace
}  // namespace engine
