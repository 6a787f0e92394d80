/*
 * Keeps one set of screen figures for the whole process and hands it out through the getters. It
 * starts as the default phone and is replaced as a whole from explicit values, a device profile or
 * a real display, so size, dpi and safe area stay in step. ParseDeviceProfile only turns text into
 * a profile; applying it is up to the caller.
 */
#include "engine/platform/DeviceMetrics.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_video.h>

#include "engine/core/Console.hpp"

namespace engine {
namespace {

struct Metrics {
  int width = 0;
  int height = 0;
  float dpi = 0.0f;
  Rect safeArea;
};

// Pixels along the diagonal divided by its length in inches: 300 by 400 at 5 inches gives 500 / 5
// = 100. Doubles keep the squares from overflowing an int, and inches must not be zero.
float DpiFor(const DeviceProfile& device) {
  const double w = device.width;
  const double h = device.height;
  return static_cast<float>(std::sqrt(w * w + h * h) / device.inches);
}

// A profile carries no cutouts, so the safe area is the whole screen.
Metrics FromProfile(const DeviceProfile& device) {
  return Metrics{
      device.width, device.height, DpiFor(device),
      Rect{0.0f, 0.0f, static_cast<float>(device.width), static_cast<float>(device.height)}};
}

Metrics& Current() {
  static Metrics metrics = FromProfile(DeviceMetrics::kDefaultPhone);
  return metrics;
}

// A whole positive number filling `text` exactly.
std::optional<int> ParseCount(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "12a" stops before its end, empty or too large text sets ec, and "0" or "-5" fails the last
  // test.
  if (ec != std::errc() || ptr != end || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

int DeviceMetrics::Width() {
  return Current().width;
}
int DeviceMetrics::Height() {
  return Current().height;
}
float DeviceMetrics::Dpi() {
  return Current().dpi;
}
Rect DeviceMetrics::SafeArea() {
  return Current().safeArea;
}

// Stored as given, without a range check.
void DeviceMetrics::Set(int width, int height, float dpi, const Rect& safeArea) {
  Current() = Metrics{width, height, dpi, safeArea};
}

void DeviceMetrics::SetFromProfile(const DeviceProfile& device) {
  Current() = FromProfile(device);
}

// Without a display mode this fails and leaves the earlier figures in place; a missing dpi is only
// logged and replaced by 96. SDL's video part must be running.
bool DeviceMetrics::SetFromDisplay(int displayIndex) {
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(displayIndex, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
    Console::Error("DeviceMetrics: no mode for display " + std::to_string(displayIndex) + ": " +
                   SDL_GetError());
    return false;
  }
  float diagonalDpi = 0.0f;
  // The diagonal dpi is asked for because DpiFor measures along the diagonal too.
  if (SDL_GetDisplayDPI(displayIndex, &diagonalDpi, nullptr, nullptr) != 0 || diagonalDpi <= 0) {
    Console::Log("DeviceMetrics: display " + std::to_string(displayIndex) +
                 " reports no dpi; using 96");
    diagonalDpi = 96.0f;
  }
  Set(mode.w, mode.h, diagonalDpi,
      Rect{0.0f, 0.0f, static_cast<float>(mode.w), static_cast<float>(mode.h)});
  return true;
}

std::optional<DeviceProfile> DeviceMetrics::ParseDeviceProfile(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const std::size_t at = text.find('@', x + 1);
  const std::optional<int> width = ParseCount(text.substr(0, x));
  const std::optional<int> height = ParseCount(
      text.substr(x + 1, at == std::string_view::npos ? std::string_view::npos : at - x - 1));
  if (!width || !height) return std::nullopt;
  for (const int side : {*width, *height}) {
    if (side < kMinDeviceSide || side > kMaxDeviceSide) return std::nullopt;
  }
  // Without an "@" the default phone's diagonal stands.
  DeviceProfile device{*width, *height, kDefaultPhone.inches};
  if (at != std::string_view::npos) {
    const std::string_view inches = text.substr(at + 1);
    const char* end = inches.data() + inches.size();
    const auto [ptr, ec] = std::from_chars(inches.data(), end, device.inches);
    // The range is written as a negated "inside" test because from_chars accepts "nan", for which
    // both comparisons are false. An "@" with nothing after it is refused, not given the default.
    if (inches.empty() || ec != std::errc() || ptr != end ||
        !(device.inches >= kMinDeviceInches && device.inches <= kMaxDeviceInches)) {
      return std::nullopt;
    }
  }
  return device;
}

void DeviceMetrics::Reset() {
  Current() = FromProfile(kDefaultPhone);
}

}  // namespace engine
