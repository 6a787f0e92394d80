#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Color.hpp"
#include "engine/ui/Image.hpp"

namespace engine {
class Text;
}  // namespace engine

// The picture of a perk (its choice-button icon, its cannon-part icon): either a picture asset,
// or a coloured shape with a short glyph drawn over it, so a catalogue needs no image files.
//
// Authored as {"picture": "sprites/x.png"} or {"shape": "circle", "color": "#E0483E",
// "glyph": "ATK", "glyphColor": "#FFFFFF"}; every member is optional. Shapes are "rectangle",
// "rounded" and "circle". A plain value record.
struct PerkIcon {
  std::string picture;
  engine::ImageShape shape = engine::ImageShape::Circle;
  engine::Color color = engine::Color::kWhite;
  std::string glyph;
  engine::Color glyphColor = engine::Color::kWhite;

  // Reads the members present; a malformed colour or shape throws nlohmann::json::type_error,
  // which the data-asset loader reports with the asset's path.
  static PerkIcon FromJson(const nlohmann::json& json);

  // Shows the icon: the picture, or the shape in its colour, on `image`; the glyph on
  // `glyphText` when given (emptied for a picture icon, which carries its own drawing).
  void ApplyTo(engine::Image& image, engine::Text* glyphText) const;

  bool operator==(const PerkIcon&) const = default;
};
