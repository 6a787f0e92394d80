#pragma once

#include "engine/core/Event.hpp"
#include "engine/ui/Rect.hpp"

// Room at the bottom of the screen that the game's play and interface keep clear of, in
// interface (canvas) units: the banner area while it is shown (BannerCanvas sets it). Whatever
// fits itself to the safe area (the interface's safe rectangle, the camera's floor) fits to
// Usable() instead, when it is built and again on Changed. Process-wide; main thread only.
class ScreenReservation {
 public:
  ScreenReservation() = delete;

  static float BottomUnits() { return bottomUnits_; }
  // Sets the room (negative counts as none) and raises Changed when it changed.
  static void SetBottomUnits(float units);
  // `safeArea` (pixels, origin bottom-left) with its bottom raised above the reserved room, which
  // is `pixelsPerUnit` pixels per interface unit high, measured from the screen's bottom edge.
  static engine::Rect Usable(const engine::Rect& safeArea, float pixelsPerUnit);
  // Back to no room, without telling anyone (a new process, tests).
  static void Reset() { bottomUnits_ = 0.0f; }

  static inline engine::Event<void()> Changed;

 private:
  static inline float bottomUnits_ = 0.0f;
};
