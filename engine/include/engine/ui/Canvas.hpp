#pragma once

#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

// The root of an interface tree drawn over the whole screen, on top of the world (a screen-space
// overlay). Elements below it are laid out in canvas units: the canvas is as many units wide and
// high as the screen divided by its scale factor, which keeps a layout authored for the reference
// resolution (1080 x 1920) in proportion on any screen:
//   scale = 2 ^ lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), match)
// so match 0 follows the width, 1 the height, and values between blend the two.
//
// The screen size is pushed by UISystem every frame (and read from it when the canvas wakes);
// without a UISystem the canvas assumes a screen of the reference resolution until told.
//
// Canvases draw in ascending sort order, ties in the order they were enabled; within a canvas,
// parents before children and earlier siblings before later ones. A canvas below another canvas
// is a root of its own: its elements do not follow the outer canvas.
class Canvas final : public Component {
 public:
  Canvas() { AddUiRole(kUiCanvas); }
  static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

  glm::vec2 ReferenceResolution() const { return referenceResolution_; }
  // Non-positive components are a programming error.
  void SetReferenceResolution(glm::vec2 resolution);
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);  // clamped to [0, 1]
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order);

  // Screen size in pixels.
  glm::vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(glm::vec2 size);

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // Size in canvas units.
  glm::vec2 Size() const;
  // The canvas rectangle in its own units: (0, 0) at the screen's bottom-left corner.
  Rect LocalRect() const { return Rect{0.0f, 0.0f, Size().x, Size().y}; }
  // Canvas units to screen pixels.
  glm::mat3 LocalToScreen() const;

  // Enabled canvases on active objects, sorted for drawing (sort order, then enable order).
  // Kept sorted between changes; the list is valid until a canvas is enabled, disabled or given
  // another sort order, so copy it to walk it while that may happen.
  static const std::vector<Canvas*>& ActiveCanvases();

  ~Canvas() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec2 referenceResolution_ = kReferenceResolution;
  float match_ = 0.5f;
  int sortOrder_ = 0;
  glm::vec2 screenSize_ = kReferenceResolution;
};

}  // namespace engine
