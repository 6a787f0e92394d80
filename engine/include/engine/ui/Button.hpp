#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/PointerEvent.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

class Graphic;

// A pressable control. The pointer reaches it through a raycast-target graphic on its object or
// below it (usually an Image on the same object); see PointerHandler for the routing.
//
//   OnPress   fires when a press begins on the button (for actions that must not wait for the
//             release).
//   OnClick   fires on release over the button, and only when that press began on it: pressing
//             inside and releasing outside, or pressing outside and sliding in, does nothing.
// Neither fires while the button is not interactable (its own flag, or an enclosing CanvasGroup),
// and a press in progress is dropped when the button becomes non-interactable or inactive.
//
// Look: the target graphic (the Graphic on this object unless set) is tinted with the pressed
// tint while the press is held over the button and with the disabled tint while it is not
// interactable; the whole element is drawn at `pressedScale` while pressed. Tints leave the
// graphic's own colour alone.
class Button final : public Component, public PointerHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Own flag and every enclosing canvas group.
  bool IsInteractable() const;
  // Held down on the button with the pointer over it.
  bool IsPressed() const { return down_ && inside_ && IsInteractable(); }

  Event<void()>& OnClick() { return onClick_; }
  Event<void(const PointerEvent&)>& OnPress() { return onPress_; }

  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  const Color& NormalTint() const { return normalTint_; }
  const Color& PressedTint() const { return pressedTint_; }
  const Color& DisabledTint() const { return disabledTint_; }
  void SetTints(const Color& normal, const Color& pressed, const Color& disabled);
  float PressedScale() const { return pressedScale_; }
  void SetPressedScale(float scale);

  // Re-applies tint and scale for the current state (after a canvas group changed).
  void RefreshVisual();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Event<void()> onClick_;
  Event<void(const PointerEvent&)> onPress_;
  bool interactable_ = true;
  bool down_ = false;               // a press began on the button and is held
  bool inside_ = false;             // the held pointer is over the button
  bool releasedFromPress_ = false;  // between OnPointerUp of a live press and the click
  Handle<Graphic> target_;
  bool targetSet_ = false;
  Color normalTint_ = Color::kWhite;
  Color pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale_ = 1.0f;
};

}  // namespace engine
