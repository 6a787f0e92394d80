#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

// Fits an interface rectangle to the screen's safe area on its first frame: its anchors become
// the safe area (x, y, width, height in pixels) as fractions of the canvas's pixel size, with its
// bottom above the room reserved at the screen's bottom (ScreenReservation), and fits it again
// whenever that room changes.
class SafeAreaController final : public engine::Component {
 public:
  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::RectTransform> safeAreaRect;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Fit();
};
