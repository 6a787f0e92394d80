/*
 * Converts between clock times and the fixed 29-character HTTP date in GMT. Both directions share
 * the name tables, so no locale takes part. Formatting drops fractions of a second; parsing gives
 * nothing for text that is off the layout or names a day that does not exist.
 */
#include "server/HttpDate.hpp"

#include <array>
#include <cstdio>
#include <ctime>

namespace services {
namespace {

// Sunday comes first to match both tm_wday and weekday::c_encoding, which are used as or compared
// with these indexes.
constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Digits at text[at, at + count) as a number; -1 when any of them is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return -1;
    }
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Exact match, case included: "sun" gives -1.
template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

std::string FormatHttpDate(std::chrono::system_clock::time_point when) {
  // Floor goes to the earlier second before 1970 too: half a second before the epoch becomes -1,
  // not 0.
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(when));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  // The names are views; %.3s reads three characters at most.
  std::snprintf(text, sizeof text, "%.3s, %02d %.3s %04d %02d:%02d:%02d GMT",
                kDays[static_cast<std::size_t>(utc.tm_wday)].data(), utc.tm_mday,
                kMonths[static_cast<std::size_t>(utc.tm_mon)].data(), utc.tm_year + 1900,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::optional<std::chrono::system_clock::time_point> ParseHttpDate(std::string_view text) {
  // "Sun, 06 Nov 1994 08:49:37 GMT": fixed positions.
  if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' ||
      text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT") {
    return std::nullopt;
  }
  const int weekday = IndexOf(kDays, text.substr(0, 3));
  const int month = IndexOf(kMonths, text.substr(8, 3));
  // Digits does not check bounds; the length test above keeps these positions inside the text.
  const int day = Digits(text, 5, 2);
  const int year = Digits(text, 12, 4);
  const int hour = Digits(text, 17, 2);
  const int minute = Digits(text, 20, 2);
  const int second = Digits(text, 23, 2);
  // Second 60 is let through for leap seconds. The upper limit of the day depends on the month and
  // is left to date.ok().
  if (weekday < 0 || month < 0 || day < 1 || year < 0 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 60) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month + 1)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) {
    return std::nullopt;
  }
  const std::chrono::sys_days days{date};
  // The weekday has to fit the date: 6 November 1994 was a Sunday, so "Mon, 06 Nov 1994" is
  // refused.
  if (std::chrono::weekday{days}.c_encoding() != static_cast<unsigned>(weekday)) {
    return std::nullopt;
  }
  // Plain addition carries a second 60 over: 23:59:60 becomes 00:00:00 of the next day.
  return std::chrono::system_clock::time_point{days} + std::chrono::hours{hour} +
         std::chrono::minutes{minute} + std::chrono::seconds{second};
}

}  // namespace services
