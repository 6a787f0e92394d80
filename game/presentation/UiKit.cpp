/*
 * Builds interface pieces by layering a few primitives. Element, Fill, Paint and Label forward to
 * engine::UiBuild, and the larger pieces combine them: CaptionButton and Plate paint a dark base,
 * lay a graded face inside it and hand back the base object. Proportions such as corner radius and
 * caption size follow the requested height, while the face insets are fixed in canvas units.
 */
#include "presentation/UiKit.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBuild.hpp"
#include "presentation/audio/SoundFeedback.hpp"

using engine::Color;
using engine::GameObject;
using glm::vec2;

GameObject& UiKit::Element(std::string name, engine::Transform& parent, vec2 anchorMin,
                           vec2 anchorMax, vec2 pivot, vec2 position, vec2 size) {
  return engine::UiBuild::Element(std::move(name), parent, anchorMin, anchorMax, pivot, position,
                                  size);
}

GameObject& UiKit::Fill(std::string name, engine::Transform& parent) {
  return engine::UiBuild::Fill(std::move(name), parent);
}

engine::Image& UiKit::Paint(GameObject& object, const Color& color, engine::ImageShape shape,
                            float cornerRadius, bool raycastTarget) {
  return engine::UiBuild::Paint(object, color, shape, cornerRadius, raycastTarget);
}

engine::Image& UiKit::Graded(engine::Image& image, const Color& from, const Color& to,
                             bool vertical) {
  image.SetColor(Color::kWhite);
  image.SetGradient(from, to, vertical);
  return image;
}

engine::Text& UiKit::Label(GameObject& object, std::string_view text, float size,
                           engine::TextAlign align, bool bold, const Color& color) {
  return engine::UiBuild::Label(object, text, size, color, bold, align);
}

engine::Text& UiKit::ShadowedLabel(GameObject& object, std::string_view text, float size,
                                   const Color& color) {
  // The offset grows with the text: size 100 moves the shadow 6 right and 8 down.
  GameObject& shadow = Element("Shadow", object.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                               {size * 0.06f, -size * 0.08f}, {0, 0});
  Label(shadow, text, size, engine::TextAlign::Center, true, UiPalette::kTitleShadow)
      .SetWrap(false);
  engine::Text& label =
      Label(Fill("Face", object.transform()), text, size, engine::TextAlign::Center, true, color);
  // Wrapping is off on both copies so that their lines cannot break differently and drift apart.
  label.SetWrap(false);
  return label;
}

GameObject& UiKit::CaptionButton(std::string name, engine::Transform& parent, vec2 position,
                                 vec2 size, const Color& color, const Color& dark,
                                 std::string_view caption, bool shadowed) {
  GameObject& object =
      Element(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  // The base keeps the default raycast target, so it is what receives the touches for the Button.
  Paint(object, dark, engine::ImageShape::RoundedRectangle, size.y * 0.3f);
  auto& button = object.AddComponent<engine::Button>();
  button.SetPressedScale(0.95f);
  object.AddComponent<SoundFeedback>().audioType = AudioType::ButtonClick;
  // The negative size shrinks the stretched face by 14 and 22, and the shift of 7 leaves 18 units
  // of base below but only 4 above, which gives the raised look. A 400 x 140 button gets a 386 x
  // 118 face.
  GameObject& face =
      Element("Face", object.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 7}, {-14, -22});
  auto& image = Paint(face, color, engine::ImageShape::RoundedRectangle, size.y * 0.27f, false);
  // The far end of the gradient is the colour mixed with 30% white: a channel of 0.30 becomes
  // 0.51. Alpha is forced to 1.
  Graded(image, color,
         Color{color.r * 0.7f + 0.3f, color.g * 0.7f + 0.3f, color.b * 0.7f + 0.3f, 1.0f});
  GameObject& label = Fill("Caption", face.transform());
  if (shadowed) {
    ShadowedLabel(label, caption, size.y * 0.42f);
  } else {
    Label(label, caption, size.y * 0.42f).SetWrap(false);
  }
  return object;
}

GameObject& UiKit::Plate(std::string name, engine::Transform& parent, vec2 anchor, vec2 pivot,
                         vec2 position, vec2 size) {
  GameObject& plate = Element(std::move(name), parent, anchor, anchor, pivot, position, size);
  // A radius of half the height rounds the ends fully.
  Paint(plate, UiPalette::kPlateRim, engine::ImageShape::RoundedRectangle, size.y * 0.5f, false);
  GameObject& face =
      Element("Face", plate.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
  // The face is inset 4 on each side, so its radius is 4 smaller to keep the rim even: height 80
  // gives radii 40 and 36.
  auto& image = Paint(face, UiPalette::kPlateFace, engine::ImageShape::RoundedRectangle,
                      size.y * 0.5f - 4, false);
  Graded(image, UiPalette::kPlateFace, UiPalette::kPanel);
  return plate;
}
