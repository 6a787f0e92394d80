#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

// Fits an interface rectangle to the screen's safe area on its first frame: its anchors become
// the safe area (x, y, width, height in pixels) as fractions of the canvas's pixel size.
class SafeAreaController final : public engine::Component {
 public:
  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::RectTransform> safeAreaRect;

 protected:
  void Start() override;
};
