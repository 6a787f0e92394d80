#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The HTTP date of RFC 7231 ("Sun, 06 Nov 1994 08:49:37 GMT"), always in UTC.
class HttpDate {
 public:
  HttpDate() = delete;

  static std::string Format(std::chrono::sys_seconds time);
  // The IMF-fixdate form, white space around allowed; nullopt for anything else (a wrong day
  // name, an impossible date, another zone than GMT).
  static std::optional<std::chrono::sys_seconds> Parse(std::string_view text);
};

}  // namespace platform
