#include "presentation/UiKit.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFixture.hpp"

namespace {

using engine::GameObject;
using glm::vec2;

// A 1080 x 1920 canvas at scale 1 (screen pixels are canvas units) built with the kit.
class UiKitTest : public ui_testing::UiFixture {
 protected:
  engine::Transform& Root() { return canvasObject_->transform(); }
  static engine::Rect ScreenRectOf(GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect();
  }
};

TEST_F(UiKitTest, ElementsArePlacedByAnchorPivotPositionAndSize) {
  // Anchored at the top centre, hanging down from its top edge, 100 units below the top.
  GameObject& top =
      UiKit::Element("Top", Root(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 200});
  EXPECT_EQ(ScreenRectOf(top), (engine::Rect{340, 1620, 400, 200}));
  // Stretched over its parent less 20 on each side; a Fill under it covers it exactly.
  GameObject& inset =
      UiKit::Element("Inset", top.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
  EXPECT_EQ(ScreenRectOf(inset), (engine::Rect{360, 1640, 360, 160}));
  EXPECT_EQ(ScreenRectOf(UiKit::Fill("Cover", inset.transform())), ScreenRectOf(inset));
}

TEST_F(UiKitTest, ACaptionButtonIsClickedThroughItsFaceAndCaption) {
  GameObject& object = UiKit::CaptionButton("Ok", Root(), {0, -300}, {400, 140},
                                            UiPalette::kPlayGreen, UiPalette::kPlayGreenDark, "OK");
  int clicks = 0;
  object.GetComponent<engine::Button>()->OnClick().Add([&] { ++clicks; });
  engine::Transform* caption = object.transform().Find("Face/Caption/Face");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->gameObject().GetComponent<engine::Text>()->GetText(), "OK");
  EXPECT_FALSE(caption->gameObject().GetComponent<engine::Text>()->Wrap());

  // The face and the caption lie over the middle of the button: the tap reaches the base.
  Tap(ScreenRectOf(object).Center());
  EXPECT_EQ(clicks, 1);
  Tap(Screen({0, 300}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiKitTest, APlainCaptionIsOneTextThatTheTapGoesThrough) {
  GameObject& object =
      UiKit::CaptionButton("Get", Root(), {0, -300}, {400, 140}, UiPalette::kPlayGreen,
                           UiPalette::kPlayGreenDark, "GET 80", /*shadowed=*/false);
  int clicks = 0;
  object.GetComponent<engine::Button>()->OnClick().Add([&] { ++clicks; });
  engine::Transform* caption = object.transform().Find("Face/Caption");
  ASSERT_NE(caption, nullptr);
  // One text to rewrite: no shadow keeps an old amount behind it.
  EXPECT_EQ(caption->gameObject().GetComponentsInChildren<engine::Text>(true).size(), 1u);
  EXPECT_EQ(caption->gameObject().GetComponent<engine::Text>()->GetText(), "GET 80");
  EXPECT_FALSE(caption->gameObject().GetComponent<engine::Text>()->Wrap());
  Tap(ScreenRectOf(object).Center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiKitTest, PlatesAndUntouchablePaintLetTouchesThroughToWhatLiesUnder) {
  GameObject& under =
      UiKit::Element("Under", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300});
  UiKit::Paint(under, UiPalette::kCard);
  int clicks = 0;
  under.AddComponent<engine::Button>().OnClick().Add([&] { ++clicks; });
  UiKit::Plate("Plate", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {200, 100});
  UiKit::Paint(UiKit::Element("Glow", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0},
                              {200, 100}),
               UiPalette::kGold, engine::ImageShape::Circle, 0, /*raycastTarget=*/false);
  Tap(Screen({-100, 0}));
  Tap(Screen({100, 0}));
  EXPECT_EQ(clicks, 2);

  // A painted element that takes touches keeps them from what lies under it.
  UiKit::Paint(UiKit::Element("Blocker", Root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100},
                              {200, 100}),
               UiPalette::kPanel);
  Tap(Screen({0, 100}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiKitTest, GradedImagesDrawTheGradientUntinted) {
  GameObject& bar = UiKit::Fill("Bar", Root());
  engine::Image& image = UiKit::Graded(UiKit::Paint(bar, UiPalette::kBarFill),
                                       UiPalette::kBarFillDark, UiPalette::kBarFill, false);
  EXPECT_EQ(image.GetColor(), engine::Color::kWhite);
  EXPECT_TRUE(image.HasGradient());
  EXPECT_EQ(image.GradientFrom(), UiPalette::kBarFillDark);
  EXPECT_FALSE(image.GradientVertical());
}

}  // namespace
