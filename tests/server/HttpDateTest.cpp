/*
 * Checks HTTP date text in both directions: each sample time is formatted, then its text is parsed
 * back to the same whole second. Text in another form, or naming an impossible date, must give no
 * value.
 */
#include "server/HttpDate.hpp"

#include <gtest/gtest.h>

#include <string>

namespace services {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

struct DateCase {
  long long unixSeconds;
  const char* text;
};

TEST(HttpDate, FormatsAndReadsImfFixdate) {
  // Besides the epoch, the samples take in leap days in 2000 and 2024 and the last second of a
  // year.
  const DateCase cases[] = {
      {0, "Thu, 01 Jan 1970 00:00:00 GMT"},          {784111777, "Sun, 06 Nov 1994 08:49:37 GMT"},
      {951782400, "Tue, 29 Feb 2000 00:00:00 GMT"},  {1709251199, "Thu, 29 Feb 2024 23:59:59 GMT"},
      {1798761599, "Thu, 31 Dec 2026 23:59:59 GMT"},
  };
  for (const auto& c : cases) {
    const system_clock::time_point when{seconds{c.unixSeconds}};
    EXPECT_EQ(FormatHttpDate(when), c.text) << c.unixSeconds;
    // Fractions of a second are dropped, never rounded up into the next second.
    EXPECT_EQ(FormatHttpDate(when + std::chrono::milliseconds{999}), c.text) << c.unixSeconds;
    const auto parsed = ParseHttpDate(c.text);
    // Stops the test here on a failed parse, since the next line dereferences the optional.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, when) << c.text;
  }
}

TEST(HttpDate, RefusesOtherForms) {
  // Most entries are the valid "Sun, 06 Nov 1994 08:49:37 GMT" with one part changed.
  const char* texts[] = {
      "",
      "Sunday, 06-Nov-94 08:49:37 GMT",  // RFC 850 form
      "Sun Nov  6 08:49:37 1994",        // asctime form
      "Mon, 06 Nov 1994 08:49:37 GMT",   // wrong weekday
      "Sun, 06 Nov 1994 08:49:37 UTC",
      "Sun, 6 Nov 1994 08:49:37 GMT",
      "Sun, 31 Nov 1994 08:49:37 GMT",  // no such day
      "Sun, 06 Nov 1994 24:49:37 GMT",
      "Sun, 06 Xyz 1994 08:49:37 GMT",
  };
  for (const char* text : texts) {
    EXPECT_FALSE(ParseHttpDate(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace services
