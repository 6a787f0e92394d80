/*
 * Reports the user's language as an English name. An override, when set, wins; otherwise the first
 * locale SDL prefers is joined into a code such as "pt_BR" and looked up by NameForLocale.
 * Whatever cannot be determined becomes "Unknown".
 */
#include "engine/platform/SystemLanguage.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>

namespace engine {
namespace {

struct LanguageName {
  std::string_view code;
  std::string_view name;
};

// Several codes may share a name, as "iw" and "he" do. The size must equal the number of rows: a
// larger one would leave entries with an empty code, which an empty locale would then match.
constexpr std::array<LanguageName, 47> kLanguages{{
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},    {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
}};

constexpr std::string_view kUnknown = "Unknown";

// An empty optional means that no override is set.
std::optional<std::string>& OverrideName() {
  static std::optional<std::string> name;
  return name;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast matters because tolower is undefined for negative char values other than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Matches without regard to case and ignores the region except for Chinese: "pt_BR" splits into
// "pt" and "br" and gives "Portuguese". The returned view points at static text, not at the local
// lowered copy, so it outlives the call.
std::string_view SystemLanguage::NameForLocale(std::string_view locale) {
  const std::string lower = Lower(locale);
  const std::size_t split = lower.find_first_of("-_.@");
  const std::string_view language = std::string_view(lower).substr(0, split);
  const std::string_view rest =
      split == std::string::npos ? std::string_view() : std::string_view(lower).substr(split + 1);
  if (language == "zh") {
    // Script first (Hans / Hant), then the regions that write traditional characters.
    if (rest.starts_with("hant")) return "ChineseTraditional";
    if (rest.starts_with("hans")) return "ChineseSimplified";
    // Prefix tests let trailing parts through, so "zh_TW.UTF-8", whose rest is "tw.utf-8", still
    // counts as traditional.
    if (rest.starts_with("tw") || rest.starts_with("hk") || rest.starts_with("mo")) {
      return "ChineseTraditional";
    }
    if (rest.starts_with("cn") || rest.starts_with("sg")) return "ChineseSimplified";
    // A bare "zh" or a region not listed above leaves the script open.
    return "Chinese";
  }
  const auto it = std::find_if(kLanguages.begin(), kLanguages.end(),
                               [&](const LanguageName& l) { return l.code == language; });
  return it != kLanguages.end() ? it->name : kUnknown;
}

std::string SystemLanguage::Get() {
  if (OverrideName()) return *OverrideName();
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return std::string(kUnknown);
  std::string name(kUnknown);
  // Only the first entry is used; later preferences are not tried even if this one is unknown.
  if (locales[0].language != nullptr) {
    std::string code = locales[0].language;
    if (locales[0].country != nullptr) code += std::string("_") + locales[0].country;
    name = std::string(NameForLocale(code));
  }
  // The list belongs to the caller and is released in one call; name holds its own copy by now.
  SDL_free(locales);
  return name;
}

// An empty name removes the override, so Get never returns an empty override.
void SystemLanguage::Override(std::string name) {
  if (name.empty()) {
    OverrideName().reset();
  } else {
    OverrideName() = std::move(name);
  }
}

void SystemLanguage::ClearOverride() {
  OverrideName().reset();
}
bool SystemLanguage::IsOverridden() {
  return OverrideName().has_value();
}

}  // namespace engine
