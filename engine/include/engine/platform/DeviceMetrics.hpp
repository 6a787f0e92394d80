#pragma once

#include <optional>
#include <string_view>

#include "engine/ui/Rect.hpp"

namespace engine {

// A device as the command line names it: "1080x1920@6" is 1080 by 1920 pixels with a 6 inch
// diagonal.
struct DeviceProfile {
  int width = 1080;
  int height = 1920;
  float inches = 6.0f;
  friend bool operator==(const DeviceProfile&, const DeviceProfile&) = default;
};

// The screen the game lays itself out for: pixel size, dots per inch and the safe area clear of
// notches (screen pixels, origin bottom-left). Set by the application at start-up, from the SDL
// display in a window or from --device in headless runs; until then (and after Reset) it is the
// default phone, 1080 x 1920 at 6 inches. Main thread only.
class DeviceMetrics {
 public:
  static constexpr DeviceProfile kDefaultPhone{1080, 1920, 6.0f};

  DeviceMetrics() = delete;

  static int Width();
  static int Height();
  static float Dpi();
  static Rect SafeArea();

  static void Set(int width, int height, float dpi, const Rect& safeArea);
  // The dpi that gives the device's diagonal; the safe area is the whole screen.
  static void SetFromProfile(const DeviceProfile& device);
  // From an SDL display (SDL's video subsystem must be up): its current mode's size and its
  // diagonal dpi, the whole screen as the safe area. When SDL cannot tell, logs one line and
  // leaves the metrics as they are (no mode) or takes 96 dpi (no dpi); false when no mode.
  static bool SetFromDisplay(int displayIndex);
  // The devices ParseDeviceProfile accepts: real screens, from a watch to a large tablet. Larger
  // canvases overflow the software renderer's buffers and the layout's int arithmetic.
  static constexpr int kMinDeviceSide = 64;
  static constexpr int kMaxDeviceSide = 4096;
  static constexpr float kMinDeviceInches = 1.0f;
  static constexpr float kMaxDeviceInches = 40.0f;
  // WIDTHxHEIGHT[@INCHES]: whole pixel counts of kMinDeviceSide..kMaxDeviceSide, a diagonal of
  // kMinDeviceInches..kMaxDeviceInches (6 when left out); nothing else may surround or follow.
  static std::optional<DeviceProfile> ParseDeviceProfile(std::string_view text);
  static void Reset();
};

}  // namespace engine
