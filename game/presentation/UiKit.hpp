#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Color.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/UiPalette.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The building blocks of the game's interface, for scene builders and panels: every element,
// label and button of the menus is made with these, in the colours of UiPalette.
//
// All sizes and positions are canvas units of the 1080 x 1920 portrait reference. An element is
// placed the RectTransform way: `anchorMin`/`anchorMax` are fractions of the parent's rectangle,
// `pivot` the element's own point that sits at the anchors plus `position`, and `size` is the
// element's size for equal anchors or what it adds to the stretched anchor box otherwise.
//
// The objects made belong to the scene like any other (destroyed with it); the functions return
// references to what they made for further set-up, valid as long as the object lives. Build
// inside a construction scope (a scene builder is called in one), so the components wake once
// the whole panel exists.
//
// A new panel, in short:
//
//   GameObject& panel = UiKit::Fill("SettingsPanel", canvasRoot);   // covers the canvas
//   UiKit::Paint(panel, UiPalette::kDim);                            // veil over the field
//   GameObject& card = UiKit::Element("Card", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
//                                     {0.5f, 0.5f}, {0, 0}, {900, 700});
//   UiKit::Paint(card, UiPalette::kCard, engine::ImageShape::RoundedRectangle, 40);
//   UiKit::Label(UiKit::Fill("Title", card.transform()), "SETTINGS", 72);
//   GameObject& close = UiKit::CaptionButton("Close", card.transform(), {0, -250}, {400, 140},
//                                            UiPalette::kPlayGreen, UiPalette::kPlayGreenDark,
//                                            "OK");
//   close.AddComponent<MyCloseButton>();   // the button's behaviour is a component of yours
//   panel.SetActive(false);                // panels start hidden
class UiKit {
 public:
  UiKit() = delete;

  // An interface object named `name` under `parent`, with its RectTransform placed as above.
  static engine::GameObject& Element(std::string name, engine::Transform& parent,
                                     glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                     glm::vec2 position, glm::vec2 size);
  // An element covering its parent exactly.
  static engine::GameObject& Fill(std::string name, engine::Transform& parent);

  // Gives `object` an Image of one colour and shape. Raycast targets take touches (and keep them
  // from what lies under them): switch it off for decoration over a button or the field.
  static engine::Image& Paint(engine::GameObject& object, const engine::Color& color,
                              engine::ImageShape shape = engine::ImageShape::Rectangle,
                              float cornerRadius = 16.0f, bool raycastTarget = true);
  // Turns `image` into a two-colour gradient, `from` at the bottom (left when not vertical) to
  // `to`; the image's own colour is set to white, since it multiplies the gradient.
  static engine::Image& Graded(engine::Image& image, const engine::Color& from,
                               const engine::Color& to, bool vertical = true);

  // Gives `object` a Text: one line (wrapping when it does not fit) centred vertically.
  static engine::Text& Label(engine::GameObject& object, std::string_view text, float size,
                             engine::TextAlign align = engine::TextAlign::Center, bool bold = true,
                             const engine::Color& color = UiPalette::kText);
  // A title that reads over any background: a child "Shadow" with a dark copy offset down and
  // right, and a child "Face" with the text in `color`, both unwrapped. Returns the face's text.
  static engine::Text& ShadowedLabel(engine::GameObject& object, std::string_view text, float size,
                                     const engine::Color& color = UiPalette::kText);

  // A raised button centred on `position` of its parent: a dark base in `dark` carrying the
  // Button (pressed, it shrinks a little), a lighter "Face" graded from `color`, and a caption
  // "Face/Caption" sized to the button. Returns the button's object, for its behaviour component.
  // The caption is shadowed; a caption that a component rewrites through one Text (an amount)
  // is a plain label instead (`shadowed` false), so no stale shadow is left behind it.
  static engine::GameObject& CaptionButton(std::string name, engine::Transform& parent,
                                           glm::vec2 position, glm::vec2 size,
                                           const engine::Color& color, const engine::Color& dark,
                                           std::string_view caption, bool shadowed = true);
  // A read-out plate: a pill with a dark rim and a graded face, anchored at `anchor` of its
  // parent; it takes no touches. Put its text or icons under the returned object.
  static engine::GameObject& Plate(std::string name, engine::Transform& parent, glm::vec2 anchor,
                                   glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
};
