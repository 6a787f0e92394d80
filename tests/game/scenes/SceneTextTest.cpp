/*
 * Lays out a caption and a glyph on a face and checks where the glyph lands relative to the drawn
 * words, not to the caption's box. Each case builds its own face, so caption length and offset
 * vary independently of the others.
 */
#include "scenes/SceneText.hpp"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFixture.hpp"
#include "presentation/UiKit.hpp"

namespace {

using engine::GameObject;

class SceneTextTest : public ui_testing::UiFixture {
 protected:
  engine::Transform& Root() { return canvasObject_->transform(); }
};

// A glyph led before a caption sits `gap` short of the words, for a short and a long caption
// and a caption box off the centre; the words stay in their box.
TEST_F(SceneTextTest, AGlyphLeadsTheCaptionsWordsAtTheGapWhateverTheirLength) {
  struct Case {
    const char* words;
    float captionX;
  };
  for (const Case& c :
       {Case{"GET IT", 35.0f}, Case{"HOL IHN DIR", 35.0f}, Case{"CONSEGUIR", -20.0f}}) {
    GameObject& face = UiKit::Element("Face", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0, 0}, {600, 150});
    // Stretched over the face and 130 narrower, the box is 470 wide, with its centre moved
    // sideways by captionX.
    GameObject& caption = UiKit::Element("Caption", face.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                         {c.captionX, 0}, {-130, 0});
    engine::Text& text = UiKit::Label(caption, c.words, 64);
    // Without wrapping the layout's width is that of the whole caption on one line.
    text.SetWrap(false);
    GameObject& glyph = UiKit::Element("Glyph", face.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {0, 0}, {50, 90});
    SceneText::LeadWithGlyph(glyph, caption, 18.0f);

    const engine::Rect words = caption.GetComponent<engine::RectTransform>()->ScreenRect();
    // The words are centred in their box, so they start half their width left of its centre.
    // Screen and layout units are mixed here, which needs a canvas scale of 1.
    const float wordsLeft = words.Center().x - text.Layout().Size().x * 0.5f;
    const engine::Rect mark = glyph.GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(mark.x + mark.width, wordsLeft - 18.0f, 0.5f) << c.words;
    EXPECT_LE(text.Layout().Size().x, words.width) << c.words;
    EXPECT_GT(mark.x, face.GetComponent<engine::RectTransform>()->ScreenRect().x) << c.words;
    face.SetActive(false);
  }
}

}  // namespace
