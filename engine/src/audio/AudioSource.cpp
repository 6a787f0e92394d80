/*
 * Connects a component's life cycle to one AudioSystem voice, claimed on first need and released
 * on destruction. Play hands the voice a copy of the clip at the chosen pitch; the other calls go
 * through Current, so they never create an audio system just to stop or query a sound.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

AudioSystem::VoiceId AudioSource::Voice() {
  if (!voice_.Valid() && Engine::HasInstance()) voice_ = AudioSystem::Instance().Claim();
  return voice_;
}

void AudioSource::Awake() {
  Voice();
}

void AudioSource::OnEnable() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetPaused(voice_, false);
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
  AudioSystem* audio = AudioSystem::Current();
  if (audio == nullptr) return;
  // The object going inactive ends the sound; only the component being switched off pauses it.
  if (gameObject().ActiveInHierarchy()) {
    audio->SetPaused(voice_, true);
  } else {
    audio->Stop(voice_);
    // Clears a pause left by an earlier switch-off, so it does not carry over to the next sound on
    // this voice.
    audio->SetPaused(voice_, false);
  }
}

void AudioSource::OnDestroy() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->Release(voice_);
  voice_ = {};
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  if (clip_ == nullptr) return;
  const AudioSystem::VoiceId voice = Voice();
  if (!voice.Valid()) return;
  AudioSystem& audio = AudioSystem::Instance();
  // The pause flag is set before Start, which then holds the new sound paused if the component is
  // disabled.
  audio.SetPaused(voice, !IsActiveAndEnabled());
  audio.Start(voice, clip_->AtPitch(pitch_), volume_, loop_);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->Stop(voice_);
}

bool AudioSource::IsPlaying() const {
  const AudioSystem* audio = AudioSystem::Current();
  return audio != nullptr && audio->IsPlaying(voice_);
}

float AudioSource::PlaybackTime() const {
  const AudioSystem* audio = AudioSystem::Current();
  // The voice counts time in the resampled clip. At a quantised pitch of 2, one second played is
  // two seconds of the original.
  return audio != nullptr ? audio->PlaybackTime(voice_) * AudioClip::QuantisePitch(pitch_) : 0.0f;
}

}  // namespace engine
