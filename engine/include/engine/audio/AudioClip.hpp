#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound held in memory, in the one format the mixer works in: interleaved 16-bit stereo at
// kSampleRate. Loaded clips are shared and immutable; the pitched copies a play asks for are made
// once per pitch step and kept with the clip.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  // Pitches are rounded to this step, so a random pitch per play reuses a handful of copies.
  static constexpr float kPitchStep = 0.02f;

  AudioClip(std::string name, std::vector<std::int16_t> samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The clip at the asset path ("audio/cannon_shot.wav"), decoded and converted on first use
  // and shared afterwards; nullptr, with one log line, when it is missing or cannot be decoded.
  // WAV is always read; other formats (OGG) need the mixer device to be open.
  static std::shared_ptr<const AudioClip> Load(std::string_view assetPath);
  // Forgets the loaded clips (held copies stay valid). Tests.
  static void UnloadAll();

  const std::string& Name() const { return name_; }
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  // Sample frames (one left and one right sample each).
  std::size_t Frames() const { return samples_.size() / kChannels; }
  float Length() const { return static_cast<float>(Frames()) / kSampleRate; }

  // This clip played `pitch` times faster (and higher), rounded to kPitchStep; itself at 1.
  // Resampled linearly the first time a step is asked for. Main thread only.
  std::shared_ptr<const AudioClip> AtPitch(float pitch) const;
  // Makes the pitched copies of every step from `lowest` to `highest` now, so that plays within
  // that range never resample (done when a catalogue is read, not during play).
  void PreparePitches(float lowest, float highest) const;
  // The pitch AtPitch actually uses for `pitch`.
  static float QuantisePitch(float pitch);

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  mutable std::map<int, std::shared_ptr<const AudioClip>> pitched_;
  mutable std::weak_ptr<const AudioClip> self_;
  friend std::shared_ptr<const AudioClip> MakeSharedClip(std::string, std::vector<std::int16_t>);
};

// A clip owned by a shared pointer that AtPitch can hand out for pitch 1.
std::shared_ptr<const AudioClip> MakeSharedClip(std::string name,
                                                std::vector<std::int16_t> samples);

}  // namespace engine
