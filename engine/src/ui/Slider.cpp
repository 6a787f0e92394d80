/*
 * Holds a value within a range and mirrors it in the anchors of an optional fill and handle. The
 * setters and the pointer events all end in Set, which clamps, stores, updates the visuals and, if
 * asked, notifies. Pointer positions get there through SetFromPointer, as a fraction of the
 * slider's width.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Slider::SetRange(float min, float max) {
  assert(min <= max);
  min_ = min;
  max_ = max;
  // Clamps the current value again, so a narrower range can change it and notify: 8 becomes 5 when
  // the range shrinks to 0 to 5.
  Set(value_, true);
}

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

float Slider::NormalizedValue() const {
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
  Set(min_ + (max_ - min_) * t, true);
}

bool Slider::IsInteractable() const {
  return interactable_ && CanvasGroup::InteractableAt(gameObject());
}

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handle_ = handle;
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEvent& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::Awake() {
  RectTransform::Ensure(gameObject());
}

void Slider::Set(float value, bool notify) {
  // NaN would pass through the clamp and never compare equal to the stored value, so it is dropped
  // here.
  if (std::isnan(value)) return;
  value = std::clamp(value, min_, max_);
  if (value == value_) {
    // An unchanged value can still need new visuals after SetRange: 5 sits at 0.5 in 0 to 10 but
    // at 0.25 in 0 to 20.
    UpdateVisuals();
    return;
  }
  value_ = value;
  // Value and visuals are both up to date before listeners run, so a listener that reads the
  // slider sees the new state.
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
  const RectTransform& rect = RectTransform::Ensure(gameObject());
  const Rect local = rect.LocalRect();
  if (local.width <= 0.0f) return;
  // With local.x at -50 and a width of 200, a local x of 0 gives 0.25.
  const float t = (rect.ScreenToLocal(screenPoint).x - local.x) / local.width;
  SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (RectTransform* fill = fill_.Get()) {
    fill->SetAnchors({0.0f, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
  }
  if (RectTransform* handle = handle_.Get()) {
    handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
  }
}

}  // namespace engine
