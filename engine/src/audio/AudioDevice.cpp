/*
 * Wraps SDL_mixer's channels and its single music stream behind calls that do nothing while no
 * device is open, so callers can run muted. Play grows the channel pool, finds or builds the chunk
 * for a clip and starts it on the channel the caller chose. Chunks stay in a map until Close,
 * which must stop playback before it frees what the mixer reads.
 */
#include "engine/audio/AudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Console.hpp"

namespace engine {
namespace {

// Maps 0..1 to SDL's integer scale, so 0.5 becomes 64 of 128.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioDevice::~AudioDevice() {
  Close();
}

bool AudioDevice::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Console::Warning(std::string("Audio: no audio device (") + SDL_GetError() +
                     "); playing on muted");
    return false;
  }
  audioInit_ = true;
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr,
                          0) != 0) {
    Console::Warning(std::string("Audio: no audio device (") + Mix_GetError() +
                     "); playing on muted");
    // Undoes the subsystem start at once, so a failed Open leaves nothing for Close and can be
    // tried again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
    return false;
  }
  open_ = true;
  // Asking for zero channels frees SDL's default ones; the pool then grows from nothing in
  // EnsureChannels.
  channels_ = Mix_AllocateChannels(0);
  return true;
}

void AudioDevice::Close() {
  if (open_) {
    // Channels and music stop first because the mixer may still be reading the chunks freed below.
    // The entries, and with them the clips' samples, are let go last.
    Mix_HaltChannel(-1);
    HaltMusic();
    for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    open_ = false;
  }
  chunks_.clear();
  channels_ = 0;
  if (audioInit_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
  }
}

void AudioDevice::EnsureChannels(int count) {
  if (!open_ || count <= channels_) return;
  // Doubling keeps re-allocations rare while a pool warms up.
  channels_ = Mix_AllocateChannels(std::max(count, channels_ * 2));
}

Mix_Chunk* AudioDevice::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
  // The raw address is a sound key because the entry holds the clip, so no other clip can take
  // that address meanwhile.
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  const auto& samples = clip->Samples();
  // The chunk points into the clip's samples, which the entry keeps alive; the mixer only reads.
  Mix_Chunk* chunk =
      Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())),
                        static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  chunks_.emplace(clip.get(), Chunk{clip, chunk});
  return chunk;
}

void AudioDevice::Play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop,
                       float volume) {
  if (!open_ || clip == nullptr || clip->Frames() == 0) return;
  // Channels count from zero, so channel 4 needs a pool of 5.
  EnsureChannels(channel + 1);
  Mix_Chunk* chunk = ChunkOf(clip);
  if (chunk == nullptr) return;
  // Set before playback starts, so the first samples are not heard at the channel's previous
  // volume.
  Mix_Volume(channel, MixerVolume(volume));
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void AudioDevice::SetVolume(int channel, float volume) {
  if (open_ && channel < channels_) Mix_Volume(channel, MixerVolume(volume));
}

void AudioDevice::Pause(int channel) {
  if (open_ && channel < channels_) Mix_Pause(channel);
}

void AudioDevice::Resume(int channel) {
  if (open_ && channel < channels_) Mix_Resume(channel);
}

void AudioDevice::Halt(int channel) {
  if (open_ && channel < channels_) Mix_HaltChannel(channel);
}

bool AudioDevice::PlayMusic(const std::string& file) {
  if (!open_) return false;
  // The old music goes first, so a file that fails to load leaves silence.
  HaltMusic();
  music_ = Mix_LoadMUS(file.c_str());
  if (music_ == nullptr) {
    Console::Error("Audio: cannot open the music \"" + file + "\": " + Mix_GetError());
    return false;
  }
  return Mix_PlayMusic(music_, -1) == 0;
}

void AudioDevice::SetMusicVolume(float volume) {
  if (open_) Mix_VolumeMusic(MixerVolume(volume));
}

void AudioDevice::PauseMusic() {
  if (open_) Mix_PauseMusic();
}

void AudioDevice::ResumeMusic() {
  if (open_) Mix_ResumeMusic();
}

void AudioDevice::HaltMusic() {
  if (music_ == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

}  // namespace engine
