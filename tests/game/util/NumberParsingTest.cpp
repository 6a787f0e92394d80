#include "util/NumberParsing.hpp"

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

// The remote getters' grammar is tested through the store (HalvRemoteConfigTest); these cases
// cover how the style flags narrow it, as the level-settings funnel uses it.
namespace {

using P = NumberParsing;

struct FloatCase {
  std::string text;
  std::uint32_t styles;
  std::optional<float> expected;  // nullopt: the text does not parse
};

TEST(NumberParsingTest, StylesDecideWhatAFloatMayContain) {
  constexpr std::uint32_t kFunnel = P::kFloatStyle | P::kAllowThousands;
  const FloatCase cases[] = {
      {"0,8", kFunnel, 8.0f},
      {"0,8", P::kFloatStyle, std::nullopt},
      {"1e2", kFunnel, 100.0f},
      {"1e2", P::kIntegerStyle | P::kAllowDecimalPoint, std::nullopt},
      {"1.5", P::kIntegerStyle, std::nullopt},
      {" 1.5 ", kFunnel, 1.5f},
      {" 1.5", P::kNone | P::kAllowDecimalPoint, std::nullopt},
      {"1.5 ", P::kNone | P::kAllowDecimalPoint, std::nullopt},
      {"+1.5", P::kAllowDecimalPoint, std::nullopt},
      {"(3)", kFunnel, std::nullopt},
      {"(3)", P::kAnyStyle, -3.0f},
      {"3-", kFunnel, std::nullopt},
      {"3-", P::kAnyStyle, -3.0f},
      {"\xC2\xA4"
       "3",
       kFunnel, std::nullopt},
      {"\xC2\xA4"
       "3",
       P::kAnyStyle, 3.0f},
      // The words are accepted whatever the styles.
      {"Infinity", P::kNone, INFINITY},
      {"-Infinity", P::kNone, -INFINITY},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" styles " + std::to_string(c.styles));
    EXPECT_EQ(P::ParseFloat(c.text, c.styles), c.expected);
  }
}

TEST(NumberParsingTest, NotANumberWordsGiveNaN) {
  for (const char* text : {"NaN", "nan", " +NaN ", "-nAn"}) {
    SCOPED_TRACE(text);
    const auto value = P::ParseDouble(text, P::kNone);
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(std::isnan(*value));
  }
  EXPECT_EQ(P::ParseDouble("NaNa", P::kAnyStyle), std::nullopt);
  EXPECT_EQ(P::ParseDouble("+-NaN", P::kAnyStyle), std::nullopt);
}

TEST(NumberParsingTest, DecimalTextRoundsToTheNearestValue) {
  // Many digits and large exponents still round once, to the nearest representable value.
  EXPECT_EQ(P::ParseDouble("0.1000000000000000055511151231257827", P::kFloatStyle), 0.1);
  EXPECT_EQ(P::ParseDouble("1797693134862315708e290", P::kFloatStyle), 1.797693134862315708e308);
  EXPECT_EQ(P::ParseFloat("16777217", P::kFloatStyle), 16777216.0f);  // halfway: to even
  EXPECT_EQ(P::ParseFloat("16777219", P::kFloatStyle), 16777220.0f);
  EXPECT_EQ(P::ParseDouble("0.000e999999999999", P::kFloatStyle), 0.0);
  EXPECT_EQ(P::ParseDouble("1e999999999999", P::kFloatStyle), INFINITY);
  EXPECT_EQ(P::ParseDouble("1e-999999999999", P::kFloatStyle), 0.0);
  EXPECT_EQ(P::ParseFloat("3.4028235e38", P::kFloatStyle), 3.4028235e38f);
  EXPECT_EQ(P::ParseFloat("1e-46", P::kFloatStyle), 0.0f);
  EXPECT_EQ(P::ParseFloat("1.4e-45", P::kFloatStyle), 1.4e-45f);  // smallest subnormal
}

}  // namespace
