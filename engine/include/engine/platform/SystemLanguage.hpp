#pragma once

#include <string>
#include <string_view>

namespace engine {

// The device's language as a name ("English", "Turkish", "ChineseSimplified", ... or "Unknown"),
// which the localisation matches against its language assets.
//
// Get() gives the override when one is set (the application passes --language), otherwise the
// language of the first of the user's preferred locales that SDL reports, otherwise "Unknown".
// Main thread only; ClearOverride restores the device's language.
class SystemLanguage {
 public:
  SystemLanguage() = delete;

  static std::string Get();
  static void Override(std::string name);
  static void ClearOverride();
  static bool IsOverridden();

  // The name for a locale code: a language ("tr"), optionally with a script or country
  // ("zh-Hant", "pt_BR", "zh_TW"); matching ignores case. Unknown codes give "Unknown".
  static std::string_view NameForLocale(std::string_view locale);
};

}  // namespace engine
