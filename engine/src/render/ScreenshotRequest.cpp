/*
 * Reads a screenshot request written as seconds, a colon and a path, and gives no value if either
 * part is empty or the time is malformed or out of range.
 */
#include "engine/render/ScreenshotRequest.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace engine {

std::optional<ScreenshotRequest> ScreenshotRequest::Parse(std::string_view text) {
  // The first colon splits, so the path may itself contain colons.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) {
    return std::nullopt;
  }
  const std::string_view number = text.substr(0, colon);
  double seconds = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (error != std::errc{} || end != number.data() + number.size() ||
      !(seconds >= 0.0 && seconds <= kMaxSeconds)) {
    return std::nullopt;
  }
  return ScreenshotRequest{seconds, std::filesystem::path(std::string(text.substr(colon + 1)))};
}

}  // namespace engine
