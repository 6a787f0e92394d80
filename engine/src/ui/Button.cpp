/*
 * Turns pointer events into a press and a click, and shows the state by tinting a graphic and
 * scaling the rectangle. The down, up, enter and exit handlers update the flags and then call
 * RefreshVisual, which works out the look afresh. A click needs down, up and click in that order,
 * and a refresh while the button is not interactable cancels the press.
 */
#include "engine/ui/Button.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Button::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  if (!interactable_) down_ = false;
  RefreshVisual();
}

bool Button::IsInteractable() const {
  return interactable_ && CanvasGroup::InteractableAt(gameObject());
}

Graphic* Button::TargetGraphic() const {
  // After an explicit choice the search on the button's own object is off, even if the choice was
  // null.
  if (targetSet_) return target_.Get();
  return GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
  // The old graphic would otherwise keep its pressed or disabled tint, as the button no longer
  // refreshes it.
  if (Graphic* old = TargetGraphic(); old != nullptr && old != graphic) old->SetTint(Color::kWhite);
  target_ = graphic;
  targetSet_ = true;
  RefreshVisual();
}

void Button::SetTints(const Color& normal, const Color& pressed, const Color& disabled) {
  normalTint_ = normal;
  pressedTint_ = pressed;
  disabledTint_ = disabled;
  RefreshVisual();
}

void Button::SetPressedScale(float scale) {
  pressedScale_ = scale;
  RefreshVisual();
}

void Button::RefreshVisual() {
  // CanvasGroup calls this method when its interactivity changes, so a press held while the group
  // blocks input is dropped and cannot become a click later.
  if (!IsInteractable()) down_ = false;
  const bool pressed = IsPressed();
  if (Graphic* graphic = TargetGraphic()) {
    graphic->SetTint(!IsInteractable() ? disabledTint_ : pressed ? pressedTint_ : normalTint_);
  }
  if (RectTransform* rect = GetComponent<RectTransform>()) {
    rect->SetDrawScale(pressed ? pressedScale_ : 1.0f);
  }
}

void Button::OnPointerDown(const PointerEvent& event) {
  if (!IsInteractable()) return;
  down_ = true;
  inside_ = true;
  RefreshVisual();
  onPress_.Invoke(event);
}

void Button::OnPointerUp(const PointerEvent& /*event*/) {
  // The click, if any, follows this call.
  releasedFromPress_ = down_;
  down_ = false;
  inside_ = false;
  RefreshVisual();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  const bool armed = releasedFromPress_;
  // Cleared before the callbacks run, so one release yields at most one click.
  releasedFromPress_ = false;
  if (armed && IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerEnter(const PointerEvent& /*event*/) {
  inside_ = true;
  RefreshVisual();
}

void Button::OnPointerExit(const PointerEvent& /*event*/) {
  inside_ = false;
  RefreshVisual();
}

void Button::Awake() {
  RectTransform::Ensure(gameObject());
}

void Button::OnEnable() {
  RefreshVisual();
}

void Button::OnDisable() {
  down_ = false;
  releasedFromPress_ = false;
  inside_ = false;
  RefreshVisual();
}

}  // namespace engine
