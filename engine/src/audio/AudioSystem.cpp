/*
 * Tracks playing voices and music by a frame clock of its own, mirrors them to the device and can
 * record the mix to a WAV file. Each voice index is also the device channel number. EndFrame turns
 * elapsed real time into frames, and Advance mixes them for the recorder before moving the
 * positions on. Since the clock does not depend on the device, sounds run out and recordings fill
 * even when muted.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Assets.hpp"

namespace engine {
namespace {
AudioSystem* gCurrent = nullptr;
}  // namespace

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options) {
  assert(gCurrent == nullptr && "one AudioSystem at a time");
  gCurrent = this;
  if (options.openDevice) device_.Open();
  // The clock counts from the engine's start, so a system added later joins it where it is.
  clockFrames_ =
      static_cast<std::uint64_t>(std::llround(Time::RealTime() * AudioClip::kSampleRate));
}

AudioSystem::~AudioSystem() {
  // Finishes a running recording, so its file is completed even if nobody stopped it.
  StopRecording();
  device_.Close();
  if (gCurrent == this) gCurrent = nullptr;
}

AudioSystem& AudioSystem::Instance() {
  if (gCurrent != nullptr) return *gCurrent;
  assert(Engine::HasInstance() && "sound needs a running Engine");
  return Engine::Instance().AddSystem<AudioSystem>(Options{false});
}

AudioSystem* AudioSystem::Current() {
  return gCurrent;
}

// Resolves an id only while its slot is claimed under the same generation, so an id kept after
// Release finds nothing, even once the slot is reused. Do not keep the pointer across Claim, which
// may reset or add slots.
AudioSystem::Voice* AudioSystem::Find(VoiceId voice) {
  if (!voice.Valid() || voice.index >= voices_.size()) return nullptr;
  Voice& v = voices_[voice.index];
  return v.claimed && v.generation == voice.generation ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId voice) const {
  // The cast is harmless because the other overload changes nothing.
  return const_cast<AudioSystem*>(this)->Find(voice);
}

AudioSystem::VoiceId AudioSystem::Claim() {
  std::uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(voices_.size());
    voices_.emplace_back();
    device_.EnsureChannels(static_cast<int>(voices_.size()));
  }
  Voice& v = voices_[index];
  // Each claim gets a new generation, and wrapping around skips 0 and continues at 1.
  const std::uint32_t generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
  // Resets volume, pause and position left by the previous owner; the generation has to be put
  // back afterwards.
  v = Voice{};
  v.generation = generation;
  v.claimed = true;
  ++claimed_;
  return {index, generation};
}

void AudioSystem::Release(VoiceId voice) {
  Voice* v = Find(voice);
  if (v == nullptr) return;
  device_.Halt(static_cast<int>(voice.index));
  v->claimed = false;
  v->playing = false;
  v->clip.reset();
  free_.push_back(voice.index);
  --claimed_;
}

void AudioSystem::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume,
                        bool loop) {
  Voice* v = Find(voice);
  if (v == nullptr) return;
  if (clip == nullptr || clip->Frames() == 0) {
    // An empty clip still replaces the old sound, so the voice falls silent.
    Stop(voice);
    return;
  }
  v->volume = std::clamp(volume, 0.0f, 1.0f);
  v->loop = loop;
  v->frame = 0;
  v->playing = true;
  device_.Play(static_cast<int>(voice.index), clip, loop, v->volume);
  // Playing a channel starts it unpaused, so a pause set earlier must be applied again after Play.
  if (v->paused) device_.Pause(static_cast<int>(voice.index));
  v->clip = std::move(clip);
}

void AudioSystem::Stop(VoiceId voice) {
  Voice* v = Find(voice);
  if (v == nullptr || !v->playing) return;
  v->playing = false;
  device_.Halt(static_cast<int>(voice.index));
}

void AudioSystem::SetPaused(VoiceId voice, bool paused) {
  Voice* v = Find(voice);
  if (v == nullptr || v->paused == paused) return;
  v->paused = paused;
  // An idle voice only remembers the flag; Start applies it to the next sound.
  if (!v->playing) return;
  if (paused) {
    device_.Pause(static_cast<int>(voice.index));
  } else {
    device_.Resume(static_cast<int>(voice.index));
  }
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
  Voice* v = Find(voice);
  if (v == nullptr) return;
  const float clamped = std::clamp(volume, 0.0f, 1.0f);
  if (clamped == v->volume) return;
  v->volume = clamped;
  if (v->playing) device_.SetVolume(static_cast<int>(voice.index), v->volume);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v != nullptr && v->playing;
}

float AudioSystem::PlaybackTime(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (v == nullptr || !v->playing) return 0.0f;
  return static_cast<float>(v->frame) / AudioClip::kSampleRate;
}

std::size_t AudioSystem::SoundingVoices() const {
  return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
    return v.claimed && v.playing && !v.paused;
  }));
}

bool AudioSystem::PlayMusic(std::string_view assetPath) {
  const auto file = Assets::PathOf(assetPath);
  if (!file) {
    Console::Error("Audio: no music at \"" + std::string(assetPath) + "\"");
    return false;
  }
  // Runs only once the file is found, so a wrong path leaves the current music playing.
  StopMusic();
  musicPath_ = std::string(assetPath);
  musicFrame_ = 0;
  device_.PlayMusic(file->string());
  device_.SetMusicVolume(musicVolume_);
  // New music starts running, so the standing pause is repeated for it.
  if (musicPaused_) device_.PauseMusic();
  if (Recording()) LoadMusicForRecording();
  return true;
}

void AudioSystem::StopMusic() {
  device_.HaltMusic();
  musicPath_.clear();
  musicClip_.reset();
  musicFrame_ = 0;
}

void AudioSystem::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  device_.SetMusicVolume(musicVolume_);
}

void AudioSystem::SetMusicPaused(bool paused) {
  if (musicPaused_ == paused) return;
  musicPaused_ = paused;
  if (paused) {
    device_.PauseMusic();
  } else {
    device_.ResumeMusic();
  }
}

void AudioSystem::LoadMusicForRecording() {
  // The device opens music files by itself; decoded samples are needed only for the recorder's
  // mix, so they are loaded once per piece and only then.
  if (musicPath_.empty() || musicClip_ != nullptr) return;
  musicClip_ = AudioClip::Load(musicPath_);
  if (musicClip_ == nullptr) Console::Warning("Audio: the recording goes on without the music");
}

bool AudioSystem::StartRecording(const std::filesystem::path& file) {
  // Any earlier recording is finished first, even if the new file then cannot be opened.
  StopRecording();
  auto recorder = std::make_unique<WavFile>(file, AudioClip::kSampleRate, AudioClip::kChannels);
  if (!recorder->Ok()) {
    Console::Error("Audio: cannot record to " + file.string());
    return false;
  }
  recorder_ = std::move(recorder);
  LoadMusicForRecording();
  return true;
}

bool AudioSystem::StopRecording() {
  if (recorder_ == nullptr) return true;
  const bool ok = recorder_->Finish();
  if (!ok) Console::Error("Audio: the recording could not be written");
  // If Finish failed, destroying the recorder removes its temporary file.
  recorder_.reset();
  return ok;
}

// Renders the next frames from the current positions without changing them; Advance moves them
// afterwards. Needs an open recorder.
void AudioSystem::MixInto(std::size_t frames) {
  constexpr int kC = AudioClip::kChannels;
  // Sums are kept in float and limited once at the end, so loud voices can cancel out: 30000 +
  // 10000 - 20000 stays 20000, while 30000 + 10000 alone is cut to 32767.
  mix_.assign(frames * kC, 0.0f);
  for (Voice& v : voices_) {
    if (!v.claimed || !v.playing || v.paused || v.clip == nullptr) continue;
    const auto& samples = v.clip->Samples();
    const std::size_t length = v.clip->Frames();
    std::size_t at = v.frame;
    for (std::size_t i = 0; i < frames; ++i) {
      if (at >= length) {
        // A finished one-shot leaves the rest of the block silent.
        if (!v.loop) break;
        at = 0;
      }
      mix_[i * kC] += samples[at * kC] * v.volume;
      mix_[i * kC + 1] += samples[at * kC + 1] * v.volume;
      ++at;
    }
  }
  if (musicClip_ != nullptr && !musicPaused_ && musicClip_->Frames() > 0) {
    const auto& samples = musicClip_->Samples();
    const std::size_t length = musicClip_->Frames();
    // musicFrame_ keeps growing past the end, as the length is known only once the clip is loaded.
    // Frame 250 of a 100-frame piece reads from 50.
    std::size_t at = musicFrame_ % length;
    for (std::size_t i = 0; i < frames; ++i, ++at) {
      if (at >= length) at = 0;
      mix_[i * kC] += samples[at * kC] * musicVolume_;
      mix_[i * kC + 1] += samples[at * kC + 1] * musicVolume_;
    }
  }
  out_.resize(mix_.size());
  for (std::size_t i = 0; i < mix_.size(); ++i) {
    out_[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix_[i], -32768.0f, 32767.0f)));
  }
  recorder_->Append(out_.data(), out_.size());
}

void AudioSystem::Advance(std::size_t frames) {
  if (frames == 0) return;
  // Must come before the positions move, or the recording would miss the start of each sound.
  if (recorder_ != nullptr) MixInto(frames);
  for (Voice& v : voices_) {
    if (!v.claimed || !v.playing || v.paused || v.clip == nullptr) continue;
    const std::size_t length = v.clip->Frames();
    v.frame += frames;
    if (v.frame < length) continue;
    if (v.loop) {
      // Matches the wrap in MixInto: 250 frames from position 90 of a 100-frame loop end at 40.
      v.frame %= length;
    } else {
      v.playing = false;
    }
  }
  if (!musicPath_.empty() && !musicPaused_) musicFrame_ += frames;
}

void AudioSystem::EndFrame() {
  const auto now =
      static_cast<std::uint64_t>(std::llround(Time::RealTime() * AudioClip::kSampleRate));
  if (now <= clockFrames_) return;
  // Measuring against the absolute clock keeps rounding errors from adding up over many updates.
  const std::uint64_t due = now - clockFrames_;
  clockFrames_ = now;
  Advance(static_cast<std::size_t>(due));
}

}  // namespace engine
