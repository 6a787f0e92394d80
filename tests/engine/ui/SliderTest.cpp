/*
 * Drives a slider with simulated pointer input and direct calls, and checks its value, its fill
 * rectangle and its change notifications together. The fixture's listener appends each notified
 * value to a list, so a test can compare the whole history and catch a missing, repeated or
 * unclamped notification as well as a wrong final value.
 */
#include "engine/ui/Slider.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using glm::vec2;

// A 400 x 40 slider in the middle of the screen (screen x 340 to 740) with a fill child that
// stretches over its height.
class UiSliderTest : public ui_testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::Image& track = ImageAt("Slider", {0, 0}, {400, 40});
    slider_ = &track.gameObject().AddComponent<engine::Slider>();
    fill_ = &Element("Fill", {0, 0}, {0, 0}, &track.gameObject());
    fill_->SetAnchors({0, 0}, {1, 1});
    // With its raycast target off, the fill cannot be the graphic a press hits, although it lies
    // over the track.
    fill_->gameObject().AddComponent<engine::Image>().SetRaycastTarget(false);
    slider_->SetFillRect(fill_);
    slider_->OnValueChanged().Add([this](float v) { changes_.push_back(v); });
  }

  static vec2 AtX(float x) { return {x, 960.0f}; }

  engine::Slider* slider_ = nullptr;
  engine::RectTransform* fill_ = nullptr;
  std::vector<float> changes_;
};

TEST_F(UiSliderTest, PressAndDragSetTheValueFromThePointerClampedAtTheEnds) {
  // The value is the pointer's share of the track: (440 - 340) / 400 = 0.25. The height of the
  // pointer does not matter once the drag has begun.
  Press(AtX(440));
  EXPECT_FLOAT_EQ(slider_->Value(), 0.25f);
  Move(AtX(640));
  EXPECT_FLOAT_EQ(slider_->Value(), 0.75f);
  Move(AtX(900));  // dragging past the end, off the slider, keeps following
  EXPECT_FLOAT_EQ(slider_->Value(), 1.0f);
  Move({100, 1500});
  EXPECT_FLOAT_EQ(slider_->Value(), 0.0f);
  Release({100, 1500});
  const std::vector<float> expected = {0.25f, 0.75f, 1.0f, 0.0f};
  EXPECT_EQ(changes_, expected);
}

TEST_F(UiSliderTest, FillRectStretchesFromTheLeftToTheValue) {
  Press(AtX(540));
  EXPECT_FLOAT_EQ(fill_->AnchorMax().x, 0.5f);
  const engine::Rect fill = fill_->ScreenRect();
  EXPECT_FLOAT_EQ(fill.x, 340.0f);
  EXPECT_FLOAT_EQ(fill.width, 200.0f);
  EXPECT_FLOAT_EQ(fill.height, 40.0f);
  slider_->SetValue(0.1f);
  EXPECT_NEAR(fill_->ScreenRect().width, 40.0f, 1e-3f);
}

TEST_F(UiSliderTest, RangeMapsThePointerAndClampsTheValue) {
  slider_->SetRange(0.0f, 10.0f);
  Press(AtX(540));
  EXPECT_FLOAT_EQ(slider_->Value(), 5.0f);
  EXPECT_FLOAT_EQ(slider_->NormalizedValue(), 0.5f);
  Release(AtX(540));
  // Shrinking the range pulls the value from 5 down to 4, and that counts as a change. The first
  // range change left the value at 0 and notified nobody.
  slider_->SetRange(0.0f, 4.0f);
  EXPECT_FLOAT_EQ(slider_->Value(), 4.0f);
  const std::vector<float> expected = {5.0f, 4.0f};
  EXPECT_EQ(changes_, expected);
}

TEST_F(UiSliderTest, OnlyRealChangesNotify) {
  slider_->SetValue(0.4f);
  slider_->SetValue(0.4f);
  slider_->SetValueWithoutNotify(0.6f);
  EXPECT_FLOAT_EQ(slider_->Value(), 0.6f);
  // The listener gets the clamped 1.0, not the 7.0 asked for.
  slider_->SetValue(7.0f);
  EXPECT_FLOAT_EQ(slider_->Value(), 1.0f);
  const std::vector<float> expected = {0.4f, 1.0f};
  EXPECT_EQ(changes_, expected);
}

TEST_F(UiSliderTest, DragThatBeganElsewhereOrOnADisabledSliderChangesNothing) {
  // The press at x 100 misses the track, which starts at 340, so moving onto it afterwards must
  // not start a drag.
  Press(AtX(100));
  Move(AtX(600));
  Release(AtX(600));
  slider_->SetInteractable(false);
  Press(AtX(600));
  Move(AtX(700));
  Release(AtX(700));
  EXPECT_FLOAT_EQ(slider_->Value(), 0.0f);
  EXPECT_TRUE(changes_.empty());
}

}  // namespace
