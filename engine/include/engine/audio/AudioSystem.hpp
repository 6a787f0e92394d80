#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/EngineSystem.hpp"

namespace engine {

class AudioClip;
class WavFile;

// The engine's sound: voices that AudioSource components play their clips on, one music stream,
// the device they reach, and an optional recording of the mix.
//
// Voice n is mixer channel n of the device; the channels grow with the voices claimed. What a
// voice is doing (playing, paused, where in its clip) is kept here and advanced at the end of
// every frame by the frame's real (unscaled) time, so it follows the engine's clock, virtual in
// headless runs, and does not depend on the card or its thread: a run behaves the same with a
// device, with the dummy driver or with none at all (muted).
//
// Recording mixes the same voices and the music in software, frame by frame from that clock,
// into a 16-bit stereo WAV file; two headless runs of the same game record the same file.
//
// The running engine has at most one; Instance() adds a muted one (no device) to an engine that
// has none. Main thread only.
class AudioSystem final : public EngineSystem {
 public:
  struct Options {
    bool openDevice = true;
  };

  struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no voice
    bool Valid() const { return generation != 0; }
  };

  AudioSystem();
  explicit AudioSystem(Options options);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The running engine's system, added (muted) when it has none.
  static AudioSystem& Instance();
  // The system in use, or nullptr.
  static AudioSystem* Current();

  // A voice for one source, kept until Release; growing past the device's channels adds more.
  VoiceId Claim();
  void Release(VoiceId voice);
  // Starts `clip` from its beginning on the voice (whatever it played before ends).
  void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void Stop(VoiceId voice);
  // A paused voice keeps its place and sounds again when un-paused.
  void SetPaused(VoiceId voice, bool paused);
  void SetVolume(VoiceId voice, float volume);
  // Started and not yet at the end of its clip (a paused voice is still playing).
  bool IsPlaying(VoiceId voice) const;
  // Seconds into the clip.
  float PlaybackTime(VoiceId voice) const;

  std::size_t ClaimedVoices() const { return claimed_; }
  // Voices playing and not paused: the ones the mix adds up.
  std::size_t SoundingVoices() const;
  bool DeviceOpen() const { return device_.IsOpen(); }
  int DeviceChannels() const { return device_.Channels(); }

  // The music stream: the clip at the asset path, looped until stopped. False when the file is
  // missing.
  bool PlayMusic(std::string_view assetPath);
  void StopMusic();
  void SetMusicVolume(float volume);
  void SetMusicPaused(bool paused);
  bool MusicPlaying() const { return !musicPath_.empty(); }
  bool MusicPaused() const { return musicPaused_; }
  float MusicVolume() const { return musicVolume_; }
  const std::string& MusicPath() const { return musicPath_; }

  // Starts writing the mix to `file` (replacing an earlier recording); false when it cannot be
  // created. StopRecording (or the end of the system) completes the file.
  bool StartRecording(const std::filesystem::path& file);
  bool StopRecording();
  bool Recording() const { return recorder_ != nullptr; }

  // Moves every voice and the music on by `frames` sample frames, mixing them into the
  // recording when there is one. EndFrame calls it with the frame's share of the clock.
  void Advance(std::size_t frames);

  void EndFrame() override;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::size_t frame = 0;
    float volume = 1.0f;
    std::uint32_t generation = 0;
    bool claimed = false;
    bool playing = false;
    bool paused = false;
    bool loop = false;
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  void LoadMusicForRecording();
  void MixInto(std::size_t frames);

  AudioDevice device_;
  std::vector<Voice> voices_;
  std::vector<std::uint32_t> free_;
  std::size_t claimed_ = 0;
  std::uint64_t clockFrames_ = 0;  // sample frames the clock has run, at the last frame's end

  std::string musicPath_;
  std::shared_ptr<const AudioClip> musicClip_;  // decoded only while recording
  std::size_t musicFrame_ = 0;
  float musicVolume_ = 1.0f;
  bool musicPaused_ = false;

  std::unique_ptr<WavFile> recorder_;
  std::vector<float> mix_;
  std::vector<std::int16_t> out_;
};

}  // namespace engine
