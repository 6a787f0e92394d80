#include "util/CalcUtils.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(CalcUtilsTest, FormatNumberGivesTheCompactForm) {
  struct Case {
    int value;
    const char* expected;
  };
  const Case cases[] = {
      // The documented examples.
      {999, "999"},
      {1000, "1K"},
      {1500, "1.5K"},
      {999999, "999.99K"},  // cut, never rounded up to "1000K" or "1M"
      {1234567, "1.23M"},
      {2147483647, "2.14B"},
      {0, "0"},
      {-1, "0"},
      {INT_MIN, "0"},
      {1000000, "1M"},
      // Consequences of the same rule at the unit boundaries and in the decimals.
      {1, "1"},
      {1001, "1K"},
      {1010, "1.01K"},
      {1100, "1.1K"},
      {1999, "1.99K"},
      {999999999, "999.99M"},
      {1000000000, "1B"},
      // Values whose binary fraction lies just below the decimal one.
      {4100, "4.1K"},
      {2300, "2.3K"},
      {1150, "1.15K"},
      {1005, "1K"},
      {1050, "1.05K"},
      {4100000, "4.1M"},
      {2100000000, "2.1B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CalcUtils::FormatNumber(c.value), c.expected);
  }
}

// The cut read off the decimal digits themselves: the part before the last 3k digits, then the
// next two digits without trailing zeros.
std::string CutByDigits(std::int64_t value) {
  if (value <= 0) return "0";
  const std::string digits = std::to_string(value);
  const std::size_t k = std::min<std::size_t>((digits.size() - 1) / 3, CalcUtils::units.size() - 1);
  const std::size_t wholeLength = digits.size() - 3 * k;
  std::string text = digits.substr(0, wholeLength);
  std::string decimals = k == 0 ? std::string() : digits.substr(wholeLength, 2);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) text += "." + decimals;
  return text + std::string(CalcUtils::units[k]);
}

TEST(CalcUtilsTest, FormatNumberCutsTheExactDecimalValueAtEveryMagnitude) {
  // Every value up to two million, then around every decimal boundary and every multiple of a
  // hundredth of each unit, up to the largest 64-bit value.
  std::vector<std::int64_t> values;
  for (std::int64_t v = 1; v <= 2'000'000; ++v) values.push_back(v);
  for (std::int64_t unit = 1'000; unit <= 1'000'000'000'000'000LL; unit *= 1'000) {
    for (std::int64_t mantissa = 100; mantissa < 100'000; mantissa += 7) {
      const std::int64_t at = mantissa * (unit / 100);
      for (std::int64_t d : {-1, 0, 1}) values.push_back(at + d);
    }
  }
  values.push_back(std::numeric_limits<std::int64_t>::max());
  values.push_back(std::numeric_limits<int>::max());
  int wrong = 0;
  for (const std::int64_t v : values) {
    const std::string expected = CutByDigits(v);
    const std::string shown = v <= std::numeric_limits<int>::max()
                                  ? CalcUtils::FormatNumber(static_cast<int>(v))
                                  : CalcUtils::FormatNumber(v);
    if (shown != expected && ++wrong <= 10) {
      ADD_FAILURE() << v << " shows " << shown << ", its digits cut give " << expected;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
