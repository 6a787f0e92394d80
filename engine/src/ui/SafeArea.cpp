/*
 * Turns the screen's safe area into the anchors of a RectTransform, so the rectangle covers that
 * part of its parent. Apply takes the area and the screen size from the UISystem and hands them to
 * Fit; without a UISystem it warns and changes nothing.
 */
#include "engine/ui/SafeArea.hpp"

#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine {

void SafeArea::Fit(RectTransform& rect, const Rect& safeArea, glm::vec2 screenSize) {
  // Keeps the divisions below away from zero: a 0 by 0 screen counts as 1 by 1.
  screenSize = glm::max(screenSize, glm::vec2(1.0f));
  // On a 1000 by 2000 screen, an area from (0, 100) to (1000, 1900) gives anchors (0, 0.05) and
  // (1, 0.95).
  rect.SetAnchors(safeArea.Min() / screenSize, safeArea.Max() / screenSize);
}

void SafeArea::Apply() {
  const UISystem* ui = Engine::HasInstance() ? Engine::Instance().GetSystem<UISystem>() : nullptr;
  if (ui == nullptr) {
    Console::Warning("SafeArea on '" + gameObject().Name() +
                     "': no UISystem to read the safe area from; layout left as authored");
    return;
  }
  Fit(RectTransform::Ensure(gameObject()), ui->ScreenSafeArea(), ui->ScreenSize());
}

void SafeArea::Awake() {
  RectTransform::Ensure(gameObject());
}

}  // namespace engine
