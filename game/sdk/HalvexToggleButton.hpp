#pragma once

#include <vector>

#include "core/types/SettingButtonType.hpp"
#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "sdk/ToggleData.hpp"
#include "sdk/ToggleState.hpp"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

// An animated on/off switch: a background and a knob whose look and knob position follow the
// ToggleData of the current state. OnWakeUp sets it without animation and ties it to the button
// of its own object; every click of that button flips it and slides the knob to its new place in
// 0.1 s, linear, on real time: the settings panel stops game time while it is open, and a switch
// must still move under the player's finger. A state without ToggleData shows clear images with
// the knob at X 0.
class HalvexToggleButton final : public engine::Component {
 public:
  engine::Handle<engine::Image> toggleBG;
  engine::Handle<engine::Image> toggleHandle;
  std::vector<ToggleData> toggleData;
  ToggleState toggleState = ToggleState::Active;
  SettingButtonType connectedButtonType = SettingButtonType::PushNotification;

  static constexpr float kSlideSeconds = 0.1f;

  // Bound to the row's OnButtonWakeUp: remembers the type, listens to its own button once and
  // shows `active` at once.
  void OnWakeUp(SettingButtonType buttonType, bool active);
  // Shows `active` at once, without animation (rows that are not settings use it directly).
  void SetState(bool active);
  void OnToggleButtonClick();

  bool IsOn() const { return toggleState == ToggleState::Active; }

 private:
  ToggleData DataFor(ToggleState state) const;
  void ApplyImages(const ToggleData& data);
  void ListenToButton();

  engine::Handle<engine::Button> toggleButton;
  engine::Handle<engine::RectTransform> toggleHandleRect;
  engine::TweenHandle knobTween_;
  bool listening_ = false;
};
