#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// The HTTP date of RFC 7231 (IMF-fixdate, always GMT): "Sun, 06 Nov 1994 08:49:37 GMT". The day
// and month names are the fixed English ones, whatever the process locale.
std::string FormatHttpDate(std::chrono::system_clock::time_point when);

// Reads an IMF-fixdate back (whole seconds); nullopt for any other text.
std::optional<std::chrono::system_clock::time_point> ParseHttpDate(std::string_view text);

}  // namespace services
