/*
 * Turns numbers out of range and unusable folders into message lines. Problems runs the checks in
 * a fixed order and collects what each returns, so one bad value does not hide the next. The
 * folder checks ask the file system through error codes, so a failed lookup becomes a message, not
 * an exception. The options are only read, and no folder is created.
 */
#include "AppOptionChecks.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/platform/DeviceMetrics.hpp"

namespace {

namespace fs = std::filesystem;

// The shortest text that reads back as `value`, in its own type.
template <typename T>
std::string Text(T value) {
  char buffer[32];
  // A double in its shortest form takes at most 24 characters, so 32 hold any number used here and
  // result.ec is not consulted. to_chars writes no terminator, hence the string is built from two
  // ends.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// "--flag wants MIN..MAX, got VALUE" when `value` is outside (NaN included).
template <typename T>
std::optional<std::string> Outside(const char* flag, T value, T min, T max) {
  // Both ends are inside. NaN fails these comparisons and so reaches the message, which testing
  // for value < min or value > max would miss.
  if (value >= min && value <= max) return std::nullopt;
  return std::string(flag) + " wants a number from " + Text(min) + " to " + Text(max) + ", got " +
         Text(value);
}

}  // namespace

std::optional<std::string> AppOptionChecks::CheckDataDir(const std::string& text) {
  if (text.empty()) return "--data-dir names no folder (an empty path)";
  std::error_code error;
  const fs::file_status status = fs::status(text, error);
  // A path that does not exist passes. A file in its place is refused, and so is a path whose
  // status cannot be read, since its type is then neither of the two.
  if (status.type() != fs::file_type::not_found && status.type() != fs::file_type::directory) {
    return "--data-dir " + text + " is not a folder";
  }
  return std::nullopt;
}

std::optional<std::string> AppOptionChecks::CheckAssetsDir(const std::string& text,
                                                           bool forTheGame) {
  if (text.empty()) return "--assets names no folder (an empty path)";
  std::error_code error;
  if (!fs::is_directory(text, error)) return "--assets " + text + " is not a folder";
  if (forTheGame && !fs::is_directory(fs::path(text) / "ScriptableManagers", error)) {
    return "--assets " + text + " holds no game resources (no ScriptableManagers folder)";
  }
  return std::nullopt;
}

std::vector<std::string> AppOptionChecks::Problems(const AppOptions& options,
                                                   const Folders& folders) {
  std::vector<std::string> problems;
  const auto add = [&](std::optional<std::string> problem) {
    if (problem) problems.push_back(std::move(*problem));
  };
  add(Outside("--speed", options.speed, kMinSpeed, kMaxSpeed));
  add(Outside("--seconds", options.seconds, 0.0, kMaxSeconds));
  add(Outside("--frames", options.frames, 0, kMaxFrames));
  add(Outside("--levels", options.levels, 0, kMaxLevels));
  using engine::DeviceMetrics;
  const engine::DeviceProfile& d = options.device;
  // Only whether a message exists counts here: the texts are dropped, so the flag stays blank, and
  // a device with several bad values still gives one line.
  if (Outside("", d.width, DeviceMetrics::kMinDeviceSide, DeviceMetrics::kMaxDeviceSide) ||
      Outside("", d.height, DeviceMetrics::kMinDeviceSide, DeviceMetrics::kMaxDeviceSide) ||
      Outside("", d.inches, DeviceMetrics::kMinDeviceInches, DeviceMetrics::kMaxDeviceInches)) {
    problems.push_back("--device wants " + std::to_string(DeviceMetrics::kMinDeviceSide) + " to " +
                       std::to_string(DeviceMetrics::kMaxDeviceSide) + " pixels a side and " +
                       Text(DeviceMetrics::kMinDeviceInches) + " to " +
                       Text(DeviceMetrics::kMaxDeviceInches) + " inches");
  }
  for (const engine::ScreenshotRequest& shot : options.screenshots) {
    add(Outside("--screenshot", shot.seconds, 0.0, kMaxSeconds));
  }
  if (folders.dataDir) add(CheckDataDir(*folders.dataDir));
  if (folders.assetsDir) add(CheckAssetsDir(*folders.assetsDir, !options.demo));
  return problems;
}
