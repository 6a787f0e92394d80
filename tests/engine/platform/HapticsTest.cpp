/*
 * Checks the static Haptics switchboard: whether a preset is played, logged and counted. Play does
 * nothing while switched off. Otherwise it counts the call and passes it to the backend if one is
 * set, or else to a console log that stays silent unless verbose is on.
 */
#include "engine/platform/Haptics.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Console.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;

class HapticsTest : public ::testing::Test {
 protected:
  // The switches, the backend and the count are shared by the process, so each test starts from
  // the defaults.
  HapticsTest() { Haptics::Reset(); }
  ~HapticsTest() override { Haptics::Reset(); }
};

TEST_F(HapticsTest, DesktopLogsOneLinePerCallOnlyWhenVerbose) {
  Console::Capture capture;
  Haptics::Play(HapticPreset::Light);
  EXPECT_EQ(capture.Count(), 0u);
  Haptics::SetVerbose(true);
  Haptics::Play(HapticPreset::Soft);
  Haptics::Play(HapticPreset::Heavy);
  ASSERT_EQ(capture.Count(), 2u);
  EXPECT_EQ(capture.Lines()[0].text, "Haptic: Soft");
  EXPECT_EQ(capture.Lines()[1].text, "Haptic: Heavy");
  // Light was played before verbose was turned on: it left no line but was counted, hence 3 plays
  // and 2 lines.
  EXPECT_EQ(Haptics::PlayedCount(), 3u);
}

TEST_F(HapticsTest, SwitchedOffPlaysLogsAndCountsNothing) {
  std::vector<HapticPreset> played;
  // The backend refers to a local vector, so nothing may be played through it once this test body
  // has returned.
  Haptics::SetBackend([&](HapticPreset p) { played.push_back(p); });
  Haptics::SetVerbose(true);
  Console::Capture capture;
  Haptics::SetEnabled(false);
  Haptics::Play(HapticPreset::Success);
  EXPECT_FALSE(Haptics::IsEnabled());
  EXPECT_EQ(Haptics::PlayedCount(), 0u);
  // Switching on again does not replay Success, which is why the list below starts with Warning.
  Haptics::SetEnabled(true);
  Haptics::Play(HapticPreset::Warning);
  Haptics::Play(HapticPreset::Selection);
  EXPECT_THAT(played, ElementsAre(HapticPreset::Warning, HapticPreset::Selection));
  EXPECT_EQ(capture.Count(), 0u);  // a backend replaces the desktop log
  EXPECT_EQ(Haptics::PlayedCount(), 2u);
}

TEST_F(HapticsTest, EveryPresetHasItsName) {
  // Written out by hand, so a new preset has to be added here to be covered.
  const std::vector<std::pair<HapticPreset, const char*>> names{
      {HapticPreset::Selection, "Selection"},
      {HapticPreset::Success, "Success"},
      {HapticPreset::Warning, "Warning"},
      {HapticPreset::Failure, "Failure"},
      {HapticPreset::Light, "Light"},
      {HapticPreset::Medium, "Medium"},
      {HapticPreset::Heavy, "Heavy"},
      {HapticPreset::Rigid, "Rigid"},
      {HapticPreset::Soft, "Soft"}};
  for (const auto& [preset, name] : names) EXPECT_EQ(Haptics::PresetName(preset), name);
}

}  // namespace
}  // namespace engine
