#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/Rect.hpp"

// Where the play field sits on a given screen. The field is authored in world units (walls at
// x = +-5.4, the floor at -9.6, the base line at -7.6); the camera is fitted so that
//   - the field's width plus a strip of each side wall is always in view (tall phones zoom out,
//     tablets see more of the walls),
//   - the bottom of the safe area is the floor, so the cannon stays under the thumb,
//   - the status strip (the top kStripHeight canvas units of the safe area) covers the field's
//     top; barrels are spawned right under its lower edge, so they slide out from under it and
//     nothing is hit or bursts where the strip hides it.
// A tall screen therefore has a taller field above the rope; everything below it is the same
// on every device. Values are computed once per scene load, from the logical screen and the
// safe area in the same pixels (origin bottom-left, y up).
class FieldLayout {
 public:
  static constexpr glm::vec2 kReferenceScreen{1080.0f, 1920.0f};
  // Half the width that must be in view: the field and a strip of each wall.
  static constexpr float kViewHalfWidth = 5.85f;
  // The smallest half height shown (what the reference phone shows at that width).
  static constexpr float kMinHalfHeight = 10.4f;
  static constexpr float kFloorY = -9.6f;
  // Height of the status strip in canvas units, measured down from the safe area's top.
  static constexpr float kStripHeight = 250.0f;
  // How far below the strip's lower edge a barrel's centre starts (a barrel's radius is 0.45,
  // so it starts mostly hidden).
  static constexpr float kSpawnDrop = 0.25f;

  float orthographicSize = kMinHalfHeight;
  glm::vec2 cameraPosition{0.0f, kFloorY + kMinHalfHeight};
  float viewBottom = kFloorY;
  float viewTop = kFloorY + 2.0f * kMinHalfHeight;
  float viewHalfWidth = kViewHalfWidth;
  // World y of the strip's lower edge, and of a spawned barrel's centre.
  float stripBottom = 0.0f;
  float spawnHeight = 0.0f;

  // How the interface canvas scales on `screen` (engine::Canvas match value): by the width on
  // screens taller than the reference, by the height on wider ones, so the reference layout
  // always fits whole and the spare room goes to the long side.
  static float CanvasMatch(glm::vec2 screen);
  // Screen pixels per canvas unit on `screen` with that match.
  static float CanvasScale(glm::vec2 screen);

  // The layout for `screen` with its `safeArea`; a degenerate size falls back to the reference.
  static FieldLayout For(glm::vec2 screen, const engine::Rect& safeArea);
  // For the running program: the render system's logical screen (the reference without one)
  // and the device's safe area scaled to it, above the room reserved at the bottom (the banner
  // area while it is shown, ScreenReservation).
  static FieldLayout Current();
};
