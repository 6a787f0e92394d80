/*
 * Resolves a text name to a string of the active language, turns its ";" into a line break and
 * writes the result to the labels. UpdateText and SetNewTextContent both go through Prepare, and
 * both choose their target by whether `texts` has entries, not by whether those handles still
 * resolve. Only SetNewTextContent touches the style; UpdateText leaves spacing and size as they
 * are.
 */
#include "sdk/TextLanguageUpdater.hpp"

#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "sdk/LanguageInitializer.hpp"

namespace {

constexpr float kLineSpacing = 0.85f;
constexpr float kBestFitMaxSize = 55.0f;

}  // namespace

std::string TextLanguageUpdater::Prepare(std::string_view text) {
  const auto first = text.find(';');
  if (first == std::string_view::npos) return std::string(text);
  const std::string_view rest = text.substr(first + 1);
  // For "a;b;c" the rest is "b;c" and this keeps "b". Without a second ";" find returns npos, and
  // substr then takes the whole rest. A text ending in its only ";" gives an empty second line.
  const std::string_view second = rest.substr(0, rest.find(';'));
  std::string out(text.substr(0, first));
  out += '\n';
  out += second;
  return out;
}

void TextLanguageUpdater::OnEnable() {
  LanguageInitializer::Instance();
  UpdateText();
}

void TextLanguageUpdater::Start() {
  UpdateText();
}

void TextLanguageUpdater::UpdateText() {
  // Default is answered from the built-in table and never asks LanguageInitializer, so it has no
  // translation.
  Write(Prepare(textName == TextName::Default ? std::string(TextNameEnglish(TextName::Default))
                                              : LanguageInitializer::Get(textName)));
}

void TextLanguageUpdater::Write(const std::string& text) {
  if (!texts.empty()) {
    for (const auto& handle : texts) {
      if (engine::Text* label = handle.Get()) label->SetText(text);
    }
    // The meshes are a fallback for an empty `texts` list only; a list whose handles are all dead
    // still ends here and writes nothing.
    return;
  }
  for (const auto& handle : textMeshes) {
    if (engine::TextRenderer* mesh = handle.Get()) mesh->SetText(text);
  }
}

void TextLanguageUpdater::SetNewTextContent(std::string_view str) {
  const std::string text = Prepare(str);
  if (!texts.empty()) {
    for (const auto& handle : texts) {
      if (engine::Text* label = handle.Get()) {
        label->SetLineSpacing(kLineSpacing);
        label->SetBestFitMaxSize(kBestFitMaxSize);
        label->SetText(text);
      }
    }
    return;
  }
  for (const auto& handle : textMeshes) {
    if (engine::TextRenderer* mesh = handle.Get()) {
      mesh->SetLineSpacing(kLineSpacing);
      mesh->SetText(text);
    }
  }
}
