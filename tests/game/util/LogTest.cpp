/*
 * Checks how log text is wrapped in rich-text tags, that the colour names used are ones the engine
 * can read, and that messages reach the console only while logging is enabled. The enabled flag
 * and the console's quiet mode are global, so the fixture sets them up before each test and puts
 * them back afterwards. Console output is read through a capture object that has to exist before
 * the messages are written.
 */
#include "util/Log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.hpp"
#include "engine/render/Color.hpp"

namespace Halvex {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Console::SetQuiet(true);
    // Remembered because the last test switches logging off and on, and TearDown gives the setting
    // back to whatever runs next.
    wasEnabled_ = Log::IsEnabled();
  }
  void TearDown() override {
    Log::SetEnabled(wasEnabled_);
    engine::Console::SetQuiet(false);
  }

 private:
  bool wasEnabled_ = false;
};

TEST_F(LogTest, FormatWrapsInTheColourThenInTheStyle) {
  struct Case {
    Colors color;
    Style style;
    const char* expected;
  };
  // The colour tag goes inside the style tag, and the original colour adds no tag at all. A style
  // outside the known ones, here 7, replaces the whole text with "Style Error".
  const std::vector<Case> cases = {
      {Colors::original, Style::bold, "<b>Game Initialized</b>"},
      {Colors::original, Style::italic, "<i>Game Initialized</i>"},
      {Colors::green, Style::bold, "<b><color=green>Game Initialized</color></b>"},
      {Colors::red, Style::italic, "<i><color=red>Game Initialized</color></i>"},
      {Colors::red, static_cast<Style>(7), "Style Error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Log::Format("Game Initialized", c.color, c.style), c.expected);
  }
}

TEST_F(LogTest, EveryColourIsWrittenWithANameRichTextKnows) {
  EXPECT_TRUE(Log::ColorName(Colors::original).empty());
  // Walks the enum by number, so it relies on the colours from red to purple having consecutive
  // values.
  for (int i = static_cast<int>(Colors::red); i <= static_cast<int>(Colors::purple); ++i) {
    const std::string_view name = Log::ColorName(static_cast<Colors>(i));
    EXPECT_TRUE(engine::Color::FromName(name).has_value()) << "colour " << i << ": " << name;
  }
}

TEST_F(LogTest, SilentUntilEnabledThenWritesTheWrappedLineOnItsChannel) {
  engine::Console::Capture capture;
  Log::SetEnabled(false);
  Log::Message("hidden", Colors::green);
  Log::WarningMessage("hidden");
  Log::ErrorMessage("hidden", Colors::red);
  EXPECT_EQ(capture.Count(), 0u);

  Log::SetEnabled(true);
  Log::Message("plain", Colors::green);
  // The last argument picks the channel, so Message can write a warning too.
  Log::Message("as warning", Colors::original, Style::bold, LogType::Warning);
  Log::WarningMessage("careful", Colors::yellow, Style::italic);
  Log::ErrorMessage("Pool Contains :GhostText :7", Colors::red);

  using Kind = engine::Console::Kind;
  const std::vector<engine::Console::Line> lines = capture.Lines();
  // Stops the test on a wrong count, as the lines are indexed next.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].kind, Kind::Log);
  EXPECT_EQ(lines[0].text, "<b><color=green>plain</color></b>");
  EXPECT_EQ(lines[1].kind, Kind::Warning);
  EXPECT_EQ(lines[1].text, "<b>as warning</b>");
  EXPECT_EQ(lines[2].kind, Kind::Warning);
  EXPECT_EQ(lines[2].text, "<i><color=yellow>careful</color></i>");
  EXPECT_EQ(lines[3].kind, Kind::Error);
  EXPECT_EQ(lines[3].text, "<b><color=red>Pool Contains :GhostText :7</color></b>");
}

}  // namespace
}  // namespace Halvex
