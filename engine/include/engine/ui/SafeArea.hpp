#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

class RectTransform;

// Keeps an interface rectangle inside the device's safe area (clear of notches and rounded
// corners). On its first frame, and whenever Apply is called, it sets the anchors of its
// object's RectTransform to the safe area as fractions of the screen; sizeDelta and
// anchoredPosition stay as authored (zero for a rectangle that should fill the safe area).
class SafeArea final : public Component {
 public:
  // anchorMin = safe.Min() / screen, anchorMax = safe.Max() / screen. The rectangle should sit
  // directly under a canvas, whose rectangle is the screen.
  static void Fit(RectTransform& rect, const Rect& safeArea, glm::vec2 screenSize);

  // Fits this object's rectangle to the safe area and screen size of the running UISystem; with
  // no UISystem it logs one line and leaves the layout as it is.
  void Apply();

 protected:
  void Awake() override;
  void Start() override { Apply(); }
};

}  // namespace engine
