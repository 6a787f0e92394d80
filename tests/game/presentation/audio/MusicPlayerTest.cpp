/*
 * Checks that the music player carries the stored settings, advertisement pauses and open level-up
 * choices into the audio system. Make builds a player with a track and runs one frame, after which
 * the tests change preferences or raise hub events and read back the music's path, volume and
 * paused state.
 */
#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "game/GameTestFixture.hpp"
#include "presentation/audio/MusicPlayer.hpp"

namespace {

class MusicPlayerTest : public game_testing::GameTest {
 protected:
  MusicPlayer& Make() {
    // A track the muted system accepts: any existing asset file.
    WriteAsset("audio/track", "{}");
    engine::Assets::SetRoot(AssetsDir());
    auto& player = engine::GameObject::Create("MusicPlayer").AddComponent<MusicPlayer>();
    player.track = "audio/track.json";
    // The frame comes after the track is assigned, so the player starts with its path already set.
    Frames(1);
    return player;
  }
  static engine::AudioSystem& Audio() { return *engine::AudioSystem::Current(); }
};

TEST_F(MusicPlayerTest, FollowsMusicStateAndVolumeAtOnce) {
  PrefManager::SetMusicVolume(0.6f);
  Make();
  EXPECT_EQ(Audio().MusicPath(), "audio/track.json");
  EXPECT_FLOAT_EQ(Audio().MusicVolume(), 0.6f);
  struct Case {
    bool on;
    float volume;
    float expected;
  };
  // Switching music off gives 0 whatever the stored volume is, and switching it on uses the volume
  // stored by then.
  const Case cases[] = {{true, 0.25f, 0.25f}, {false, 0.25f, 0.0f}, {true, 0.5f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.on << " " << c.volume);
    PrefManager::SetMusicVolume(c.volume);
    PrefManager::SetMusicActive(c.on);
    EXPECT_FLOAT_EQ(Audio().MusicVolume(), c.expected);
  }
}

TEST_F(MusicPlayerTest, StopsUnderAdvertisementsUntilEveryOneHasEnded) {
  Make();
  ActionManager::OnRWStatusChanged.Invoke(true);
  EXPECT_TRUE(Audio().MusicPaused());
  ActionManager::OnRWStatusChanged.Invoke(false);
  EXPECT_FALSE(Audio().MusicPaused());

  // Pauses are counted: two pauses and one resume leave one outstanding, so the music stays
  // stopped until the second resume.
  MusicPlayer::PauseForAdvertisement();
  MusicPlayer::PauseForAdvertisement();
  MusicPlayer::ResumeAfterAdvertisement();
  EXPECT_TRUE(Audio().MusicPaused());
  MusicPlayer::ResumeAfterAdvertisement();
  EXPECT_FALSE(Audio().MusicPaused());
  MusicPlayer::ResumeAfterAdvertisement();  // one too many changes nothing
  // Had the extra resume taken the count to -1, this pause would only bring it back to 0 and the
  // music would play on.
  MusicPlayer::PauseForAdvertisement();
  EXPECT_TRUE(Audio().MusicPaused());
  // The pauses are counted through static functions and not on one player, so the open one is
  // cleared here before it can reach another test.
  MusicPlayer::ResetAdvertisementPauses();
}

TEST_F(MusicPlayerTest, DucksWhileLevelUpChoicesAreOpen) {
  PrefManager::SetMusicVolume(0.8f);
  MusicPlayer& player = Make();
  ActionManager::OnLevelUp.Invoke();
  ActionManager::OnLevelUp.Invoke();  // a second choice waits behind the first
  // Gives the volume time to settle at the ducked level, 0.8 times kDuckLevel.
  Seconds(1.0);
  EXPECT_TRUE(player.Ducked());
  EXPECT_NEAR(Audio().MusicVolume(), 0.8f * MusicPlayer::kDuckLevel, 1e-4f);
  // Closes one of the two choices. The offer's upgrade after it must not count, which leaves one
  // choice open and the music ducked.
  ActionManager::Upgrade.Invoke(nullptr, false);
  ActionManager::Upgrade.Invoke(nullptr, true);  // an offer's perk closes no choice
  Seconds(1.0);
  EXPECT_TRUE(player.Ducked());
  ActionManager::Upgrade.Invoke(nullptr, false);
  Seconds(1.0);
  EXPECT_FALSE(player.Ducked());
  EXPECT_NEAR(Audio().MusicVolume(), 0.8f, 1e-4f);
}

}  // namespace
