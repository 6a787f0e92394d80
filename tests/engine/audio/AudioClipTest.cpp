#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"

namespace {

// A stereo ramp of `frames` frames: left = i, right = -i.
std::shared_ptr<const engine::AudioClip> Ramp(std::size_t frames) {
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < frames; ++i) {
    samples.push_back(static_cast<std::int16_t>(i));
    samples.push_back(static_cast<std::int16_t>(-static_cast<int>(i)));
  }
  return engine::MakeSharedClip("ramp", std::move(samples));
}

TEST(AudioClipTest, LengthCountsStereoFrames) {
  const auto clip = Ramp(engine::AudioClip::kSampleRate / 4);
  EXPECT_EQ(clip->Frames(), static_cast<std::size_t>(engine::AudioClip::kSampleRate / 4));
  EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
}

TEST(AudioClipTest, PitchedCopiesPlayFasterOrSlower) {
  const auto clip = Ramp(1001);
  struct Case {
    float pitch;
    float usedPitch;
  };
  // A pitch of p takes 1/p of the time; pitches round to the 0.02 step.
  const Case cases[] = {{2.0f, 2.0f}, {0.5f, 0.5f}, {1.231f, 1.24f}, {1.009f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    const auto pitched = clip->AtPitch(c.pitch);
    EXPECT_NEAR(engine::AudioClip::QuantisePitch(c.pitch), c.usedPitch, 1e-5f);
    EXPECT_NEAR(static_cast<double>(pitched->Frames()),
                std::floor(1000.0 / engine::AudioClip::QuantisePitch(c.pitch)) + 1.0, 1.0);
    // The copy runs through the same ramp: its last frame is near the original's end.
    EXPECT_NEAR(pitched->Samples()[(pitched->Frames() - 1) * 2], 1000, 3);
    EXPECT_EQ(pitched->Samples()[1], 0);
  }
}

TEST(AudioClipTest, PitchOneIsTheClipItselfAndStepsAreReused) {
  const auto clip = Ramp(100);
  EXPECT_EQ(clip->AtPitch(1.0f).get(), clip.get());
  EXPECT_EQ(clip->AtPitch(1.101f).get(), clip->AtPitch(1.099f).get());
  EXPECT_NE(clip->AtPitch(1.1f).get(), clip->AtPitch(1.2f).get());
}

}  // namespace
