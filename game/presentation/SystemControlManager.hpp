#pragma once

#include "core/registry/ScriptableBase.hpp"

// Sorts the device into one of three classes by its screen: tablet (IsIpad), tall phone
// (AboveIphone8) or classic 16:9 phone (neither). Callers test IsIpad first, then AboveIphone8,
// and otherwise use the classic-phone values. A data asset registered with the managers
// registry; authored as {"type": "SystemControlManager"}.
//
// The instance queries read the running device's metrics (engine::DeviceMetrics); the static forms
// take them as arguments (width and height in pixels, dots per inch).
class SystemControlManager : public ScriptableBase {
 public:
  // sqrt((w / dpi)^2 + (h / dpi)^2), in single precision.
  static float DiagonalInches(int width, int height, float dpi);
  // Diagonal over 6.5 inches and a whole-number side ratio (longer / shorter, remainder dropped)
  // below 2.
  static bool IsTablet(int width, int height, float dpi);
  // h / w (double precision) at most the float value of 1.7 or at least that of 1.8: anything
  // but a ratio strictly between them, the classic phone.
  static bool IsTallScreen(int width, int height);

  bool IsIpad() const;
  bool AboveIphone8() const;
  float DeviceDiagonalSizeInInches() const;
};
