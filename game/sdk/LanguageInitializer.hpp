#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "sdk/TextName.hpp"

class LocalizationBase;
class TextLanguageUpdater;

// Picks the language of this scene load and gives the texts of the game in it.
//
// Instance() is the scene's selector: the stored one while it lives, else one found among the
// scene's objects, else a new object "LanguageInitializer" whose Languages are every
// LocalizationBase asset of the resources folder "Languages" (in name order), with the language
// already selected. It is not kept across scene loads.
//
// The language is the first asset whose `language` is the system's (engine::SystemLanguage, which
// --language overrides), else the first English one, else none. A text comes from the active
// language, else from the English asset (a language that leaves a text out still shows it), else
// the built-in English of TextName. Main thread only.
class LanguageInitializer final : public engine::Component {
 public:
  static constexpr std::string_view kLanguagesFolder = "Languages";
  static constexpr std::string_view kEnglish = "English";
  static constexpr std::string_view kAssetType = "LocalizationBase";

  std::vector<std::shared_ptr<LocalizationBase>> Languages;

  static LanguageInitializer& Instance();
  // Forgets the stored selector (tests).
  static void ResetInstance();

  // Selects `selectedLanguage` when given, otherwise by the system language as above.
  void Init(std::shared_ptr<LocalizationBase> selectedLanguage = nullptr);
  // Selects the language again and rewrites every text component of the scene.
  void UpdateActiveLanguage();

  LocalizationBase* ActiveLanguage() const { return activeLanguage.get(); }

  // The text of `name` in the active language, as authored (";" kept).
  std::string Text(TextName name) const;
  // The text of an asset key (perk and upgrade names), or `fallback` when no asset has it.
  std::string Text(std::string_view key, std::string_view fallback) const;

  // Shorthands on Instance(): the text, and the text with "{0}" replaced by `value`.
  static std::string Get(TextName name);
  static std::string Get(std::string_view key, std::string_view fallback);
  static std::string Format(TextName name, std::string_view value);

 protected:
  void OnDestroy() override;

 private:
  std::optional<std::string> Lookup(std::string_view key) const;
  LocalizationBase* English() const;

  std::shared_ptr<LocalizationBase> activeLanguage;
  std::vector<engine::Handle<TextLanguageUpdater>> textUpdaters;
};
