#pragma once

#include <array>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/UiRevision.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

class Canvas;
class GameObject;

// Layout of an interface element inside its parent's rectangle.
//
// The parent rectangle is that of the nearest ancestor with a RectTransform, or the whole canvas
// when the nearest such ancestor is a Canvas; objects in between without a RectTransform are
// transparent. The element's anchors are fractions of the parent rectangle:
//   anchor box   from parent.PointAt(anchorMin) to parent.PointAt(anchorMax)
//   size         anchor box size + sizeDelta
//   pivot point  the point of the anchor box at `pivot` + anchoredPosition
// and the element's rectangle is placed so that its own `pivot` fraction sits on the pivot point.
// Equal anchors make a fixed-size element (sizeDelta is its size); anchors apart stretch it with
// the parent (sizeDelta is the difference).
//
// The object's Transform contributes its local scale (x, y) and its rotation about the screen
// axis, both about the pivot; its position is not used under a canvas. All values are in canvas
// units; a canvas turns them into screen pixels. An element not under any canvas is laid out in
// an empty parent rectangle at the screen origin.
//
// Values are computed on demand from the parent chain, so they always reflect the current tree.
class RectTransform final : public Component {
 public:
  RectTransform() { AddUiRole(kUiRect); }
  // An element's placement in a given parent rectangle: its rectangle in its own local units
  // (pivot at the origin) and the matrix from those units to the parent's.
  struct Placement {
    Rect rect;
    glm::mat3 toParent{1.0f};
  };
  // An element's rectangle in its local units and the matrix to screen pixels.
  struct Frame {
    Rect rect;
    glm::mat3 toScreen{1.0f};
  };

  // The RectTransform of `object`, added when it has none.
  static RectTransform& Ensure(GameObject& object);

  glm::vec2 AnchorMin() const { return anchorMin_; }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMin(glm::vec2 anchor) { Assign(anchorMin_, anchor); }
  void SetAnchorMax(glm::vec2 anchor) { Assign(anchorMax_, anchor); }
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    Assign(anchorMin_, min), Assign(anchorMax_, max);
  }
  glm::vec2 Pivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot) { Assign(pivot_, pivot); }
  glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 position) { Assign(anchoredPosition_, position); }
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 size) { Assign(sizeDelta_, size); }

  // Gives the rectangle this width (height) in the current parent, keeping the anchors: sets the
  // sizeDelta component that yields it.
  void SetWidth(float width);
  void SetHeight(float height);

  // A visual-only scale about the pivot (press feedback of buttons): applied when drawing, not
  // by layout queries or hit tests, so a pressed element does not shrink out from under the
  // pointer. 1 by default.
  float DrawScale() const { return drawScale_; }
  void SetDrawScale(float scale) { drawScale_ = scale; }

  // Placement in `parentRect` (in the parent's local units). With `withDrawScale` the draw scale
  // is included in the matrix.
  Placement PlaceIn(const Rect& parentRect, bool withDrawScale = false) const;

  // The rectangle in local units, pivot at the origin.
  Rect LocalRect() const { return GetFrame().rect; }
  Frame GetFrame() const;
  glm::mat3 LocalToScreen() const { return GetFrame().toScreen; }
  // Corners on screen, counter-clockwise from the local bottom-left one.
  std::array<glm::vec2, 4> ScreenCorners() const;
  // The smallest screen rectangle holding the corners (the element itself when not rotated).
  Rect ScreenRect() const;
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;
  glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;
  // Where the pivot is on screen; setting it moves anchoredPosition.
  glm::vec2 PivotScreenPosition() const;
  void SetPivotScreenPosition(glm::vec2 screenPoint);

  // The canvas this element is laid out in: the nearest Canvas on this object or above, or
  // nullptr.
  Canvas* GetCanvas() const;

 private:
  // Layout values change through here so that hit tests learn of it (UiRevision).
  static void Assign(glm::vec2& field, glm::vec2 value) {
    if (field == value) return;
    field = value;
    UiRevision::Bump();
  }
  Frame ParentFrame() const;
  Rect ParentRect() const { return ParentFrame().rect; }

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  float drawScale_ = 1.0f;
};

}  // namespace engine
