#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Color.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

class GameObject;
class Transform;

// The plain steps of building an interface in code, shared by every layer that draws its own
// panels (the game's kit, the platform's stand-in screens). Positions and sizes are canvas units;
// an element is placed the RectTransform way: `anchorMin`/`anchorMax` are fractions of the
// parent's rectangle, `pivot` the element's own point that sits at the anchors plus `position`,
// `size` its size for equal anchors or what it adds to the stretched anchor box otherwise. The
// objects made belong to their scene; the references returned are valid while they live.
class UiBuild {
 public:
  UiBuild() = delete;

  // An interface object named `name` under `parent`, with its RectTransform placed as above.
  static GameObject& Element(std::string name, Transform& parent, glm::vec2 anchorMin,
                             glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                             glm::vec2 size);
  // An element covering its parent exactly.
  static GameObject& Fill(std::string name, Transform& parent);

  // Gives `object` an Image of one colour and shape; a raycast target takes touches (and keeps
  // them from what lies under it).
  static Image& Paint(GameObject& object, const Color& color, ImageShape shape, float cornerRadius,
                      bool raycastTarget);

  // Gives `object` a Text in `color`, aligned by `align` and centred vertically.
  static Text& Label(GameObject& object, std::string_view text, float size, const Color& color,
                     bool bold, TextAlign align = TextAlign::Center);
};

}  // namespace engine
