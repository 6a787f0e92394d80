#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// "Save a PNG of the frame shown once `seconds` of real (virtual, in headless runs) time have
// passed": what a `--screenshot SECONDS:FILE` option asks of the render system.
struct ScreenshotRequest {
  // The latest time a request may name: a day of the clock. Later ones are refused, since a run
  // would have to play that long to take them.
  static constexpr double kMaxSeconds = 86'400.0;

  double seconds = 0.0;
  std::filesystem::path file;

  // "2.5:shots/menu.png" -> {2.5, "shots/menu.png"}. Only the first ':' separates, so the file
  // may hold colons. nullopt for a missing, negative, non-finite or too late time or an empty
  // file name.
  static std::optional<ScreenshotRequest> Parse(std::string_view text);
};

}  // namespace engine
