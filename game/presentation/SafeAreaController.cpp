#include "presentation/SafeAreaController.hpp"

#include "engine/platform/DeviceMetrics.hpp"
#include "engine/ui/SafeArea.hpp"

void SafeAreaController::Start() {
  engine::Canvas* target = canvas.Get();
  engine::RectTransform* rect = safeAreaRect.Get();
  if (target == nullptr || rect == nullptr) return;
  const glm::vec2 screen = target->ScreenSize();
  engine::SafeArea::Fit(*rect, engine::DeviceMetrics::SafeArea(), screen);
}
