#pragma once

#include "sdk/TextName.hpp"

namespace engine {
class GameObject;
}  // namespace engine

class TextLanguageUpdater;

// Ties the interface texts of a scene element to a named text of the language assets.
class SceneText {
 public:
  SceneText() = delete;

  // Adds a TextLanguageUpdater for `name` to `object`, writing to every interface text of the
  // object and its children (a shadowed title has two) or, when there are none, to its text
  // meshes. Each interface text is set to the text at once and shrinks by best fit to as little
  // as `minScale` of its authored size, so a longer language still fits its box.
  static TextLanguageUpdater& Localize(engine::GameObject& object, TextName name,
                                       float minScale = 0.45f);
  // Best fit for a text whose content the game writes (numbers, perk names): from its authored
  // size down to `minScale` of it.
  static void FitToBox(engine::GameObject& object, float minScale = 0.45f);
  // Puts `glyph` (an icon element beside `caption`, under the same parent) just before the
  // centred line of `caption`'s text, `gap` units from it, so icon and words read as one group
  // whatever the language's length. Call once the caption has its text (after Localize).
  static void LeadWithGlyph(engine::GameObject& glyph, engine::GameObject& caption, float gap);
  // World-space texts have no box: shrinks every text mesh of `object` and its children whose
  // line is wider than `maxWidth` (local units) until it fits.
  static void FitMeshes(engine::GameObject& object, float maxWidth);
};
