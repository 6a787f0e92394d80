/*
 * Checks how a text component picks its font size and lays out its string inside its rectangle.
 * Best fit is compared with a second layout built outside the component, so the search is not
 * judged by its own result. The other tests cover the plain font size, markup, line spacing and
 * the anchor point for each alignment. All of them measure real glyphs, so the default font must
 * load first.
 */
#include "engine/ui/Text.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using glm::vec2;

constexpr const char* kSentence = "The quick brown fox jumps over the lazy dog";

class UiTextTest : public ui_testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    // A fatal failure in SetUp keeps the test body from running, so no test measures text without
    // a font.
    ASSERT_NE(engine::Font::Default(), nullptr) << "the default font ships in assets/fonts";
  }

  engine::Text& TextIn(vec2 box, const std::string& content) {
    auto& text = Element("Text", {0, 0}, box).gameObject().AddComponent<engine::Text>();
    text.SetText(content);
    return text;
  }

  // The block the text would lay out at `size` in its current box, built independently.
  static vec2 SizeAt(engine::Text& text, float size) {
    // Line spacing and wrap width are taken from the component, so size is the one thing that
    // differs from its own layout. A maximum width of 0 stands for no wrapping.
    engine::TextStyle style;
    style.size = size;
    style.lineSpacing = text.LineSpacing();
    style.maxWidth = text.Wrap() ? text.rectTransform().LocalRect().width : 0.0f;
    engine::TextLayout layout;
    layout.Build(text.GetText(), style);
    return layout.Size();
  }

  static bool Fits(vec2 used, vec2 box) {
    return used.x <= box.x + 0.01f && used.y <= box.y + 0.01f;
  }
};

TEST_F(UiTextTest, BestFitPicksTheLargestWholeSizeThatFits) {
  struct Case {
    std::string name;
    vec2 box;
    bool wrap;
  };
  const std::vector<Case> cases = {
      {"wrapped into a short box", {300, 80}, true},
      {"wrapped into a narrow tall box", {160, 400}, true},
      {"one line in a wide box", {500, 200}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Text& text = TextIn(c.box, kSentence);
    text.SetWrap(c.wrap);
    text.SetBestFit(true);
    text.SetBestFitSizes(10, 80);
    const float size = text.ResolvedFontSize();
    // Both limits are excluded, so the size must come from the search and not from clamping to 10
    // or 80. Together with the check one size up, this pins the result to the largest whole size
    // that fits.
    EXPECT_GT(size, 10.0f);
    EXPECT_LT(size, 80.0f);
    EXPECT_EQ(size, static_cast<float>(static_cast<int>(size)));
    EXPECT_TRUE(Fits(text.Layout().Size(), c.box));
    EXPECT_FALSE(Fits(SizeAt(text, size + 1.0f), c.box)) << "one size larger must not fit";
  }
}

TEST_F(UiTextTest, BestFitStaysAtTheMaximumWhenRoomyAndAtTheMinimumWhenNothingFits) {
  engine::Text& roomy = TextIn({400, 200}, "OK");
  roomy.SetBestFit(true);
  roomy.SetBestFitMaxSize(55);
  EXPECT_EQ(roomy.ResolvedFontSize(), 55.0f);

  engine::Text& cramped = TextIn({6, 6}, kSentence);
  cramped.SetBestFit(true);
  cramped.SetBestFitSizes(12, 55);
  // The minimum wins over the box: the sentence overflows 6 x 6 units rather than shrink below 12.
  EXPECT_EQ(cramped.ResolvedFontSize(), 12.0f);
}

TEST_F(UiTextTest, BestFitFollowsTheRectangleAndTheText) {
  engine::Text& text = TextIn({600, 100}, kSentence);
  text.SetBestFit(true);
  text.SetBestFitSizes(10, 80);
  const float wide = text.ResolvedFontSize();
  text.rectTransform().SetSizeDelta({300, 100});
  // Nothing tells the text that its rectangle changed; asking for the size again must be enough to
  // pick up the new box.
  const float narrow = text.ResolvedFontSize();
  EXPECT_LT(narrow, wide);
  text.SetText("Hi");
  EXPECT_GT(text.ResolvedFontSize(), narrow);
}

TEST_F(UiTextTest, WithoutBestFitTheFontSizeIsUsedAsIs) {
  engine::Text& text = TextIn({20, 20}, kSentence);
  text.SetFontSize(48);
  EXPECT_EQ(text.ResolvedFontSize(), 48.0f);
  EXPECT_FALSE(Fits(text.Layout().Size(), {20, 20}));
}

TEST_F(UiTextTest, RichTextSizesColoursAndLineBreaks) {
  engine::Text& text = TextIn({600, 400}, "<size=40>CLAIM</size>\n<color=#FF0000>2</color>5");
  text.SetFontSize(80);
  text.SetColor(engine::Color::kBlue);
  const engine::TextLayout& layout = text.Layout();
  ASSERT_EQ(layout.Lines().size(), 2u);
  // Five letters of CLAIM plus the 2 and the 5 make seven: tags and the line break produce no
  // glyphs. Index 5 is the 2, back at size 80 once the size tag has closed, and index 6 is the 5,
  // back in the component's own blue.
  ASSERT_EQ(layout.Glyphs().size(), 7u);
  EXPECT_EQ(layout.Glyphs()[0].size, 40.0f);
  EXPECT_EQ(layout.Glyphs()[5].size, 80.0f);
  EXPECT_EQ(layout.Glyphs()[5].color, engine::Color::kRed);
  EXPECT_EQ(layout.Glyphs()[6].color, engine::Color::kBlue);

  text.SetRichText(false);
  EXPECT_GT(text.Layout().Glyphs().size(), 7u) << "markup shown literally";
}

TEST_F(UiTextTest, LineSpacingTightensTheBlock) {
  engine::Text& text = TextIn({600, 400}, "one\ntwo\nthree");
  const float normal = text.Layout().Size().y;
  text.SetLineSpacing(0.85f);
  EXPECT_LT(text.Layout().Size().y, normal);
}

TEST_F(UiTextTest, AnchorFollowsTheAlignment) {
  engine::Text& text = TextIn({200, 100}, "x");
  const engine::Rect box{-100, -50, 200, 100};
  text.SetAlignment(engine::TextAlign::Left, engine::TextVerticalAlign::Top);
  // With y upwards the top edge is -50 + 100 = 50, so the anchor is a corner of the box here and
  // its centre in the last case.
  EXPECT_EQ(text.AnchorIn(box), vec2(-100, 50));
  text.SetAlignment(engine::TextAlign::Right, engine::TextVerticalAlign::Bottom);
  EXPECT_EQ(text.AnchorIn(box), vec2(100, -50));
  text.SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
  EXPECT_EQ(text.AnchorIn(box), vec2(0, 0));
}

}  // namespace
