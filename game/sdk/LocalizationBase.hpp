#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/registry/ScriptableBase.hpp"
#include "sdk/TextName.hpp"

// The texts of one language: a data asset (type "LocalizationBase") in the resources folder
// "Languages", one file per language.
//
// `language` is the system-language name it serves ("English", "German", ...; see
// engine::SystemLanguage). The SDK's standard texts are named string fields in the order below;
// the game's own texts (TextName beyond the standard block) and the names of perks and upgrades
// ("PERK_FireRate_TITLE", "PERK_FireRate_DESC") live in the "texts" object, by key. A key the
// asset leaves out, or gives as an empty text, has no text here (Find gives nullopt), and the
// caller falls back (LanguageInitializer).
//
// Authored as {"type": "LocalizationBase", "language": "German", "TOAST_MESSAGE_AD": "...", ...,
// "texts": {"PLAY": "SPIELEN", ...}}.
class LocalizationBase : public ScriptableBase {
 public:
  std::string language;

  std::string TOAST_MESSAGE_AD;
  std::string HIGH_SCORE;
  std::string CLAIM;
  std::string FAIL;
  std::string YOU_NEED_MORE_DIAMOND;
  std::string SWIPE_TO_PLAY;
  std::string LVL_TEXT;
  std::string RATE;
  std::string SOUND;
  std::string VIBRATION;
  std::string RESTART;
  std::string EXIT;
  std::string RESUME;
  std::string GET;
  std::string SHOP;
  std::string TAP_AND_HOLD;
  std::string GET_FREE_TEXT;
  std::string UNLOCK_RANDOM_TEXT;
  std::string SUCCESS_TEXT;
  std::string YOU_FAILED_TEXT;
  std::string RETRY_TEXT;
  std::string SECOND_CHANCE_TEXT;
  std::string OPEN_ALL_TEXT;
  std::string CONTINUE_TEXT;
  std::string ON_TEXT;
  std::string OFF_TEXT;
  std::string SHOWROOM_CLAIM_TEXT;
  std::string MUSIC_TEXT;

  // The game's own texts by key.
  std::map<std::string, std::string, std::less<>> texts;

  const std::string& Language() const { return language; }

  // The text of a standard field or of "texts", by key; nullopt when absent or empty.
  std::optional<std::string> Find(std::string_view key) const;
  std::optional<std::string> Find(TextName name) const { return Find(TextNameKey(name)); }

  void Read(const nlohmann::json& data) override;

 private:
  const std::string* Field(std::string_view key) const;
};
