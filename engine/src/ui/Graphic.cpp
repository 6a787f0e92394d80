/*
 * Gives a drawable its final colour, the base colour times the tint and faded by the canvas groups
 * around it, and ensures that its object has a RectTransform.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

Color Graphic::DrawColor() const {
  Color c = color_ * tint_;
  c.a *= CanvasGroup::AlphaAt(gameObject());
  return c;
}

RectTransform& Graphic::rectTransform() const {
  return RectTransform::Ensure(gameObject());
}

void Graphic::Awake() {
  RectTransform::Ensure(gameObject());
}

}  // namespace engine
