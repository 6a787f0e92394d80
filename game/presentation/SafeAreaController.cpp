#include "presentation/SafeAreaController.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/UISystem.hpp"

void SafeAreaController::Start() {
  engine::Canvas* target = canvas.Get();
  engine::RectTransform* rect = safeAreaRect.Get();
  if (target == nullptr || rect == nullptr) return;
  const glm::vec2 screen = target->ScreenSize();
  engine::Rect safe{0.0f, 0.0f, screen.x, screen.y};
  if (auto* ui = engine::Engine::Instance().GetSystem<engine::UISystem>()) {
    safe = ui->ScreenSafeArea();
  }
  engine::SafeArea::Fit(*rect, safe, screen);
}
