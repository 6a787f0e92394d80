/*
 * Parses an icon from JSON and draws it on an image with an optional text on top. Absent members
 * fall back to the defaults of a new PerkIcon, and present but invalid ones throw. When both a
 * picture and a shape are given, the picture wins at drawing time.
 */
#include "progression/perks/PerkIcon.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/ui/Text.hpp"

namespace {

engine::Color ReadColor(const nlohmann::json& json, const char* key, engine::Color fallback) {
  const auto found = json.find(key);
  if (found == json.end()) return fallback;
  const std::string text = found->get<std::string>();
  // Hex is tried first, as for "#E0483E", then the colour names. Text that fits neither throws
  // instead of using the fallback, so a typing mistake does not pass as the default colour.
  std::optional<engine::Color> color = engine::Color::FromHex(text);
  if (!color) color = engine::Color::FromName(text);
  if (!color) {
    throw nlohmann::json::type_error::create(
        302, std::string("icon member \"") + key + "\" is not a colour: " + text, &json);
  }
  return *color;
}

engine::ImageShape ReadShape(const nlohmann::json& json, engine::ImageShape fallback) {
  const auto found = json.find("shape");
  if (found == json.end()) return fallback;
  const std::string name = found->get<std::string>();
  // The match is exact, so "Circle" with a capital is refused.
  if (name == "rectangle") return engine::ImageShape::Rectangle;
  if (name == "rounded") return engine::ImageShape::RoundedRectangle;
  if (name == "circle") return engine::ImageShape::Circle;
  throw nlohmann::json::type_error::create(302, "icon shape is unknown: " + name, &json);
}

}  // namespace

PerkIcon PerkIcon::FromJson(const nlohmann::json& json) {
  PerkIcon icon;
  if (!json.is_object()) {
    throw nlohmann::json::type_error::create(302, "an icon must be a JSON object", &json);
  }
  icon.picture = json.value("picture", std::string());
  icon.shape = ReadShape(json, icon.shape);
  icon.color = ReadColor(json, "color", icon.color);
  icon.glyph = json.value("glyph", std::string());
  icon.glyphColor = ReadColor(json, "glyphColor", icon.glyphColor);
  return icon;
}

void PerkIcon::ApplyTo(engine::Image& image, engine::Text* glyphText) const {
  if (!picture.empty()) {
    image.SetPicture(picture);
    // White clears the tint a shape icon may have left on the same image, which would otherwise
    // colour the picture.
    image.SetColor(engine::Color::kWhite);
    if (glyphText != nullptr) glyphText->SetText("");
    return;
  }
  // The same image can show one perk after another, so a picture from an earlier icon has to go
  // before the shape is set.
  image.ClearPicture();
  image.SetShape(shape);
  image.SetColor(color);
  if (glyphText != nullptr) {
    glyphText->SetText(glyph);
    glyphText->SetColor(glyphColor);
  }
}
