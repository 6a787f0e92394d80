/*
 * Checks how a locale string becomes a language name, and how the process environment and an
 * explicit override decide the current language. The mapping tests run from a table. The others
 * change LANG, LANGUAGE and LC_ALL through ScopedEnv, which puts the old values back, and call
 * ClearOverride first because the override is shared state that outlives a single test.
 */
#include "engine/platform/SystemLanguage.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

struct LocaleCase {
  const char* locale;
  const char* name;
};

class LocaleNameTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNameTest, MapsToTheLanguageName) {
  EXPECT_EQ(SystemLanguage::NameForLocale(GetParam().locale), GetParam().name);
}

// The rows cover upper case, both separators, an encoding suffix and the older code iw for Hebrew.
// Chinese is the one language here split by script or region: zh_CN and Hans give simplified,
// zh_TW and Hant traditional.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleNameTest,
    ::testing::Values(LocaleCase{"en", "English"}, LocaleCase{"en_US", "English"},
                      LocaleCase{"tr_TR", "Turkish"}, LocaleCase{"TR", "Turkish"},
                      LocaleCase{"fr-CA", "French"}, LocaleCase{"pt_BR.UTF-8", "Portuguese"},
                      LocaleCase{"nb", "Norwegian"}, LocaleCase{"iw", "Hebrew"},
                      LocaleCase{"zh", "Chinese"}, LocaleCase{"zh_CN", "ChineseSimplified"},
                      LocaleCase{"zh-Hans-HK", "ChineseSimplified"},
                      LocaleCase{"zh_TW", "ChineseTraditional"},
                      LocaleCase{"zh-Hant", "ChineseTraditional"}, LocaleCase{"C", "Unknown"},
                      LocaleCase{"", "Unknown"}, LocaleCase{"xx_YY", "Unknown"}));

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copies the old value, since the pointer from getenv may not survive the setenv or unsetenv
    // below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Held as a bare pointer, so the string has to outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SystemLanguageTest, ReadsThePreferredLocaleAndTheOverrideWins) {
  ScopedEnv lang("LANG", "tr_TR.UTF-8");
  ScopedEnv language("LANGUAGE", nullptr);
  ScopedEnv all("LC_ALL", nullptr);
  SystemLanguage::ClearOverride();
  EXPECT_EQ(SystemLanguage::Get(), "Turkish");
  SystemLanguage::Override("German");
  EXPECT_TRUE(SystemLanguage::IsOverridden());
  EXPECT_EQ(SystemLanguage::Get(), "German");
  SystemLanguage::Override("");
  EXPECT_FALSE(SystemLanguage::IsOverridden());
  EXPECT_EQ(SystemLanguage::Get(), "Turkish");
}

TEST(SystemLanguageTest, NoPreferredLocaleIsUnknown) {
  ScopedEnv lang("LANG", nullptr);
  ScopedEnv language("LANGUAGE", nullptr);
  ScopedEnv all("LC_ALL", nullptr);
  SystemLanguage::ClearOverride();
  EXPECT_EQ(SystemLanguage::Get(), "Unknown");
}

}  // namespace
}  // namespace engine
