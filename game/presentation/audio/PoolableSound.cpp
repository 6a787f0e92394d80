#include "presentation/audio/PoolableSound.hpp"

#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/Time.hpp"

void PoolableSound::Init(engine::AudioSource& audioSource, const AudioContainer& container) {
  source = &audioSource;
  currentSoundContainer = container;
  Subscribe();
}

void PoolableSound::Subscribe() {
  // Removing first keeps one handler each when the hub still holds them.
  OnDestroy();
  ActionManager::OnAudioSliderChanged.Add(this, &PoolableSound::OnSettingsChanged);
  ActionManager::OnTimeScaleChanged.Add(this, &PoolableSound::OnTimeScaleChanged);
}

void PoolableSound::OnDestroy() {
  ActionManager::OnAudioSliderChanged.Remove(this, &PoolableSound::OnSettingsChanged);
  ActionManager::OnTimeScaleChanged.Remove(this, &PoolableSound::OnTimeScaleChanged);
}

float PoolableSound::SettingsVolume() const {
  if (!PrefManager::IsSoundFXActive()) return 0.0f;
  return currentSoundContainer.clipVolume * PrefManager::GetSoundFXVolume();
}

bool PoolableSound::ShouldBeEnabled() const {
  return currentSoundContainer.ignoreTimeScale || engine::Time::TimeScale() != 0.0f;
}

void PoolableSound::OnSettingsChanged(SettingButtonType type, float /*value*/) {
  if (type != SettingButtonType::SoundFX) return;
  // The volume is read back from the store: the on/off setters pass the volume, not the state.
  if (engine::AudioSource* s = source.Get()) s->SetVolume(SettingsVolume());
}

void PoolableSound::OnTimeScaleChanged() {
  if (engine::AudioSource* s = source.Get()) s->SetEnabled(ShouldBeEnabled());
}
