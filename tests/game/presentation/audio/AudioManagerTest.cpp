/*
 * Drives the sound-effect manager through the hub's requests and checks its pooling, volume,
 * pitch, voice caps, pausing and reloading. A test hands Load a JSON catalogue, which also
 * initializes the manager, then asks for sounds with Play and moves the clock with Seconds or
 * Frames. SetUp writes a real clip of known length, so the ends of sounds and their return to the
 * pool fall at times the tests can work out. IdleCount looks only at the idle entries in the pool,
 * whereas EntryCount also covers those still playing.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Assets.hpp"
#include "game/GameTestFixture.hpp"
#include "presentation/audio/AudioManager.hpp"
#include "scenes/GameScenes.hpp"

namespace {

constexpr float kClipSeconds = 0.25f;

// The catalogue of a test: one 0.25 s clip behind every entry.
class AudioManagerTest : public game_testing::GameTest {
 protected:
  // The clip must exist in this test's own assets folder before a catalogue names it. A failed
  // assertion here also keeps the test body from running.
  void SetUp() override {
    GameTest::SetUp();
    engine::Assets::SetRoot(AssetsDir());
    std::filesystem::create_directories(AssetsDir() / "audio");
    engine::WavFile wav(AssetsDir() / "audio" / "beep.wav", engine::AudioClip::kSampleRate, 2);
    // Two values per stereo frame. The cast to a whole number of frames comes before the doubling,
    // so the sample count is always even and no half frame is written.
    const std::vector<std::int16_t> samples(
        static_cast<std::size_t>(kClipSeconds * engine::AudioClip::kSampleRate) * 2, 1000);
    wav.Append(samples.data(), samples.size());
    ASSERT_TRUE(wav.Finish());
    // Clips loaded earlier in the process are dropped, so that the path leads to the file just
    // written.
    engine::AudioClip::UnloadAll();
    GameScenes::RegisterAssetTypes();
  }

  // `sounds` is the inside of the JSON array: one or more objects separated by commas, without the
  // brackets.
  AudioManager& Load(const std::string& sounds) {
    WriteAsset("ScriptableManagers/AudioManager",
               R"({"type": "AudioManager", "sounds": [)" + sounds + "]}");
    manager_ = ScriptableAssets::Load<AudioManager>("ScriptableManagers/AudioManager");
    EXPECT_NE(manager_, nullptr);
    manager_->Initialize();
    return *manager_;
  }

  // Asks through the hub, as the game does, so the manager must have subscribed in Initialize. The
  // result is null when no sound was started.
  static engine::AudioSource* Play(AudioType type) {
    return ActionManager::PlayAudio.Invoke(type, true, nullptr);
  }

  // Counts matches instead of stopping at the first, so an entry returned twice would show as 2.
  static std::size_t IdleCount(const AudioManager& manager, const engine::AudioSource* source) {
    std::size_t n = 0;
    for (const AudioPool& entry : manager.audioPool) n += entry.sound.Get() == source ? 1 : 0;
    return n;
  }

  // Holds the asset for the whole test, since Load hands out only a reference.
  std::shared_ptr<AudioManager> manager_;
};

// The clip volume of 0.5 is the factor behind the expected volumes in the settings test.
constexpr const char* kShot =
    R"({"type": "CannonShot", "clip": "audio/beep.wav", "clipVolume": 0.5})";

TEST_F(AudioManagerTest, TwoPlaysMakeTwoEntriesThatGoIdleHalfASecondAfterTheirEnds) {
  AudioManager& manager = Load(kShot);
  engine::AudioSource* first = Play(AudioType::CannonShot);
  // The gap sets the two due times apart: 0.25 + 0.5 = 0.75 s for the first play and 0.85 s for
  // the second.
  Seconds(0.1);
  engine::AudioSource* second = Play(AudioType::CannonShot);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(manager.EntryCount(AudioType::CannonShot), 2u);
  EXPECT_TRUE(first->IsPlaying());

  // The first ends at 0.25 s and is due back at 0.75 s; the second 0.1 s later.
  Seconds(0.55);  // 0.65 s after the first play
  EXPECT_FALSE(first->IsPlaying());
  // Silent since 0.25 s but not idle yet, because its half second runs until 0.75 s.
  EXPECT_EQ(IdleCount(manager, first), 0u);
  Seconds(0.15);  // 0.8 s
  EXPECT_EQ(IdleCount(manager, first), 1u);
  // At 0.8 s the second is still 0.05 s short of its return.
  EXPECT_EQ(IdleCount(manager, second), 0u);
  Seconds(0.1);  // 0.9 s
  EXPECT_EQ(IdleCount(manager, second), 1u);
  EXPECT_FALSE(first->gameObject().ActiveSelf());

  // Later plays reuse the idle entries.
  Play(AudioType::CannonShot);
  EXPECT_EQ(manager.EntryCount(AudioType::CannonShot), 2u);
}

TEST_F(AudioManagerTest, VolumeFollowsTheStoredSettingsAtOnce) {
  Load(kShot);
  engine::AudioSource* source = Play(AudioType::CannonShot);
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  struct Case {
    bool on;
    float volume;
    float expected;
  };
  // Expected is the clip volume times the setting, or 0 with effects off: 0.5 * 0.3 = 0.15. The
  // last row shows that switching effects on again brings back 0.5 * 0.8 = 0.4.
  const Case cases[] = {
      {true, 0.3f, 0.15f}, {true, 1.0f, 0.5f}, {false, 0.8f, 0.0f}, {true, 0.8f, 0.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.on << " " << c.volume);
    PrefManager::SetSoundFXVolume(c.volume);
    PrefManager::SetSoundFXActive(c.on);
    // No frame has run since the settings changed, so the playing source must have heard the
    // change itself and not waited for an update.
    EXPECT_FLOAT_EQ(source->Volume(), c.expected);
  }
}

TEST_F(AudioManagerTest, ReturningTwiceLeavesTheEntryIdleOnce) {
  AudioManager& manager = Load(kShot);
  engine::AudioSource* source = Play(AudioType::CannonShot);
  ASSERT_NE(source, nullptr);
  // Built by hand from the same source and type, so the manager has to match the entry by its
  // contents.
  const AudioPool entry{engine::Handle<engine::AudioSource>(source), AudioType::CannonShot};
  manager.ReturnToPool(entry);
  manager.ReturnToPool(entry);
  EXPECT_EQ(IdleCount(manager, source), 1u);
  // One second goes past the timed return at 0.75 s, which must not add a second copy.
  Seconds(1.0);  // the timed return finds it idle already
  EXPECT_EQ(IdleCount(manager, source), 1u);
}

TEST_F(AudioManagerTest, PitchStaysInItsRangeAndNeverTouchesTheGamesRandomNumbers) {
  Load(R"({"type": "BarrelHit", "clip": "audio/beep.wav", "pitchRange": [0.9, 1.1]})");
  // The first value after seeding is noted and the same seed set again. If the pitches drew from
  // this generator, the value read at the end would differ.
  engine::Random::InitState(3);
  const float untouched = engine::Random::Value();
  engine::Random::InitState(3);
  // Both start outside the range on the far side, so the first pitch replaces them.
  float lowest = 2.0f;
  float highest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    const float pitch = ActionManager::GetRandomPitchValue.Invoke(AudioType::BarrelHit);
    lowest = std::min(lowest, pitch);
    highest = std::max(highest, pitch);
    if (engine::AudioSource* source = Play(AudioType::BarrelHit)) {
      EXPECT_GE(source->Pitch(), 0.9f);
      EXPECT_LE(source->Pitch(), 1.1f);
    }
  }
  EXPECT_GE(lowest, 0.9f);
  EXPECT_LE(highest, 1.1f);
  // The range is 0.2 wide, so 200 draws must cover more than half of it.
  EXPECT_GT(highest - lowest, 0.1f);  // repeats vary
  EXPECT_EQ(engine::Random::Value(), untouched);
  // A type with no entry in the catalogue gets the neutral pitch.
  EXPECT_FLOAT_EQ(ActionManager::GetRandomPitchValue.Invoke(AudioType::Toast), 1.0f);
}

TEST_F(AudioManagerTest, NothingIsTakenWithSoundOffWithoutAClipOrAtTheVoiceCap) {
  AudioManager& manager = Load(std::string(kShot) +
                               R"(, {"type": "GemPickup", "clip": "audio/beep.wav", "maxVoices": 2},
               {"type": "Toast", "clip": "audio/missing.wav"})");
  // Toast has an entry whose clip file does not exist, while LevelUp has no entry at all. Neither
  // may leave a source behind.
  EXPECT_EQ(Play(AudioType::Toast), nullptr);
  EXPECT_EQ(Play(AudioType::LevelUp), nullptr);
  EXPECT_EQ(manager.EntryCount(AudioType::Toast), 0u);

  PrefManager::SetSoundFXActive(false);
  EXPECT_EQ(Play(AudioType::CannonShot), nullptr);
  // The refusal comes before a source is made, so the pool does not grow while effects are off.
  EXPECT_EQ(manager.EntryCount(AudioType::CannonShot), 0u);
  PrefManager::SetSoundFXActive(true);

  // A capped type has its sources made up front and never more than the cap in use.
  EXPECT_EQ(manager.EntryCount(AudioType::GemPickup), 2u);
  EXPECT_NE(Play(AudioType::GemPickup), nullptr);
  EXPECT_NE(Play(AudioType::GemPickup), nullptr);
  EXPECT_EQ(Play(AudioType::GemPickup), nullptr);
  // Both voices are back after 0.75 s, so the cap allows a play again without a third source.
  Seconds(0.8);
  EXPECT_NE(Play(AudioType::GemPickup), nullptr);
  EXPECT_EQ(manager.EntryCount(AudioType::GemPickup), 2u);
}

TEST_F(AudioManagerTest, GameSoundsPauseWhileGameTimeStandsStillInterfaceSoundsDoNot) {
  Load(std::string(kShot) +
       R"(, {"type": "ButtonClick", "clip": "audio/beep.wav", "ignoreTimeScale": true})");
  engine::AudioSource* shot = Play(AudioType::CannonShot);
  engine::AudioSource* click = Play(AudioType::ButtonClick);
  ASSERT_NE(shot, nullptr);
  ASSERT_NE(click, nullptr);
  engine::Time::SetTimeScale(0.0f);
  // The sources follow the time scale on the next frame, not at the moment it is set.
  Frames(1);
  EXPECT_FALSE(shot->Enabled());
  EXPECT_TRUE(click->Enabled());
  engine::Time::SetTimeScale(1.0f);
  Frames(1);
  EXPECT_TRUE(shot->Enabled());
}

TEST_F(AudioManagerTest, AReloadRegistersOnceAndParksWhatWasPlaying) {
  AudioManager& manager = Load(kShot);
  engine::AudioSource* source = Play(AudioType::CannonShot);
  ASSERT_NE(source, nullptr);
  // Empties the hub as a reload does. The manager must subscribe again, and the counts of 1 below
  // show that it does so only once.
  ActionManager::ClearActionManagerData();
  manager.Initialize();
  EXPECT_EQ(ActionManager::PlayAudio.Count(), 1u);
  EXPECT_EQ(ActionManager::GetAudioSource.Count(), 1u);
  Frames(1);
  EXPECT_EQ(IdleCount(manager, source), 1u);
  EXPECT_FALSE(source->IsPlaying());
  // The source hears the emptied hub's settings event again, once.
  EXPECT_EQ(ActionManager::OnAudioSliderChanged.Count(), 1u);
}

}  // namespace
