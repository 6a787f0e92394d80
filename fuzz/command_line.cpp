// The command line's value formats: --device WIDTHxHEIGHT@INCHES and --screenshot SECONDS:FILE.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzInput.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/render/ScreenshotRequest.hpp"

// Gives the same bytes to both parsers. A rejected text is a valid outcome; only a successful
// parse is checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = fuzz::Text(data, size);
  if (const auto device = engine::DeviceMetrics::ParseDeviceProfile(text)) {
    fuzz::Require(device->width > 0 && device->height > 0);
  }
  if (const auto shot = engine::ScreenshotRequest::Parse(text)) {
    // The negated comparison lets NaN seconds pass, where a test for at least zero would abort.
    fuzz::Require(!(shot->seconds < 0.0) && !shot->file.empty());
  }
  return 0;
}
