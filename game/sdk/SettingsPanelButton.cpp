/*
 * Binds one settings row to its stored setting, through a button if one is found and through a
 * slider otherwise. Start connects the control, then reads the stored state, draws it and reports
 * it. Later input changes activeState first, then redraws the icon and raises onButtonClick. A
 * click stores nothing here, while a slider change writes both the volume and the on/off state to
 * PrefManager.
 */
#include "sdk/SettingsPanelButton.hpp"

#include "core/hub/ActionManager.hpp"
#include "core/save/HalvUtil.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"

void SettingsPanelButton::Start() {
  _button = gameObject().GetComponentInChildren<engine::Button>(true);
  if (engine::Button* button = _button.Get()) {
    button->OnClick().Add(this, &SettingsPanelButton::OnClick);
  } else {
    _slider = gameObject().GetComponentInChildren<engine::Slider>(true);
    if (engine::Slider* slider = _slider.Get()) {
      slider->OnValueChanged().Add(this, &SettingsPanelButton::OnSliderChanged);
      if (buttonType == SettingButtonType::SoundFX) {
        slider->SetValue(PrefManager::GetSoundFXVolume());
      } else if (buttonType == SettingButtonType::Music) {
        slider->SetValue(PrefManager::GetMusicVolume());
      }
    }
  }
  ActionManager::OnTimeScaleChanged.Add(this, &SettingsPanelButton::Refresh);
  // Read after the slider is set up, so that the stored state decides the icon whatever the set-up
  // did to activeState.
  activeState = HalvUtil::IsActive(buttonType);
  ShowIcon();
  OnButtonWakeUp.Invoke(buttonType, activeState);
}

void SettingsPanelButton::Refresh() {
  activeState = HalvUtil::IsActive(buttonType);
  ShowIcon();
}

void SettingsPanelButton::ShowIcon() {
  if (engine::GameObject* on = iconStates[0].Get()) on->SetActive(activeState);
  if (engine::GameObject* off = iconStates[1].Get()) off->SetActive(!activeState);
}

void SettingsPanelButton::OnClick() {
  // Flipped before the event is raised, so handlers that read activeState see the new value.
  activeState = !activeState;
  ShowIcon();
  onButtonClick.Invoke();
}

void SettingsPanelButton::OnSliderChanged(float value) {
  activeState = value > kSliderOnThreshold;
  ShowIcon();
  // Raised before the writes below: a handler sees the new activeState, but PrefManager does not
  // yet hold this change.
  onButtonClick.Invoke();
  // A value of 0.3 is on and is stored as 0.3; 0.04 is off and is stored as 0, so a nearly closed
  // slider leaves no faint volume behind. For types other than sound and music nothing is stored.
  const float stored = activeState ? value : 0.0f;
  if (buttonType == SettingButtonType::SoundFX) {
    PrefManager::SetSoundFXVolume(stored);
    PrefManager::SetSoundFXActive(activeState);
  } else if (buttonType == SettingButtonType::Music) {
    PrefManager::SetMusicVolume(stored);
    PrefManager::SetMusicActive(activeState);
  }
}
