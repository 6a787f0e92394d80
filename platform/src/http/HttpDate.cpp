/*
 * Writes and reads HTTP dates in the fixed form "Sun, 06 Nov 1994 08:49:37 GMT". Format splits a
 * time point into calendar and clock parts; Parse checks the layout, then the digits, then the
 * ranges, and rebuilds the time point. Both use the same name tables, so the result does not
 * depend on the locale.
 */
#include "platform/http/HttpDate.hpp"

#include <array>
#include <cstdio>

namespace platform {

namespace {

// Indexed by weekday::c_encoding(), where Sunday is 0, so the order must stay. The entries are
// literals, which lets Format pass data() as a terminated string.
constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Accepts digits alone, so signs and spaces fail: "06" gives 6, while " 6" and "+6" are refused.
// On failure out may hold a partial value.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string HttpDate::Format(std::chrono::sys_seconds time) {
  using namespace std::chrono;
  // Flooring, unlike truncation, keeps the clock part non-negative for times before 1970.
  const sys_days day = floor<days>(time);
  const year_month_day ymd(day);
  const hh_mm_ss<seconds> clock(time - day);
  const weekday wd(day);
  char buffer[40];
  std::snprintf(
      buffer, sizeof buffer, "%s, %02u %s %04d %02d:%02d:%02d GMT", kDays[wd.c_encoding()].data(),
      static_cast<unsigned>(ymd.day()), kMonths[static_cast<unsigned>(ymd.month()) - 1].data(),
      static_cast<int>(ymd.year()), static_cast<int>(clock.hours().count()),
      static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
  return buffer;
}

std::optional<std::chrono::sys_seconds> HttpDate::Parse(std::string_view raw) {
  using namespace std::chrono;
  const std::string_view text = Trim(raw);
  // "Sun, 06 Nov 1994 08:49:37 GMT": 29 characters at fixed places.
  if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' ||
      text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT") {
    return std::nullopt;
  }
  int dayOfMonth = 0, yearValue = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(text, 5, 2, dayOfMonth) || !Digits(text, 12, 4, yearValue) ||
      !Digits(text, 17, 2, hour) || !Digits(text, 20, 2, minute) || !Digits(text, 23, 2, second)) {
    return std::nullopt;
  }
  // Names match by exact case. The index counts from 0, so "Nov" stops at 10 and becomes month 11
  // below; reaching 12 means no match.
  unsigned monthIndex = 0;
  while (monthIndex < kMonths.size() && kMonths[monthIndex] != text.substr(8, 3)) ++monthIndex;
  // Second 60 is let through for leap seconds; 23:59:60 comes out as 00:00:00 of the next day.
  if (monthIndex == kMonths.size() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  const year_month_day ymd{year{yearValue}, month{monthIndex + 1},
                           day{static_cast<unsigned>(dayOfMonth)}};
  // Catches days the month does not have, such as 31 Nov or 29 Feb in a common year.
  if (!ymd.ok()) return std::nullopt;
  const sys_days dayPoint(ymd);
  // The weekday must agree with the date: "Mon, 06 Nov 1994" is refused, as that day was a Sunday.
  if (kDays[weekday(dayPoint).c_encoding()] != text.substr(0, 3)) return std::nullopt;
  return sys_seconds(dayPoint) + hours(hour) + minutes(minute) + seconds(second);
}

}  // namespace platform
