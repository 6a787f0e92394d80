#pragma once

#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioClip;

// The sound card, through SDL_mixer: numbered mixer channels that play clips, and one music
// stream. Owned by the AudioSystem, which decides what plays; this class only passes it on.
//
// Open() asks for the mixer's format (AudioClip: 16-bit stereo at 44.1 kHz, with no change
// allowed, so SDL converts for the card). When no device can be opened every call does nothing:
// the game plays on, muted. Headless runs use SDL's dummy driver, which takes the sound and
// discards it. Main thread only; one device at a time.
class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the device; false (and one log line) when there is none.
  bool Open();
  void Close();
  bool IsOpen() const { return open_; }

  // Makes sure channels 0 .. count-1 exist (more are added as the sources grow, never fewer).
  void EnsureChannels(int count);
  int Channels() const { return channels_; }

  // Starts `clip` on `channel` from its beginning, replacing what it played.
  void Play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
  void SetVolume(int channel, float volume);
  void Pause(int channel);
  void Resume(int channel);
  void Halt(int channel);

  // The music stream: the file at `file` (any format the mixer reads) looped until stopped.
  bool PlayMusic(const std::string& file);
  void SetMusicVolume(float volume);
  void PauseMusic();
  void ResumeMusic();
  void HaltMusic();

 private:
  Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);

  struct Chunk {
    std::shared_ptr<const AudioClip> clip;  // keeps the samples the chunk points into
    Mix_Chunk* chunk = nullptr;
  };
  std::unordered_map<const AudioClip*, Chunk> chunks_;
  Mix_Music* music_ = nullptr;
  bool open_ = false;
  bool audioInit_ = false;
  int channels_ = 0;
};

}  // namespace engine
