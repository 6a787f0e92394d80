#pragma once

#include "core/types/SettingButtonType.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "presentation/audio/AudioContainer.hpp"

// The component on every pooled audio source: it keeps the source in step with the player's
// sound-effects settings and with the game clock.
//
// Init subscribes to ActionManager::OnAudioSliderChanged and ActionManager::OnTimeScaleChanged
// (removed again when the object is destroyed; Subscribe again after the hub is emptied). A
// sound-effects change sets the source's volume to clipVolume x the stored volume at once (0 while
// sound effects are off); a time-scale change disables the source at time scale 0, which pauses it,
// and enables it otherwise. Entries marked ignoreTimeScale stay enabled. Main thread only.
class PoolableSound final : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> source;
  AudioContainer currentSoundContainer;

  void Init(engine::AudioSource& audioSource, const AudioContainer& container);
  // Adds the two hub handlers again after the hub was emptied (a scene load); never twice.
  void Subscribe();

  // The volume the stored settings give this entry's clip.
  float SettingsVolume() const;
  // Whether the source should be enabled at the current time scale.
  bool ShouldBeEnabled() const;

  void OnSettingsChanged(SettingButtonType type, float value);
  void OnTimeScaleChanged();

 protected:
  void OnDestroy() override;
};
