/*
 * Works out from the screen size and its usable area where the camera stands, how much it shows,
 * and where the status strip ends and enemies spawn. Current gathers the live values and brings
 * them to one pixel scale; For does the arithmetic from its arguments alone, so it can be called
 * for any screen.
 */
#include "scenes/FieldLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/platform/DeviceMetrics.hpp"
#include "engine/render/RenderSystem.hpp"
#include "presentation/ScreenReservation.hpp"

float FieldLayout::CanvasMatch(glm::vec2 screen) {
  if (screen.x <= 0.0f || screen.y <= 0.0f) return 0.0f;
  return screen.x / screen.y > kReferenceScreen.x / kReferenceScreen.y ? 1.0f : 0.0f;
}

float FieldLayout::CanvasScale(glm::vec2 screen) {
  if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  // As engine::Canvas computes it for the reference resolution and the match above.
  const float logWidth = std::log2(screen.x / kReferenceScreen.x);
  // The match is either 0 or 1, so the blend yields the plain width ratio or height ratio: a
  // taller screen twice the reference width gives 2.
  const float logHeight = std::log2(screen.y / kReferenceScreen.y);
  return std::exp2(logWidth + (logHeight - logWidth) * CanvasMatch(screen));
}

FieldLayout FieldLayout::For(glm::vec2 screen, const engine::Rect& safeArea) {
  engine::Rect safe = safeArea;
  if (screen.x <= 0.0f || screen.y <= 0.0f) {
    screen = kReferenceScreen;
    safe = {0.0f, 0.0f, screen.x, screen.y};
  }
  if (safe.width <= 0.0f || safe.height <= 0.0f) safe = {0.0f, 0.0f, screen.x, screen.y};

  FieldLayout layout;
  const float aspect = screen.x / screen.y;
  // On narrow screens the height grows until kViewHalfWidth fits on each side of the centre.
  layout.orthographicSize = std::max(kMinHalfHeight, kViewHalfWidth / aspect);
  layout.viewHalfWidth = layout.orthographicSize * aspect;
  // Turns pixel distances into world units: at 50 pixels per unit, a safe area starting 100 pixels
  // up puts the view's bottom 2 units below the floor.
  const float pixelsPerUnit = screen.y / (2.0f * layout.orthographicSize);
  // The safe area's bottom edge is the floor.
  layout.viewBottom = kFloorY - safe.y / pixelsPerUnit;
  layout.viewTop = layout.viewBottom + 2.0f * layout.orthographicSize;
  layout.cameraPosition = {0.0f, layout.viewBottom + layout.orthographicSize};

  const float stripBottomPixels = safe.YMax() - kStripHeight * CanvasScale(screen);
  layout.stripBottom = layout.viewBottom + stripBottomPixels / pixelsPerUnit;
  layout.spawnHeight = layout.stripBottom + kSpawnDrop;
  return layout;
}

FieldLayout FieldLayout::Current() {
  const engine::RenderSystem* render = engine::RenderSystem::Current();
  const glm::vec2 screen = render != nullptr ? render->ScreenSize() : kReferenceScreen;
  engine::Rect safe = engine::DeviceMetrics::SafeArea();
  // The device's pixels may differ from the logical screen's (a window shows the canvas scaled).
  const float deviceWidth = static_cast<float>(engine::DeviceMetrics::Width());
  const float deviceHeight = static_cast<float>(engine::DeviceMetrics::Height());
  if (deviceWidth > 0.0f && deviceHeight > 0.0f) {
    const glm::vec2 scale(screen.x / deviceWidth, screen.y / deviceHeight);
    // A device twice as wide as the logical screen gives a scale of 0.5, halving the horizontal
    // edges.
    safe = engine::Rect::FromMinMax(safe.Min() * scale, safe.Max() * scale);
  }
  return For(screen, ScreenReservation::Usable(safe, CanvasScale(screen)));
}
