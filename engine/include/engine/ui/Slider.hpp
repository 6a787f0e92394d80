#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/PointerEvent.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

class RectTransform;

// A horizontal value control from MinValue (left) to MaxValue (right). Pressing on it or dragging
// a press that began on it sets the value from the pointer's position across the slider's own
// rectangle (clamped at the ends), while it is interactable (own flag and canvas groups).
//
// The fill rectangle, when set, is stretched from the left edge of its parent to the current
// position (its anchors become (0, anchorMin.y) .. (t, anchorMax.y), t the normalised value);
// the handle rectangle, when set, is anchored at t. Their sizeDelta and offsets stay as
// authored.
//
// OnValueChanged fires with the new value whenever the value changes, by the pointer or by
// SetValue; SetValueWithoutNotify changes it silently. Setting the same value fires nothing.
class Slider final : public Component, public PointerHandler {
 public:
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  // The value is clamped into the new range (notifying if it moves). min > max is a programming
  // error.
  void SetRange(float min, float max);
  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at MinValue, 1 at MaxValue (0 for an empty range).
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool IsInteractable() const;

  Event<void(float)>& OnValueChanged() { return onValueChanged_; }

  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 protected:
  void Awake() override;

 private:
  void Set(float value, bool notify);
  void SetFromPointer(glm::vec2 screenPoint);
  void UpdateVisuals();

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool interactable_ = true;
  Event<void(float)> onValueChanged_;
  Handle<RectTransform> fill_;
  Handle<RectTransform> handle_;
};

}  // namespace engine
