/*
 * Checks Color's conversions from and to text, its blending and its arithmetic. Parsing returns an
 * optional, so malformed or unknown text is expected to give no value. Results that come from
 * float arithmetic go through ExpectColorNear, while named constants are compared exactly.
 */
#include "engine/render/Color.hpp"

#include <ostream>

#include <gtest/gtest.h>

#include "support/ColorChecks.hpp"

namespace engine {

// Internal linkage: found by argument-dependent lookup here without clashing with other tests.
static void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace {

using testing_support::ExpectColorNear;

TEST(Color, FromHexReadsBothLengths) {
  struct Case {
    const char* text;
    Color expected;
  };
  // Six digits leave alpha at 1; eight digits end with alpha. Upper and lower case may be mixed,
  // and each pair is divided by 255, so 80 gives 128 / 255 and not exactly one half.
  for (const Case& c : {
           Case{"#FF0000", Color::kRed},
           Case{"#ff8000", Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
           Case{"#00000080", Color{0.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
           Case{"#12aB9c40", Color{0x12 / 255.0f, 0xAB / 255.0f, 0x9C / 255.0f, 0x40 / 255.0f}},
           Case{"#FFFFFF00", Color{1.0f, 1.0f, 1.0f, 0.0f}},
       }) {
    SCOPED_TRACE(c.text);
    const auto parsed = Color::FromHex(c.text);
    ASSERT_TRUE(parsed.has_value());
    ExpectColorNear(*parsed, c.expected);
  }
}

TEST(Color, FromHexRejectsMalformedText) {
  // Rejected are a missing hash, digit counts other than six or eight, letters beyond F, and
  // spaces before or inside the digits.
  for (const char* text :
       {"", "#", "FF0000", "#FF00", "#FF0000F", "#GG0000", "#FF0000FFF", " #FF0000", "#FF 000"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Color::FromHex(text).has_value());
  }
}

TEST(Color, ToHexClampsAndRounds) {
  // 0.5 * 255 = 127.5 rounds to 128 = 0x80.
  EXPECT_EQ((Color{1.0f, 0.5f, 0.0f, 1.0f}).ToHex(), "#FF8000FF");
  EXPECT_EQ((Color{1.0f, 0.5f, 0.0f, 1.0f}).ToHex(false), "#FF8000");
  EXPECT_EQ((Color{2.0f, -1.0f, 0.25f, 0.0f}).ToHex(), "#FF004000");  // 0.25 * 255 = 63.75 -> 64
  // The round trip holds for text with eight upper case digits, because that is the form ToHex
  // writes.
  for (const char* text : {"#12AB9C40", "#000000FF", "#FFFFFF00"}) {
    EXPECT_EQ(Color::FromHex(text)->ToHex(), text);
  }
}

TEST(Color, FromNameUsesHtmlMeanings) {
  EXPECT_EQ(Color::FromName("red"), Color::kRed);
  EXPECT_EQ(Color::FromName("WHITE"), Color::kWhite);
  EXPECT_EQ(Color::FromName("clear"), Color::kClear);
  // In HTML the full-strength green is called lime, and green itself is the half-strength 128.
  EXPECT_EQ(Color::FromName("lime"), Color::kGreen);
  ExpectColorNear(*Color::FromName("green"), Color{0.0f, 128.0f / 255.0f, 0.0f, 1.0f});
  ExpectColorNear(*Color::FromName("orange"), *Color::FromHex("#FFA500"));
  EXPECT_EQ(Color::FromName("grey"), Color::FromName("gray"));
  EXPECT_FALSE(Color::FromName("reddish").has_value());
  EXPECT_FALSE(Color::FromName("").has_value());
}

TEST(Color, LerpBlendsEveryChannel) {
  // black -> (1, 0.5, 0, 0) at 0.25: (0.25, 0.125, 0, 0.75)
  const Color to{1.0f, 0.5f, 0.0f, 0.0f};
  ExpectColorNear(Color::Lerp(Color::kBlack, to, 0.25f), {0.25f, 0.125f, 0.0f, 0.75f});
  // Lerp limits the factor to 0..1, so 2 gives the end colour and -1 the start colour.
  ExpectColorNear(Color::Lerp(Color::kBlack, to, 2.0f), to);
  ExpectColorNear(Color::Lerp(Color::kBlack, to, -1.0f), Color::kBlack);
  // Unclamped at 2: 0 + (1 - 0) * 2 = 2, alpha 1 + (0 - 1) * 2 = -1.
  ExpectColorNear(Color::LerpUnclamped(Color::kBlack, to, 2.0f), {2.0f, 1.0f, 0.0f, -1.0f});
}

TEST(Color, Arithmetic) {
  const Color c{0.2f, 0.4f, 0.6f, 1.0f};
  // Scaling covers alpha as well: 1.0 * 0.5 = 0.5.
  ExpectColorNear(c * 0.5f, {0.1f, 0.2f, 0.3f, 0.5f});
  ExpectColorNear(0.5f * c, {0.1f, 0.2f, 0.3f, 0.5f});
  ExpectColorNear(c / 2.0f, {0.1f, 0.2f, 0.3f, 0.5f});
  // Colours multiply channel by channel: 0.2 * 0.5 = 0.1, 0.4 * 0 = 0.
  ExpectColorNear(c * Color{0.5f, 0.0f, 1.0f, 0.5f}, {0.1f, 0.0f, 0.6f, 0.5f});
  ExpectColorNear(c + Color{0.1f, 0.1f, 0.1f, 0.0f}, {0.3f, 0.5f, 0.7f, 1.0f});
  ExpectColorNear(c - Color{0.2f, 0.2f, 0.2f, 0.5f}, {0.0f, 0.2f, 0.4f, 0.5f});
  EXPECT_NE(Color::kBlack, Color::kClear);  // they differ only in alpha
}

}  // namespace
}  // namespace engine
