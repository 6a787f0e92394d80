/*
 * Fills scene texts from the language assets and keeps them within their space. Localize registers
 * the texts with an updater, writes them and then applies best fit; LeadWithGlyph measures the
 * finished caption, so it has to come afterwards. World-space meshes are shrunk separately by
 * FitMeshes.
 */
#include "scenes/SceneText.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "sdk/LanguageInitializer.hpp"
#include "sdk/TextLanguageUpdater.hpp"

void SceneText::FitToBox(engine::GameObject& object, float minScale) {
  for (engine::Text* text : object.GetComponentsInChildren<engine::Text>(true)) {
    // A text already on best fit keeps its stored maximum, so repeated calls do not shrink it
    // further.
    const float size = text->BestFit() ? text->BestFitMaxSize() : text->FontSize();
    text->SetBestFitSizes(size * minScale, size);
    text->SetBestFit(true);
  }
}

void SceneText::FitMeshes(engine::GameObject& object, float maxWidth) {
  for (engine::TextRenderer* mesh : object.GetComponentsInChildren<engine::TextRenderer>(true)) {
    // The width grows with the size; a few rounds settle the rounding of the glyph advances.
    for (int round = 0; round < 4; ++round) {
      const float width = mesh->Layout().Size().x;
      // The zero check also guards the division below.
      if (width <= maxWidth || width <= 0.0f) break;
      mesh->SetSize(mesh->Size() * maxWidth / width * 0.99f);
    }
  }
}

void SceneText::LeadWithGlyph(engine::GameObject& glyph, engine::GameObject& caption, float gap) {
  auto* glyphRect = glyph.GetComponent<engine::RectTransform>();
  auto* captionRect = caption.GetComponent<engine::RectTransform>();
  if (glyphRect == nullptr || captionRect == nullptr) return;
  float width = 0.0f;
  for (engine::Text* text : caption.GetComponentsInChildren<engine::Text>(true)) {
    width = std::max(width, text->Layout().Size().x);
  }
  const float left = captionRect->AnchoredPosition().x - width * 0.5f;
  // With the pivot on its right edge, the glyph is placed by that edge. A centred caption at x =
  // 40 with a 200-wide line and a gap of 10 puts it at -70.
  glyphRect->SetPivot({1.0f, glyphRect->Pivot().y});
  glyphRect->SetAnchoredPosition({left - gap, glyphRect->AnchoredPosition().y});
}

TextLanguageUpdater& SceneText::Localize(engine::GameObject& object, TextName name,
                                         float minScale) {
  auto& updater = object.AddComponent<TextLanguageUpdater>();
  updater.textName = name;
  const std::string text = TextLanguageUpdater::Prepare(LanguageInitializer::Get(name));
  for (engine::Text* label : object.GetComponentsInChildren<engine::Text>(true)) {
    updater.texts.emplace_back(label);
    label->SetText(text);
  }
  // Meshes are a fallback: one interface text anywhere below the object leaves them untouched.
  if (updater.texts.empty()) {
    for (engine::TextRenderer* mesh : object.GetComponentsInChildren<engine::TextRenderer>(true)) {
      updater.textMeshes.emplace_back(mesh);
      mesh->SetText(text);
    }
  }
  FitToBox(object, minScale);
  return updater;
}
