#include "util/CalcUtils.hpp"

#include <climits>
#include <string>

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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CalcUtils::FormatNumber(c.value), c.expected);
  }
}

}  // namespace
