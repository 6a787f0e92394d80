#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/StandardSystems.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/NullBackend.hpp"
#include "game/GameTestFixture.hpp"
#include "progression/screens/PlayButton.hpp"
#include "scenes/GameScenes.hpp"
#include "sdk/HalvRemoteConfig.hpp"

namespace {

// Level 1 of the real game from the boot scene on, recorded as --record-audio does, with the
// music off so that the mix holds the effects alone. The hub's PlayAudio requests are watched to
// know when the first volley and the first barrel break were asked for.
class RecordedMixTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    HalvRemoteConfig::ResetInstance();
    engine::Random::InitState(11);
    engine::Random::UseSeededUniqueIds(11);
  }
  void TearDown() override {
    HalvRemoteConfig::ResetInstance();
    engine::Random::Reset();
    GameTest::TearDown();
  }

  // Records from the boot to the first barrel break (or `seconds` of game time).
  void Run(bool soundEffects, double seconds) {
    PrefManager::SetMusicActive(false);
    PrefManager::SetSoundFXActive(soundEffects);
    // No cannon level-ups: their perk panel would stop game time.
    ASSERT_TRUE(
        HalvRemoteConfig::Instance().LoadOverridesFromJson(R"({"experience_mult": 1000000})"));
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    engine::StandardSystems::Install(Eng(), std::make_unique<engine::NullBackend>());
    auto* audio = Eng().GetSystem<engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->StartRecording(File()));
    GameScenes::Register(Eng(), DataDir());
    ASSERT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
    ASSERT_TRUE(RunBootToGameScene());
    Frames(3);
    ActionManager::PlayAudio.Add([this](AudioType type, bool, engine::Transform*) {
      const double now = engine::Time::RealTime();
      if (type == AudioType::CannonShot) {
        ++shots_;
        if (!firstShot_) firstShot_ = now;
      }
      if (type == AudioType::BarrelBreak && !firstBreak_) firstBreak_ = now;
      return static_cast<engine::AudioSource*>(nullptr);
    });
    PlayButton* play = World().FindObjectOfType<PlayButton>();
    ASSERT_NE(play, nullptr);
    play->ButtonClick();
    ASSERT_TRUE(GameManager::Instance()->ExecuteGame());
    const double until = engine::Time::GameTime() + seconds;
    while (engine::Time::GameTime() < until && !firstBreak_) Frames(1);
    Frames(30);  // the break's sound into the file
    ASSERT_TRUE(audio->StopRecording());
  }

  std::filesystem::path File() const { return DataDir() / "mix.wav"; }

  // RMS (16-bit units) of the recording from `from` for `length` seconds of the clock.
  static double Rms(const engine::WavFile::Data& wav, double from, double length) {
    const auto first = static_cast<std::size_t>(std::max(from, 0.0) * wav.sampleRate) * 2;
    const auto count = static_cast<std::size_t>(length * wav.sampleRate) * 2;
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = first; i < first + count && i < wav.samples.size(); ++i, ++n) {
      sum += static_cast<double>(wav.samples[i]) * wav.samples[i];
    }
    return n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n));
  }

  int shots_ = 0;
  std::optional<double> firstShot_;
  std::optional<double> firstBreak_;
};

// A sound asked for during a frame starts at that frame's beginning in the file.
constexpr double kFrame = 1.0 / 60.0;

TEST_F(RecordedMixTest, TheFirstVolleyAndTheFirstBarrelBreakAreHeard) {
  Run(true, 60.0);
  ASSERT_TRUE(firstShot_.has_value());
  ASSERT_TRUE(firstBreak_.has_value()) << "no barrel broke within a minute";
  const auto wav = engine::WavFile::Read(File());
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->sampleRate, engine::AudioClip::kSampleRate);
  // The menu before the first volley is silent (music off, nothing pressed by sound).
  EXPECT_LT(Rms(*wav, *firstShot_ - 0.5, 0.4), 1.0);
  EXPECT_GT(Rms(*wav, *firstShot_ - kFrame, 0.1), 300.0);
  EXPECT_GT(Rms(*wav, *firstBreak_ - kFrame, 0.15), 300.0);
}

TEST_F(RecordedMixTest, NothingIsHeardWithSoundEffectsOff) {
  Run(false, 8.0);
  EXPECT_GT(shots_, 3);  // the volleys were asked for
  const auto wav = engine::WavFile::Read(File());
  ASSERT_TRUE(wav.has_value());
  ASSERT_GT(wav->samples.size(), static_cast<std::size_t>(8 * wav->sampleRate));
  EXPECT_TRUE(std::all_of(wav->samples.begin(), wav->samples.end(), [](auto s) { return s == 0; }));
}

}  // namespace
