/*
 * Turns sound files into shared 16-bit samples in the mixer's format and resamples them for other
 * pitches. Load checks a cache keyed by asset path, tries SDL's WAV reader and then the mixer, and
 * wraps the result with MakeSharedClip. AtPitch rounds a pitch to a step and keeps the copy for
 * that step inside the clip, so PreparePitches can do the work ahead of playback. Neither cache
 * takes a lock, so calls must not overlap between threads.
 */
#include "engine/audio/AudioClip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/core/Console.hpp"
#include "engine/platform/Assets.hpp"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache;
  return cache;
}

// Rounding down drops a trailing odd byte: 5 bytes give 2 samples. The bytes must already be in
// the machine's own byte order, since memcpy does not swap them.
std::vector<std::int16_t> FromBytes(const Uint8* bytes, std::size_t length) {
  std::vector<std::int16_t> samples(length / sizeof(std::int16_t));
  std::memcpy(samples.data(), bytes, samples.size() * sizeof(std::int16_t));
  return samples;
}

// A WAV file converted to the mixer's format by SDL itself; nullopt when SDL cannot read it.
std::optional<std::vector<std::int16_t>> DecodeWav(const std::string& file, std::string& error) {
  SDL_AudioSpec source;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(file.c_str(), &source, &buffer, &length) == nullptr) {
    error = SDL_GetError();
    return std::nullopt;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_S16SYS,
                        AudioClip::kChannels, AudioClip::kSampleRate) < 0) {
    error = SDL_GetError();
    SDL_FreeWAV(buffer);
    return std::nullopt;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input, and not just for the bytes loaded.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // len_cvt is only meaningful after a conversion; when none was needed the loaded length still
  // holds.
  const int converted = cvt.needed != 0 ? cvt.len_cvt : static_cast<int>(length);
  return FromBytes(work.data(), static_cast<std::size_t>(converted));
}

// Any format the mixer reads (OGG among them), decoded by the open mixer in its own format.
std::optional<std::vector<std::int16_t>> DecodeWithMixer(const std::string& file,
                                                         std::string& error) {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // The mixer decodes into whatever format it was opened with. Samples in another rate or layout
  // would play wrongly as a clip, so a closed or differing mixer is refused and the error from the
  // WAV attempt is left in place.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate != AudioClip::kSampleRate ||
      format != AUDIO_S16SYS || channels != AudioClip::kChannels) {
    return std::nullopt;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (chunk == nullptr) {
    error = Mix_GetError();
    return std::nullopt;
  }
  auto samples = FromBytes(chunk->abuf, chunk->alen);
  Mix_FreeChunk(chunk);
  return samples;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
  // Frames are read as whole groups of kChannels samples, so an incomplete last one is filled with
  // silence. With two channels, 5 samples become 6.
  if (samples_.size() % kChannels != 0) samples_.push_back(0);
}

std::shared_ptr<const AudioClip> MakeSharedClip(std::string name,
                                                std::vector<std::int16_t> samples) {
  auto clip = std::make_shared<const AudioClip>(std::move(name), std::move(samples));
  // The clip can later hand itself out from AtPitch through this reference. It is weak because an
  // owning one would keep the clip alive forever.
  clip->self_ = clip;
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view assetPath) {
  const std::string key(assetPath);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const auto file = Assets::PathOf(assetPath);
  if (!file) {
    Console::Error("Audio: no clip at \"" + key + "\"");
    // Failures are cached as null too, so a bad path is reported once and not tried again until
    // UnloadAll.
    cache.emplace(key, nullptr);
    return nullptr;
  }
  std::string error;
  auto samples = DecodeWav(file->string(), error);
  if (!samples) samples = DecodeWithMixer(file->string(), error);
  if (!samples) {
    Console::Error("Audio: cannot decode \"" + key + "\": " +
                   (error.empty() ? std::string("not a WAV file and no mixer open") : error));
    cache.emplace(key, nullptr);
    return nullptr;
  }
  std::string name = file->stem().string();
  auto clip = MakeSharedClip(std::move(name), std::move(*samples));
  cache.emplace(key, clip);
  return clip;
}

void AudioClip::UnloadAll() {
  // Only the cache's references go; a clip still held elsewhere stays valid, and the next Load of
  // its path decodes a new one.
  Cache().clear();
}

float AudioClip::QuantisePitch(float pitch) {
  // Written as a negation so that NaN falls back to normal pitch along with zero and negative
  // values.
  if (!(pitch > 0.0f)) return 1.0f;
  const float steps = std::round(std::clamp(pitch, 0.1f, 4.0f) / kPitchStep);
  return steps * kPitchStep;
}

void AudioClip::PreparePitches(float lowest, float highest) const {
  const float lo = QuantisePitch(std::min(lowest, highest));
  const float hi = QuantisePitch(std::max(lowest, highest));
  // The half step of slack keeps rounding drift in the repeated addition from skipping the highest
  // pitch. Drift in the other values is harmless because AtPitch rounds to a step again.
  for (float pitch = lo; pitch <= hi + kPitchStep * 0.5f; pitch += kPitchStep) AtPitch(pitch);
}

std::shared_ptr<const AudioClip> AudioClip::AtPitch(float pitch) const {
  const int step = static_cast<int>(std::lround(QuantisePitch(pitch) / kPitchStep));
  const int unity = static_cast<int>(std::lround(1.0f / kPitchStep));
  if (step == unity) {
    // A clip not made by MakeSharedClip has no self reference and goes on to get a copy at ratio
    // 1.
    if (auto self = self_.lock()) return self;
  }
  if (auto it = pitched_.find(step); it != pitched_.end()) return it->second;
  const double ratio = static_cast<double>(step) / unity;
  const std::size_t frames = Frames();
  // Counts the positions that fall on or before the last source frame. Five frames at ratio 2 give
  // floor(4 / 2) + 1 = 3, read at 0, 2 and 4; at ratio 0.5 they give 9.
  const std::size_t outFrames =
      frames == 0 ? 0 : static_cast<std::size_t>(std::floor((frames - 1) / ratio)) + 1;
  std::vector<std::int16_t> out(outFrames * kChannels);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * ratio;
    const auto a = static_cast<std::size_t>(at);
    // On the last source frame there is no next one to blend with, so it is blended with itself.
    const std::size_t b = std::min(a + 1, frames - 1);
    const double t = at - static_cast<double>(a);
    for (int c = 0; c < kChannels; ++c) {
      const double v = samples_[a * kChannels + c] * (1.0 - t) + samples_[b * kChannels + c] * t;
      out[i * kChannels + c] = static_cast<std::int16_t>(std::lround(v));
    }
  }
  auto made = MakeSharedClip(name_, std::move(out));
  pitched_.emplace(step, made);
  return made;
}

}  // namespace engine
