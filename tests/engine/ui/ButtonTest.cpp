/*
 * Checks how a button turns pointer input into presses and clicks, and how it shows its state. The
 * fixture puts a button on an image and adds listeners that count both events; the tests move the
 * pointer through the base fixture's helpers and read the counters. A press counts at pointer
 * down, a click only when that same press is released over the button. Several tests break a press
 * off midway, by disabling, deactivating or losing the pointer, and expect no click from it.
 */
#include "engine/ui/Button.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

using glm::vec2;

// A 200 x 100 button in the middle of the screen, counting its clicks and presses.
class UiButtonTest : public ui_testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    image_ = &ImageAt("Button", {0, 0}, {200, 100});
    button_ = &image_->gameObject().AddComponent<engine::Button>();
    button_->OnClick().Add([this] { ++clicks_; });
    button_->OnPress().Add([this](const engine::PointerEvent&) { ++presses_; });
  }

  // Initialised when the fixture is constructed, before SetUp runs, so Screen must not need
  // anything SetUp creates. Offsets count from the button's centre: it reaches 100 sideways and 50
  // vertically, which puts (-90, -45) just inside a corner.
  const vec2 inside_ = Screen({50, 20});
  const vec2 otherInside_ = Screen({-90, -45});
  const vec2 outside_ = Screen({0, 300});

  engine::Image* image_ = nullptr;
  engine::Button* button_ = nullptr;
  int clicks_ = 0;
  int presses_ = 0;
};

struct Step {
  enum Kind { Press, Move, Release } kind;
  vec2 where;
};

TEST_F(UiButtonTest, ClickFiresOnReleaseOverTheButtonOnlyWhenThePressBeganOnIt) {
  struct Case {
    std::string name;
    std::vector<Step> steps;
    int clicks;
    int presses;
  };
  const std::vector<Case> cases = {
      {"press and release inside", {{Step::Press, inside_}, {Step::Release, otherInside_}}, 1, 1},
      {"press inside, release outside", {{Step::Press, inside_}, {Step::Release, outside_}}, 0, 1},
      {"press outside, release inside", {{Step::Press, outside_}, {Step::Release, inside_}}, 0, 0},
      {"press outside, slide in, release inside",
       {{Step::Press, outside_}, {Step::Move, inside_}, {Step::Release, inside_}},
       0,
       0},
      {"press inside, slide out and back, release inside",
       {{Step::Press, inside_},
        {Step::Move, outside_},
        {Step::Move, inside_},
        {Step::Release, inside_}},
       1,
       1},
      {"press inside, slide out, release outside",
       {{Step::Press, inside_}, {Step::Move, outside_}, {Step::Release, outside_}},
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one button, so the counters restart here. Each list of steps must end with a
    // release, or the next case would begin with the pointer still down.
    clicks_ = presses_ = 0;
    for (const Step& step : c.steps) {
      if (step.kind == Step::Press) Press(step.where);
      if (step.kind == Step::Move) Move(step.where);
      if (step.kind == Step::Release) Release(step.where);
    }
    EXPECT_EQ(clicks_, c.clicks);
    EXPECT_EQ(presses_, c.presses);
  }
}

TEST_F(UiButtonTest, PressHandlersRunAtPointerDownBeforeAnyRelease) {
  Press(inside_);
  EXPECT_EQ(presses_, 1);
  EXPECT_EQ(clicks_, 0);
  Move(outside_);
  Release(outside_);
  EXPECT_EQ(presses_, 1);
  EXPECT_EQ(clicks_, 0);
}

// A game component that acts on pointer-down by itself, as a start button does.
class StartOnPress final : public engine::Component, public engine::PointerHandler {
 public:
  void OnPointerDown(const engine::PointerEvent&) override { ++starts; }
  int starts = 0;
};

TEST_F(UiButtonTest, OtherHandlersOnTheButtonObjectReceiveThePressToo) {
  auto& start = image_->gameObject().AddComponent<StartOnPress>();
  Press(inside_);
  EXPECT_EQ(start.starts, 1);
  EXPECT_EQ(presses_, 1);
  Release(outside_);
  EXPECT_EQ(start.starts, 1);
}

TEST_F(UiButtonTest, NonInteractableButtonNeitherPressesNorClicks) {
  button_->SetInteractable(false);
  Tap(inside_);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(presses_, 0);

  button_->SetInteractable(true);
  auto& group = canvasObject_->AddComponent<engine::CanvasGroup>();
  group.SetInteractable(false);
  // The button's own flag is true again at this point; the group on the canvas object alone makes
  // it non-interactable. Both have to allow input.
  EXPECT_FALSE(button_->IsInteractable());
  Tap(inside_);
  EXPECT_EQ(clicks_, 0);

  group.SetInteractable(true);
  Tap(inside_);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UiButtonTest, PressInterruptedByLosingInteractabilityDoesNotClick) {
  Press(inside_);
  // No frame runs between these two calls, so the setter itself has to drop the press; a check
  // made once per frame would see an interactable button and let the click through.
  button_->SetInteractable(false);
  button_->SetInteractable(true);
  Release(inside_);
  EXPECT_EQ(clicks_, 0);
  Tap(inside_);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UiButtonTest, ListenerMayDisableTheButtonItClicked) {
  // Changes the button from inside its own click dispatch. The first tap is still counted, and the
  // second finds the button disabled.
  button_->OnClick().Add([this] { button_->SetInteractable(false); });
  Tap(inside_);
  Tap(inside_);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UiButtonTest, LabelOnTopDoesNotTakeThePressButAButtonOnTopDoes) {
  auto& label = Element("Label", {0, 0}, {200, 100}, &image_->gameObject())
                    .gameObject()
                    .AddComponent<engine::Text>();
  label.SetText("PLAY");
  Tap(inside_);
  EXPECT_EQ(clicks_, 1);

  // Covers only the middle 60 x 60 of the button. The tap at the centre lies within both, and just
  // the one on top may react, so the first button's count stays at 1.
  engine::Image& coverImage = ImageAt("Cover", {0, 0}, {60, 60});
  auto& cover = coverImage.gameObject().AddComponent<engine::Button>();
  int coverClicks = 0;
  cover.OnClick().Add([&] { ++coverClicks; });
  Tap(Screen({0, 0}));
  EXPECT_EQ(coverClicks, 1);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UiButtonTest, TintShowsPressedAndDisabledStatesWithoutTouchingTheColour) {
  const engine::Color pressed{0.5f, 0.5f, 0.5f, 1.0f};
  const engine::Color disabled{1.0f, 1.0f, 1.0f, 0.25f};
  button_->SetTints(engine::Color::kWhite, pressed, disabled);
  image_->SetColor(engine::Color::kRed);

  EXPECT_EQ(image_->Tint(), engine::Color::kWhite);
  Press(inside_);
  EXPECT_TRUE(button_->IsPressed());
  EXPECT_EQ(image_->Tint(), pressed);
  // The tint multiplies the image's colour: red (1, 0, 0, 1) times (0.5, 0.5, 0.5, 1).
  EXPECT_EQ(image_->DrawColor(), (engine::Color{0.5f, 0.0f, 0.0f, 1.0f}));
  // Sliding off ends the pressed look but not the press, which is why coming back with the pointer
  // still down restores the tint.
  Move(outside_);
  EXPECT_FALSE(button_->IsPressed());
  EXPECT_EQ(image_->Tint(), engine::Color::kWhite);
  Move(inside_);
  EXPECT_EQ(image_->Tint(), pressed);
  Release(inside_);
  EXPECT_EQ(image_->Tint(), engine::Color::kWhite);

  button_->SetInteractable(false);
  EXPECT_EQ(image_->Tint(), disabled);
  EXPECT_EQ(image_->GetColor(), engine::Color::kRed);
  EXPECT_FLOAT_EQ(image_->DrawColor().a, 0.25f);
}

TEST_F(UiButtonTest, PressedScaleIsVisualOnlyAndKeepsTheHitArea) {
  button_->SetPressedScale(0.5f);
  auto& rect = image_->rectTransform();
  // At half scale the button is drawn only 50 units to each side, while its layout still reaches
  // 100. A point at 95 is therefore off the picture but must still count as a hit.
  const vec2 nearEdge = Screen({95, 0});
  Press(nearEdge);
  EXPECT_FLOAT_EQ(rect.DrawScale(), 0.5f);
  EXPECT_TRUE(ui_->IsPointerOverUI(nearEdge));
  Release(nearEdge);
  EXPECT_EQ(clicks_, 1);
  EXPECT_FLOAT_EQ(rect.DrawScale(), 1.0f);
}

TEST_F(UiButtonTest, PressLostWithoutAReleaseEndsWithoutAClick) {
  Press(inside_);
  pointer_ = engine::PointerState{inside_, false, false, false};  // no release sample
  Frames(1);
  EXPECT_FALSE(button_->IsPressed());
  // A new press begun elsewhere must not revive the lost one when it slides over the button.
  Press(outside_);
  Move(inside_);
  EXPECT_FALSE(button_->IsPressed()) << "a press from elsewhere sliding in is not this press";
  Release(inside_);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(UiButtonTest, DeactivatedMidPressButtonForgetsThePress) {
  Press(inside_);
  // Switched off and on without a frame between, so the press has to be forgotten in the switch
  // itself.
  image_->gameObject().SetActive(false);
  image_->gameObject().SetActive(true);
  EXPECT_FALSE(button_->IsPressed());
  Release(inside_);
  EXPECT_EQ(clicks_, 0);
}

}  // namespace
