/*
 * Keeps a switch's colours and knob position in step with toggleState. SetState, which OnWakeUp
 * also uses, places everything at once, while a click flips the state, recolours at once and
 * leaves only the knob to a tween. Both take their values from DataFor and stop the running slide
 * through knobTween_. The first SetState also hooks up the button and finds the knob's rect, so it
 * has to run before clicks can arrive.
 */
#include "sdk/HalvexToggleButton.hpp"

#include "engine/anim/Tweens.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

ToggleData HalvexToggleButton::DataFor(ToggleState state) const {
  for (const ToggleData& data : toggleData) {
    if (data.state == state) return data;
  }
  const engine::Color clear{0.0f, 0.0f, 0.0f, 0.0f};
  return ToggleData{state, clear, clear, 0.0f};
}

void HalvexToggleButton::ApplyImages(const ToggleData& data) {
  if (engine::Image* image = toggleBG.Get()) image->SetColor(data.toggleBG);
  if (engine::Image* image = toggleHandle.Get()) image->SetColor(data.toggleHandle);
}

void HalvexToggleButton::ListenToButton() {
  // SetState can run many times; a second handler on the button would flip the switch twice per
  // click and leave it where it was.
  if (listening_) return;
  toggleButton = gameObject().GetComponent<engine::Button>();
  if (engine::Button* button = toggleButton.Get()) {
    button->OnClick().Add(this, &HalvexToggleButton::OnToggleButtonClick);
    // Set only once a button was found, so a later SetState tries again when there was none.
    listening_ = true;
  }
  if (engine::Image* knob = toggleHandle.Get()) {
    toggleHandleRect = knob->gameObject().GetComponent<engine::RectTransform>();
  }
}

void HalvexToggleButton::OnWakeUp(SettingButtonType buttonType, bool active) {
  connectedButtonType = buttonType;
  SetState(active);
}

void HalvexToggleButton::SetState(bool active) {
  ListenToButton();
  // A slide still running would go on writing X and pull the knob away from the place set below.
  knobTween_.Kill();
  toggleState = active ? ToggleState::Active : ToggleState::Inactive;
  const ToggleData data = DataFor(toggleState);
  ApplyImages(data);
  if (engine::RectTransform* knob = toggleHandleRect.Get()) {
    knob->SetAnchoredPosition({data.handlePositionX, knob->AnchoredPosition().y});
  }
}

void HalvexToggleButton::OnToggleButtonClick() {
  toggleState = toggleState == ToggleState::Active ? ToggleState::Inactive : ToggleState::Active;
  const ToggleData data = DataFor(toggleState);
  ApplyImages(data);
  knobTween_.Kill();
  engine::RectTransform* knob = toggleHandleRect.Get();
  if (knob == nullptr) return;
  // The tween's callbacks go through a handle because the knob may be destroyed during the slide;
  // they then read 0 and write nothing.
  engine::Handle<engine::RectTransform> target(knob);
  knobTween_ = engine::Tweens::ToFloat(
                   [target] {
                     engine::RectTransform* rect = target.Get();
                     return rect != nullptr ? rect->AnchoredPosition().x : 0.0f;
                   },
                   [target](float x) {
                     if (engine::RectTransform* rect = target.Get()) {
                       rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
                     }
                   },
                   data.handlePositionX, kSlideSeconds)
                   .SetEase(engine::Ease::Linear)
                   .SetTime(engine::TimeKind::Real)
                   .SetTarget(*this);
}
