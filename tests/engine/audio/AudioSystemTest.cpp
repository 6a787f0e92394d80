/*
 * Drives the audio system with no device, either by advancing it a number of sample frames or by
 * stepping the engine's clock with Frames, and checks the voices and the recorded mix. Voice tests
 * claim an id, start a clip on it, advance, and then query that same id. Source tests reach the
 * system through a component on a game object, after Audio() has put the system in the engine. A
 * recording has to be stopped before its file is read back.
 */
#include <cstdint>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/GameObject.hpp"
#include "support/EngineFixture.hpp"

namespace {

constexpr std::size_t kRate = engine::AudioClip::kSampleRate;

// A clip holding one value on both channels for `frames` frames.
std::shared_ptr<const engine::AudioClip> Flat(std::size_t frames, std::int16_t value) {
  return engine::MakeSharedClip("flat", std::vector<std::int16_t>(frames * 2, value));
}

class AudioSystemTest : public testing_support::EngineFixture {
 protected:
  // Muted: the voices and the recording do not depend on a device.
  engine::AudioSystem& Audio() {
    // Created on the first call and reused within the test; the fixture keeps only a pointer to
    // what the engine returns.
    if (audio_ == nullptr)
      audio_ = &Eng().AddSystem<engine::AudioSystem>(engine::AudioSystem::Options{false});
    return *audio_;
  }
  engine::AudioSystem* audio_ = nullptr;
};

TEST_F(AudioSystemTest, AVoicePlaysForItsClipAndLoopsOnlyWhenAsked) {
  struct Case {
    bool loop;
    std::size_t advance;
    bool playing;
  };
  // The clip is 1000 frames: after 999 a voice still has one left, after exactly 1000 it has
  // ended. Looped, 5500 frames leave it at 5500 % 1000 = 500.
  const Case cases[] = {
      {false, 999, true}, {false, 1000, false}, {true, 1000, true}, {true, 5500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " advance " << c.advance);
    engine::AudioSystem& audio = Audio();
    const auto voice = audio.Claim();
    audio.Start(voice, Flat(1000, 100), 1.0f, c.loop);
    audio.Advance(c.advance);
    EXPECT_EQ(audio.IsPlaying(voice), c.playing);
    if (c.loop) {
      EXPECT_NEAR(audio.PlaybackTime(voice), (c.advance % 1000) / float(kRate), 1e-6f);
    }
    audio.Release(voice);
  }
}

TEST_F(AudioSystemTest, APausedVoiceKeepsItsPlace) {
  engine::AudioSystem& audio = Audio();
  const auto voice = audio.Claim();
  audio.Start(voice, Flat(1000, 100), 1.0f, false);
  audio.Advance(300);
  audio.SetPaused(voice, true);
  // Far more than the 700 frames left, so a voice that moved on while paused would have ended
  // here.
  audio.Advance(5000);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.SoundingVoices(), 0u);
  audio.SetPaused(voice, false);
  EXPECT_NEAR(audio.PlaybackTime(voice), 300.0f / kRate, 1e-6f);
  audio.Advance(700);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(AudioSystemTest, ReleasedVoicesAreReusedAndStaleIdsNameNothing) {
  engine::AudioSystem& audio = Audio();
  const auto first = audio.Claim();
  audio.Release(first);
  const auto second = audio.Claim();
  EXPECT_EQ(second.index, first.index);
  // The stale id shares its index with the live voice, so the index alone cannot identify a voice;
  // starting on it must leave the new holder silent.
  audio.Start(first, Flat(10, 1), 1.0f, false);
  EXPECT_FALSE(audio.IsPlaying(second));
  EXPECT_EQ(audio.ClaimedVoices(), 1u);
}

TEST_F(AudioSystemTest, TheRecordingIsTheMixOfTheVoicesAndTheClock) {
  const auto file = DataDir() / "mix.wav";
  engine::AudioSystem& audio = Audio();
  ASSERT_TRUE(audio.StartRecording(file));
  const auto a = audio.Claim();
  const auto b = audio.Claim();
  audio.Start(a, Flat(kRate / 10, 1000), 0.5f, false);
  audio.Start(b, Flat(kRate / 20, 400), 1.0f, false);
  Frames(12);  // 0.2 s of the engine's clock
  ASSERT_TRUE(audio.StopRecording());
  const auto wav = engine::WavFile::Read(file);
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->sampleRate, static_cast<int>(kRate));
  EXPECT_EQ(wav->channels, 2);
  ASSERT_NEAR(static_cast<double>(wav->samples.size()), 0.2 * kRate * 2, 4.0);
  // Truncates to a whole frame before doubling, so the index falls on a left sample.
  const auto at = [&](double seconds) {
    return wav->samples[static_cast<std::size_t>(seconds * kRate) * 2];
  };
  EXPECT_EQ(at(0.01), 500 + 400);  // both voices
  EXPECT_EQ(at(0.07), 500);        // the shorter one has ended
  EXPECT_EQ(at(0.15), 0);          // silence after both
}

TEST_F(AudioSystemTest, ASourceDisabledPausesAndDeactivatedStops) {
  Audio();
  engine::GameObject& object = engine::GameObject::Create("Source");
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetClip(Flat(kRate, 100));
  source.Play();
  Frames(6);
  source.SetEnabled(false);
  const float at = source.PlaybackTime();
  Frames(30);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(source.Paused());
  EXPECT_FLOAT_EQ(source.PlaybackTime(), at);
  source.SetEnabled(true);
  Frames(6);
  EXPECT_GT(source.PlaybackTime(), at);
  // Only about 0.2 s of the one-second clip has played, so the stop comes from the deactivation
  // and not from the clip's end.
  object.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSystemTest, AVolumeChangeReachesThePlayingVoiceAtOnce) {
  const auto file = DataDir() / "volume.wav";
  engine::AudioSystem& audio = Audio();
  ASSERT_TRUE(audio.StartRecording(file));
  engine::GameObject& object = engine::GameObject::Create("Source");
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetClip(Flat(kRate, 1000));
  source.Play();
  Frames(6);
  source.SetVolume(0.25f);
  Frames(6);
  ASSERT_TRUE(audio.StopRecording());
  const auto wav = engine::WavFile::Read(file);
  ASSERT_TRUE(wav.has_value());
  // The volume changes after six of twelve engine frames, so the middle of the recording is the
  // change; an offset of two samples is one stereo frame to either side.
  const std::size_t change = wav->samples.size() / 2;
  EXPECT_EQ(wav->samples[change - 2], 1000);
  EXPECT_EQ(wav->samples[change + 2], 250);
}

}  // namespace
