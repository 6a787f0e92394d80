#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/UiRevision.hpp"
#include "engine/render/Color.hpp"

namespace engine {

class DrawList;
class RectTransform;
struct Rect;

// Base of the visible interface elements (Image, Text). A graphic fills its object's
// RectTransform (added on creation when missing) and is what the pointer hits: with
// `raycastTarget` set, an active, enabled graphic catches the pointer over its rectangle and
// hides whatever lies below it.
//
// The drawn colour is the authored colour times the tint (owned by a Button that targets this
// graphic, white otherwise) times the alpha of the enclosing canvas groups, so press feedback
// and fades never overwrite what game code set.
class Graphic : public Component {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) {
    if (raycastTarget_ != target) UiRevision::Bump();
    raycastTarget_ = target;
  }

  const Color& Tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  // Colour, tint and canvas-group alpha combined.
  Color DrawColor() const;

  RectTransform& rectTransform() const;

  // Draws the graphic filling `rect` (its rectangle in local units); the list's transform is
  // already the element's local-to-screen matrix and its sort key the interface's. Called by
  // UISystem for active, enabled graphics in drawing order.
  virtual void Draw(DrawList& list, const Rect& rect) = 0;

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) { AddUiRole(kUiGraphic); }
  // Subclasses that override Awake call this first.
  void Awake() override;

 private:
  Color color_ = Color::kWhite;
  Color tint_ = Color::kWhite;
  bool raycastTarget_;
};

}  // namespace engine
