#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "sdk/TextName.hpp"

namespace engine {
class Text;
class TextRenderer;
}  // namespace engine

// Writes a named text of the active language (LanguageInitializer), or a given text, into the
// interface texts of its object; when it has none, into its world-space text meshes instead.
//
// It writes its text when enabled (creating the selector on first use) and again on its first
// frame, and whenever the selector's UpdateActiveLanguage runs. Texts are prepared first: a ";"
// is a line break, and only the first two pieces are kept.
class TextLanguageUpdater final : public engine::Component {
 public:
  TextName textName = TextName::Default;
  std::vector<engine::Handle<engine::Text>> texts;
  std::vector<engine::Handle<engine::TextRenderer>> textMeshes;

  // Writes the text of `textName` ("Default" for Default).
  void UpdateText();
  // Writes `str` with the component's text style: line spacing 0.85, and for interface texts a
  // largest best-fit size of 55.
  void SetNewTextContent(std::string_view str);

  // "a;b;c" -> "a\nb"; a text without ";" is unchanged.
  static std::string Prepare(std::string_view text);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Write(const std::string& text);
};
