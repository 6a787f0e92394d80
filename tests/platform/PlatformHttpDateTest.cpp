/*
 * Checks that formatting and parsing an HTTP date undo each other, and that the parser returns an
 * empty optional for text in another form or with impossible fields.
 */
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/http/HttpDate.hpp"

namespace {

using std::chrono::sys_days;
using std::chrono::sys_seconds;
using namespace std::chrono_literals;

// Adds the time of day to the date's count of days since 1970, in UTC and without checking the
// fields.
sys_seconds At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  return sys_seconds(sys_days(std::chrono::year{y} / m / d)) + std::chrono::hours(hh) +
         std::chrono::minutes(mm) + std::chrono::seconds(ss);
}

TEST(PlatformHttpDateTest, FormatsAndReadsBackTheImfFixdate) {
  struct Case {
    sys_seconds time;
    const char* text;
  };
  const Case cases[] = {
      {At(1994, 11, 6, 8, 49, 37), "Sun, 06 Nov 1994 08:49:37 GMT"},
      {At(2026, 12, 24, 0, 0, 0), "Thu, 24 Dec 2026 00:00:00 GMT"},
      {At(2024, 2, 29, 23, 59, 59), "Thu, 29 Feb 2024 23:59:59 GMT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::HttpDate::Format(c.time), c.text);
    EXPECT_EQ(platform::HttpDate::Parse(c.text), std::optional<sys_seconds>(c.time)) << c.text;
  }
  // Blanks around the date are tolerated, unlike deviations inside it.
  EXPECT_EQ(platform::HttpDate::Parse("  Sun, 06 Nov 1994 08:49:37 GMT "),
            std::optional<sys_seconds>(At(1994, 11, 6, 8, 49, 37)));
}

TEST(PlatformHttpDateTest, RefusesWhatIsNotAnHttpDate) {
  // Each wrong entry departs from the good form in its own way: even a weekday that does not match
  // the date or a one-digit day is refused.
  const char* bad[] = {
      "",
      "Mon, 06 Nov 1994 08:49:37 GMT",  // the 6th was a Sunday
      "Sun, 31 Nov 1994 08:49:37 GMT",  // no such day
      "Sun, 06 Nov 1994 24:49:37 GMT",
      "Sun, 06 Nov 1994 08:49:37 CET",
      "Sunday, 06-Nov-94 08:49:37 GMT",
      "Sun, 06 Xyz 1994 08:49:37 GMT",
      "Sun, 6 Nov 1994 08:49:37 GMT",
  };
  for (const char* text : bad) EXPECT_EQ(platform::HttpDate::Parse(text), std::nullopt) << text;
}

}  // namespace
