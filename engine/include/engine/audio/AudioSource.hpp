#pragma once

#include <memory>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AudioClip;

// Plays a clip on a voice of the AudioSystem (one mixer channel per source, claimed when the
// source wakes and given back when it is destroyed).
//
// Volume changes reach the playing voice at once; pitch and loop apply from the next Play.
// Disabling the component pauses its voice, and enabling it again resumes where it was;
// deactivating the object stops it. With `playOnAwake`, every enabling of the object starts the
// clip. Main thread only.
class AudioSource final : public Component {
 public:
  AudioSource() = default;

  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  float Pitch() const { return pitch_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool PlayOnAwake() const { return playOnAwake_; }

  // Starts the clip from its beginning (at the pitch set). A disabled source starts paused.
  void Play();
  void Stop();
  // Started and not yet at its end; a paused (disabled) source is still playing.
  bool IsPlaying() const;
  // Seconds into the clip.
  float PlaybackTime() const;
  // Not playing because the component is disabled.
  bool Paused() const { return IsPlaying() && !Enabled(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem::VoiceId Voice();

  std::shared_ptr<const AudioClip> clip_;
  AudioSystem::VoiceId voice_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;
};

}  // namespace engine
