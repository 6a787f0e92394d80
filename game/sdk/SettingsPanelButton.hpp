#pragma once

#include <array>

#include "core/types/SettingButtonType.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
}  // namespace engine

// One row of the settings panel: an icon for the state of one setting, and either an on/off
// button or a volume slider.
//
// On its first frame the row takes the button of its object or children (else the slider; a
// sound or music slider is set to the stored volume), listens to OnTimeScaleChanged to refresh
// its icon, shows the stored state and raises OnButtonWakeUp(type, state) once. A click flips the
// state and raises onButtonClick (the panel's operation of the same type is bound to it). A slider
// change counts as on above 0.05 (0.05 itself is off), raises onButtonClick and stores the volume
// (the value when on, 0 when off) and then the on/off state.
class SettingsPanelButton final : public engine::Component {
 public:
  static constexpr float kSliderOnThreshold = 0.05f;

  SettingButtonType buttonType = SettingButtonType::PushNotification;
  engine::Handle<engine::Image> buttonIcon;
  // [0] shown while on, [1] while off.
  std::array<engine::Handle<engine::GameObject>, 2> iconStates;
  engine::Event<void()> onButtonClick;
  engine::Event<void(SettingButtonType, bool)> OnButtonWakeUp;
  bool activeState = true;

  void OnClick();
  void OnSliderChanged(float value);
  // Reads the stored state again and shows its icon.
  void Refresh();

 protected:
  void Start() override;

 private:
  void ShowIcon();

  engine::Handle<engine::Button> _button;
  engine::Handle<engine::Slider> _slider;
};
