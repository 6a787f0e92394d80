/*
 * Computes the rectangle at start and again on each reservation change until destroyed.
 */
#include "presentation/SafeAreaController.hpp"

#include "engine/platform/DeviceMetrics.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/SafeArea.hpp"
#include "presentation/ScreenReservation.hpp"

void SafeAreaController::Start() {
  ScreenReservation::Changed.Add(this, &SafeAreaController::Fit);
  Fit();
}

void SafeAreaController::OnDestroy() {
  // Changed is static and outlives this component, so the subscription must end here.
  ScreenReservation::Changed.Remove(this, &SafeAreaController::Fit);
}

void SafeAreaController::Fit() {
  engine::Canvas* target = canvas.Get();
  engine::RectTransform* rect = safeAreaRect.Get();
  if (target == nullptr || rect == nullptr) return;
  const glm::vec2 screen = target->ScreenSize();
  // The scale factor converts the reserved canvas units to pixels, the unit of the safe area.
  engine::SafeArea::Fit(
      *rect, ScreenReservation::Usable(engine::DeviceMetrics::SafeArea(), target->ScaleFactor()),
      screen);
}
