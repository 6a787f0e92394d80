/*
 * Derives the screen classes from pixel size and density, with the instance queries passing the
 * current device metrics to the static forms.
 */
#include "presentation/SystemControlManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform/DeviceMetrics.hpp"

float SystemControlManager::DiagonalInches(int width, int height, float dpi) {
  const float w = static_cast<float>(width) / dpi;
  const float h = static_cast<float>(height) / dpi;
  return std::sqrt(w * w + h * h);
}

bool SystemControlManager::IsTablet(int width, int height, float dpi) {
  const int longer = std::max(width, height);
  const int shorter = std::min(width, height);
  // Guards the integer division below against a zero side.
  if (shorter <= 0) return false;
  // For example, 2048 x 1536 at 264 dpi is about 9.7 inches with 2048 / 1536 = 1, a tablet.
  return DiagonalInches(width, height, dpi) > 6.5f && longer / shorter < 2;
}

bool SystemControlManager::IsTallScreen(int width, int height) {
  if (width <= 0) return true;
  const double ratio = static_cast<double>(height) / static_cast<double>(width);
  // 1080 x 1920 gives 1.78, so false; 1536 x 2048 gives 1.33, so true, which is why tablets must
  // be tested first.
  return ratio <= static_cast<double>(1.7f) || ratio >= static_cast<double>(1.8f);
}

bool SystemControlManager::IsIpad() const {
  return IsTablet(engine::DeviceMetrics::Width(), engine::DeviceMetrics::Height(),
                  engine::DeviceMetrics::Dpi());
}

bool SystemControlManager::AboveIphone8() const {
  return IsTallScreen(engine::DeviceMetrics::Width(), engine::DeviceMetrics::Height());
}

float SystemControlManager::DeviceDiagonalSizeInInches() const {
  return DiagonalInches(engine::DeviceMetrics::Width(), engine::DeviceMetrics::Height(),
                        engine::DeviceMetrics::Dpi());
}
