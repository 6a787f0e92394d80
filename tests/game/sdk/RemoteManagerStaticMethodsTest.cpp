#include "sdk/RemoteManagerStaticMethods.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Console.hpp"
#include "game/sdk/LevelSettingsPrinter.hpp"

namespace {

using Kind = engine::Console::Kind;
using M = RemoteManagerStaticMethods;

// The default funnel written out as records.
const std::vector<LevelSettings> kDefaultRecords = {
    {250, 0.8f, 2, 40},   {400, 0.7f, 4, 60},    {550, 1.0f, 10, 100},
    {650, 0.8f, 15, 110}, {1000, 0.7f, 25, 100},
};

class FunnelTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Console::SetQuiet(true); }
  engine::Console::Capture console_;
};

TEST_F(FunnelTest, ConvertLevelDatasReadsEveryEntryInOrder) {
  const struct {
    std::string text;
    std::vector<LevelSettings> expected;
  } cases[] = {
      {std::string(M::kDefaultLevelSettingsFunnel), kDefaultRecords},
      {"10/1.5/3/3", {{10, 1.5f, 3, 3}}},
      {"300/0.5/5/50/9", {{300, 0.5f, 5, 50}}},   // fields after the fourth are ignored
      {"300/0.5/5/50/x/", {{300, 0.5f, 5, 50}}},  // ... and not read at all
      {"1/2/3/4-5/6/7/8-9/10/11/12", {{1, 2.0f, 3, 4}, {5, 6.0f, 7, 8}, {9, 10.0f, 11, 12}}},
      {" 10 / 1.5 / +3 /3\t", {{10, 1.5f, 3, 3}}},  // integer and float forms allow white space
      {"10/0,5/3/3", {{10, 5.0f, 3, 3}}},           // "," groups thousands, it is no point
      {"10/2.5e1/3/3", {{10, 25.0f, 3, 3}}},
      {"10/.5/3/3", {{10, 0.5f, 3, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(M::ConvertLevelDatas(c.text), c.expected);
  }
  EXPECT_EQ(console_.Count(), 0u);
}

TEST_F(FunnelTest, MalformedLevelFunnelFallsBackToTheDefaultWithOneErrorLine) {
  const char* const cases[] = {
      "",                      // empty text
      "10/1.5/3",              // three fields
      "10",                    // one field
      "10/1.5/3/3-",           // trailing empty entry
      "-10/1.5/3/3",           // a minus sign splits off an empty entry
      "10/1.5/3/3--20/1/1/1",  // empty entry in the middle
      "a/1.5/3/3",             // not numbers, field by field
      "10/x/3/3",
      "10/1.5/y/3",
      "10/1.5/3/z",
      "10.5/1.5/3/3",  // count is an integer
      "10/1.5/3.0/3",
      "1,000/1.5/3/3",  // no thousands separator in integers
      "10//3/3",
      "10/NaN/3/3",  // a spawn rate that is not finite
      "10/Infinity/3/3",
      "10/1e39/3/3",
      "99999999999/1.5/3/3",  // out of the integer range
      "10/(1.5)/3/3",         // not a style of the funnel's float form
      "10/1.5-/3/3",
      "10/2.5e-1/3/3",  // a negative exponent: its "-" splits the entry
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    console_.Clear();
    EXPECT_EQ(M::ConvertLevelDatas(text), kDefaultRecords);
    ASSERT_EQ(console_.Count(Kind::Error), 1u);
    EXPECT_EQ(console_.Count(), 1u);
    EXPECT_TRUE(console_.Contains(Kind::Error, "Level settings funnel"));
    EXPECT_TRUE(console_.Contains(Kind::Error, "default"));
  }
}

TEST_F(FunnelTest, StrictLevelConversionTellsWhatIsWrong) {
  std::string error;
  EXPECT_FALSE(M::TryConvertLevelDatas("1/2/3/4-5/6/x/8", &error));
  EXPECT_NE(error.find("entry 1"), std::string::npos) << error;
  EXPECT_NE(error.find("field 2"), std::string::npos) << error;
  EXPECT_FALSE(M::TryConvertLevelDatas("1/2/3", &error));
  EXPECT_NE(error.find("3 fields"), std::string::npos) << error;
  EXPECT_EQ(console_.Count(), 0u);
}

TEST_F(FunnelTest, ConvertCPFunnelReadsIntegersSplitAtCommas) {
  const struct {
    std::string text;
    std::vector<std::int32_t> expected;
  } cases[] = {
      {"0,1", {0, 1}},
      {"2", {2}},
      {" 3 , 4 ", {3, 4}},
      {"5,0,5,1", {5, 0, 5, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(M::ConvertCPFunnel(c.text), c.expected);
  }
  EXPECT_EQ(console_.Count(), 0u);
}

TEST_F(FunnelTest, MalformedCPFunnelFallsBackToTheDefaultWithOneErrorLine) {
  const std::string tooMany(M::kMaxCPEntries, ',');  // one piece more than allowed
  const std::string indexTooLarge = std::to_string(M::kMaxCPIndex + 1);
  for (const std::string& text : std::vector<std::string>{"", "0,,1", "0,1,", "a", "1.5", "1;2",
                                                          "5,0,5,-1", indexTooLarge, tooMany}) {
    SCOPED_TRACE(text);
    console_.Clear();
    EXPECT_EQ(M::ConvertCPFunnel(text), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(console_.Count(Kind::Error), 1u);
    EXPECT_EQ(console_.Count(), 1u);
    EXPECT_TRUE(console_.Contains(Kind::Error, "cross_promo_game_funnel"));
  }
}

// Funnels that read as numbers but would lock or break a level: each falls back to the default
// with one line naming the key. Zero enemies is never won; a pause of 1e30 s never spawns.
TEST_F(FunnelTest, UnplayableLevelFunnelFallsBackToTheDefaultNamingTheKey) {
  std::string tooManyEntries;
  for (std::size_t i = 0; i <= M::kMaxLevelEntries; ++i) {
    tooManyEntries += (i == 0 ? "" : "-") + std::string("1/1/1/1");
  }
  const std::vector<std::string> cases = {
      "0/1/1/1",      // no enemies
      "10/1e30/1/1",  // a pause of ages
      "10/0/1/1",     // no pause: the whole wave in one frame
      "10/0.001/1/1",
      "10/61/1/1",
      "10/1/0/1",  // enemies without health
      "10/1/1/0",
      "100001/1/1/1",
      "10/1/1000001/1",
      "10/1/1/1000001",
      "10/1.5/3/3-0/1/1/1",  // a bad entry anywhere
      tooManyEntries,
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    console_.Clear();
    EXPECT_EQ(M::ConvertLevelDatas(text), kDefaultRecords);
    ASSERT_EQ(console_.Count(Kind::Error), 1u);
    EXPECT_TRUE(console_.Contains(Kind::Error, "level_settings_funnel"));
    EXPECT_LT(console_.Lines().front().text.size(), 400u) << "a huge value makes a short line";
  }
}

TEST_F(FunnelTest, LevelFunnelAtItsLimitsIsKept) {
  const auto entry = [](std::int32_t count, float rate, std::int32_t health) {
    return std::to_string(count) + "/" + std::to_string(rate) + "/" + std::to_string(health) + "/" +
           std::to_string(health);
  };
  const struct {
    std::string text;
    LevelSettings expected;
  } cases[] = {
      {entry(M::kMinBarrelCount, M::kMinSpawnRate, M::kMinEnemyLevel),
       {M::kMinBarrelCount, M::kMinSpawnRate, M::kMinEnemyLevel, M::kMinEnemyLevel}},
      {entry(M::kMaxBarrelCount, M::kMaxSpawnRate, M::kMaxEnemyLevel),
       {M::kMaxBarrelCount, M::kMaxSpawnRate, M::kMaxEnemyLevel, M::kMaxEnemyLevel}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(M::ConvertLevelDatas(c.text), std::vector<LevelSettings>{c.expected});
  }
  std::string most;
  for (std::size_t i = 0; i < M::kMaxLevelEntries; ++i)
    most += (i == 0 ? "" : "-") + entry(5, 1, 2);
  EXPECT_EQ(M::ConvertLevelDatas(most).size(), M::kMaxLevelEntries);
  EXPECT_EQ(console_.Count(), 0u);
}

}  // namespace
