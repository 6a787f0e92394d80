/*
 * Stores the reserved height and cuts it from safe areas on request.
 */
#include "presentation/ScreenReservation.hpp"

#include <algorithm>

void ScreenReservation::SetBottomUnits(float units) {
  units = std::max(units, 0.0f);
  if (units == bottomUnits_) return;
  bottomUnits_ = units;
  Changed.Invoke();
}

engine::Rect ScreenReservation::Usable(const engine::Rect& safeArea, float pixelsPerUnit) {
  const float reserved = bottomUnits_ * std::max(pixelsPerUnit, 0.0f);
  if (reserved <= safeArea.y) return safeArea;
  const float top = safeArea.YMax();
  // The top edge stays: y 100, height 1800 and 150 reserved give y 150, height 1750.
  return engine::Rect{safeArea.x, reserved, safeArea.width, std::max(top - reserved, 0.0f)};
}
