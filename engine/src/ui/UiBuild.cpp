/*
 * Builds UI objects from code. Element creates a child object and sets up its RectTransform, Fill
 * is the case that covers the parent, and Paint and Label add an Image or a Text to an existing
 * object. Each returns a reference, so the caller can adjust the result further.
 */
#include "engine/ui/UiBuild.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

GameObject& UiBuild::Element(std::string name, Transform& parent, glm::vec2 anchorMin,
                             glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                             glm::vec2 size) {
  GameObject& object = GameObject::Create(std::move(name), &parent);
  RectTransform& rect = RectTransform::Ensure(object);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return object;
}

GameObject& UiBuild::Fill(std::string name, Transform& parent) {
  // The anchors span the whole parent and the size delta is zero, so the element takes the
  // parent's size.
  return Element(std::move(name), parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

Image& UiBuild::Paint(GameObject& object, const Color& color, ImageShape shape, float cornerRadius,
                      bool raycastTarget) {
  // Adds a component on each call; it does not look for an existing Image to restyle.
  auto& image = object.AddComponent<Image>();
  image.SetColor(color);
  image.SetShape(shape);
  image.SetCornerRadius(cornerRadius);
  image.SetRaycastTarget(raycastTarget);
  return image;
}

Text& UiBuild::Label(GameObject& object, std::string_view text, float size, const Color& color,
                     bool bold, TextAlign align) {
  auto& label = object.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(color);
  // Vertical alignment is fixed to the middle; a caller that needs another sets it on the returned
  // label.
  label.SetAlignment(align, TextVerticalAlign::Middle);
  label.SetBold(bold);
  return label;
}

}  // namespace engine
