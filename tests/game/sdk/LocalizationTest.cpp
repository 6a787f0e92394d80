/*
 * Checks how a text is looked up in language assets and how it ends up in labels and meshes. The
 * first tests write small language files of their own, choose a system language and then ask the
 * selector or the updater for the result. The later ones load the shipped assets and hold every
 * language against the built-in English texts and the perk assets. Both fixtures set the asset
 * root and register the asset type before anything is loaded. The asset root, the language
 * override and the selector instance are reached statically, so the order of setup matters within
 * a test.
 */
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/registry/ScriptableAssets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTestFixture.hpp"
#include "sdk/LanguageInitializer.hpp"
#include "sdk/LocalizationBase.hpp"
#include "sdk/TextLanguageUpdater.hpp"
#include "sdk/TextName.hpp"

namespace {

class LocalizationTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Assets::SetRoot(AssetsDir());
    ScriptableAssets::RegisterType<LocalizationBase>("LocalizationBase");
  }
  // The override is static and would otherwise carry over into the next test.
  void TearDown() override {
    engine::SystemLanguage::ClearOverride();
    GameTest::TearDown();
  }

  // A language asset with the standard SOUND field and one of the game's texts.
  void WriteLanguage(const std::string& file, const std::string& language, const std::string& sound,
                     const std::string& play = "") const {
    // The arguments go into the JSON unescaped, so they must not hold quotes or backslashes.
    // ("German", "German", "TON") gives {"type": "LocalizationBase", "language": "German",
    // "SOUND": "TON"}.
    std::string json = R"({"type": "LocalizationBase", "language": ")" + language +
                       R"(", "SOUND": ")" + sound + R"(")";
    // SOUND is a field of its own, while PLAY sits in the nested "texts" object. With an empty
    // play the object is left out, which makes a language that lacks PLAY.
    if (!play.empty()) json += R"(, "texts": {"PLAY": ")" + play + R"("})";
    WriteAsset("Languages/" + file, json + "}");
  }
};

TEST(TextLanguageUpdaterPrepareTest, ASemicolonIsALineBreakAndOnlyTwoPiecesAreKept) {
  struct Case {
    const char* in;
    const char* out;
  };
  // An empty piece still counts: "one;" splits into "one" and "", so the line break stays. ";two;"
  // has three pieces, of which "" and "two" are kept.
  for (const Case& c : {Case{"plain text", "plain text"}, Case{"one;two", "one\ntwo"},
                        Case{"one;two;three", "one\ntwo"}, Case{"one;", "one\n"},
                        Case{";two;", "\ntwo"}, Case{"", ""}}) {
    EXPECT_EQ(TextLanguageUpdater::Prepare(c.in), c.out) << c.in;
  }
}

TEST_F(LocalizationTest, TheSystemLanguageIsChosenWithEnglishAsTheFallback) {
  struct Case {
    std::vector<std::string> languages;
    std::string system;
    std::string chosen;  // empty: none
  };
  // The third case shows that the fallback is English by name and not simply some loaded language:
  // with German and French but neither Turkish nor English, nothing is chosen.
  const std::vector<Case> cases = {
      {{"English", "German"}, "French", "English"},
      {{"English", "French"}, "French", "French"},
      {{"German", "French"}, "Turkish", ""},
      {{"French", "English"}, "Unknown", "English"},
  };
  for (const Case& c : cases) {
    // Assets of the previous case must go, both loaded and on disk. An English left over from the
    // second case would turn the "none" of the third into "English".
    ScriptableAssets::UnloadAll();
    std::filesystem::remove_all(AssetsDir() / "Languages");
    for (const std::string& language : c.languages) WriteLanguage(language, language, language);
    engine::SystemLanguage::Override(c.system);
    LanguageInitializer::ResetInstance();
    engine::GameObject::Create("Selector").AddComponent<LanguageInitializer>().Languages =
        ScriptableAssets::LoadAll<LocalizationBase>("Languages");
    // The list is filled before Init(), so the choice is made from the assets of this case.
    LanguageInitializer& selector = *World().FindObjectOfType<LanguageInitializer>();
    selector.Init();
    LocalizationBase* active = selector.ActiveLanguage();
    EXPECT_EQ(active != nullptr ? active->Language() : std::string(), c.chosen) << c.system;
    // The lookup by type above could return this selector in the next round if it were still in
    // the world.
    World().Destroy(selector.gameObject());
    Frames(1);
  }
}

TEST_F(LocalizationTest, TheSelectorIsMadeOnDemandAndATextMissingInALanguageComesFromEnglish) {
  WriteLanguage("English", "English", "SOUND EN", "PLAY EN");
  WriteLanguage("German", "German", "TON");
  engine::SystemLanguage::Override("German");
  // Files and override have to be in place by now: nobody fills the list here, yet it holds both
  // languages afterwards.
  LanguageInitializer& selector = LanguageInitializer::Instance();
  EXPECT_EQ(selector.gameObject().Name(), "LanguageInitializer");
  EXPECT_EQ(&LanguageInitializer::Instance(), &selector);
  EXPECT_EQ(selector.Languages.size(), 2u);
  EXPECT_EQ(LanguageInitializer::Get(TextName::SOUND), "TON");
  EXPECT_EQ(LanguageInitializer::Get(TextName::PLAY), "PLAY EN");
  // Neither asset has it: the built-in English.
  EXPECT_EQ(LanguageInitializer::Get(TextName::RESUME), "RESUME");
  // Neither asset has this text either, so the value is put into the built-in one. A lookup by
  // string key instead takes its last resort from the caller.
  EXPECT_EQ(LanguageInitializer::Format(TextName::LVL_TEXT, "7"), "Lv.7");
  EXPECT_EQ(LanguageInitializer::Get("PERK_FireRate_TITLE", "Rapid Loader"), "Rapid Loader");
  // Falling back is normal operation and must not log an error.
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 0u);
}

TEST_F(LocalizationTest, ANamedTextIsWrittenWhenEnabledAndAfterALanguageChange) {
  WriteLanguage("English", "English", "SOUND");
  WriteLanguage("Spanish", "Spanish", "SONIDO");
  engine::SystemLanguage::Override("Spanish");
  engine::GameObject& object = engine::GameObject::Create("Label");
  auto& label = object.AddComponent<engine::Text>();
  auto& updater = object.AddComponent<TextLanguageUpdater>();
  updater.texts = {&label};
  updater.textName = TextName::SOUND;
  updater.UpdateText();
  EXPECT_EQ(label.GetText(), "SONIDO");
  engine::SystemLanguage::Override("English");
  // Choosing the language again also rewrites the label; UpdateText() is not called a second time.
  LanguageInitializer::Instance().UpdateActiveLanguage();
  EXPECT_EQ(label.GetText(), "SOUND");
  updater.textName = TextName::Default;
  updater.UpdateText();
  EXPECT_EQ(label.GetText(), "Default");
}

TEST_F(LocalizationTest, UiTextsAreWrittenBeforeMeshesAndMeshesOnlyWithoutThem) {
  engine::GameObject& object = engine::GameObject::Create("Both");
  auto& label = object.AddComponent<engine::Text>();
  auto& mesh = object.AddComponent<engine::TextRenderer>();
  mesh.SetText("mesh");
  auto& updater = object.AddComponent<TextLanguageUpdater>();
  updater.texts = {&label};
  updater.textMeshes = {&mesh};
  updater.SetNewTextContent("first;second;third");
  EXPECT_EQ(label.GetText(), "first\nsecond");
  // Writing a text also sets the label's line spacing and its upper limit for best fit.
  EXPECT_FLOAT_EQ(label.LineSpacing(), 0.85f);
  EXPECT_FLOAT_EQ(label.BestFitMaxSize(), 55.0f);
  EXPECT_EQ(mesh.Text(), "mesh");

  // The updater's lists decide, not the components on the object: the label is still there, but
  // with texts empty the mesh is written.
  updater.texts.clear();
  updater.SetNewTextContent("only;mesh");
  EXPECT_EQ(mesh.Text(), "only\nmesh");
  EXPECT_FLOAT_EQ(mesh.LineSpacing(), 0.85f);
}

// The shipped language assets.
class LanguageAssetsTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    ScriptableAssets::RegisterType<LocalizationBase>("LocalizationBase");
  }
};

TEST_F(LanguageAssetsTest, FiveLanguagesEachWithEveryTextOfTheGame) {
  const auto languages = ScriptableAssets::LoadAll<LocalizationBase>("Languages");
  std::set<std::string> names;
  for (const auto& language : languages) names.insert(language->Language());
  EXPECT_EQ(names, (std::set<std::string>{"English", "French", "German", "Spanish", "Turkish"}));
  const std::vector<std::string> perks = engine::Assets::ListFolder("Perks");
  // With no perks the loop over them below would check nothing and still pass.
  ASSERT_FALSE(perks.empty());
  for (const auto& language : languages) {
    // Walks the names from 1 up to the first value without a key, so new names are covered without
    // a change here. The values must be contiguous, since a gap would end the loop early.
    for (int i = 1; !TextNameKey(static_cast<TextName>(i)).empty(); ++i) {
      const auto name = static_cast<TextName>(i);
      EXPECT_TRUE(language->Find(name).has_value())
          << language->Language() << " has no " << TextNameKey(name);
    }
    for (const std::string& perk : perks) {
      EXPECT_TRUE(language->Find("PERK_" + perk + "_TITLE")) << language->Language() << perk;
      EXPECT_TRUE(language->Find("PERK_" + perk + "_DESC")) << language->Language() << perk;
    }
    // These keys are listed by hand, so a new upgrade has to be added here to be checked.
    for (const char* upgrade : {"UPGRADE_Damage", "UPGRADE_BaseHealth", "UPGRADE_CoinIncome"}) {
      EXPECT_TRUE(language->Find(upgrade)) << language->Language() << upgrade;
    }
  }
}

// The English asset says what the game says when no asset is found (the system's own texts, the
// toasts among them, are the same either way), and every language keeps what the game fills in
// or reads out of a text: the "{0}" for a value and the rich-text tags.
TEST_F(LanguageAssetsTest, EnglishIsTheBuiltInTextAndEveryLanguageKeepsPlaceholdersAndTags) {
  const auto english = ScriptableAssets::Load<LocalizationBase>("Languages/English");
  ASSERT_NE(english, nullptr);
  const auto languages = ScriptableAssets::LoadAll<LocalizationBase>("Languages");
  ASSERT_FALSE(languages.empty());
  // Matches a number in braces or anything between angle brackets: "<b>{0}</b>" yields "<b>",
  // "{0}" and "</b>".
  static const std::regex kept(R"(\{\d+\}|<[^>]*>)");
  const auto keptIn = [](const std::string& text) {
    // A multiset ignores order, as a translation may move a placeholder, but still notices one
    // that is dropped or doubled.
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kept);
         it != std::sregex_iterator(); ++it) {
      out.insert(it->str());
    }
    return out;
  };
  for (int i = 1; !TextNameKey(static_cast<TextName>(i)).empty(); ++i) {
    const auto name = static_cast<TextName>(i);
    EXPECT_EQ(english->Find(name).value_or(""), TextNameEnglish(name)) << TextNameKey(name);
    const auto reference = keptIn(std::string(TextNameEnglish(name)));
    for (const auto& language : languages) {
      EXPECT_EQ(keptIn(language->Find(name).value_or("")), reference)
          << language->Language() << " " << TextNameKey(name);
    }
  }
}

// The numbers a perk promises: "from 0.36 down to 0.12" and "de 0,36 à 0,12" are the same.
std::multiset<std::string> NumbersIn(const std::string& text) {
  // A separator belongs to the number only if digits follow, so the full stop in "down to 0.12."
  // is left out. Signs and units are not compared: "-20%" gives "20".
  static const std::regex number(R"(\d+(?:[.,]\d+)?)");
  std::multiset<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
       it != std::sregex_iterator(); ++it) {
    std::string n = it->str();
    // Decimal commas become points, so that "1,5" and "1.5" compare equal as strings.
    for (char& ch : n) {
      if (ch == ',') ch = '.';
    }
    out.insert(n);
  }
  return out;
}

TEST_F(LanguageAssetsTest, EveryTranslationOfAPerkPromisesTheNumbersOfTheEnglishText) {
  const auto english = ScriptableAssets::Load<LocalizationBase>("Languages/English");
  ASSERT_NE(english, nullptr);
  const auto languages = ScriptableAssets::LoadAll<LocalizationBase>("Languages");
  for (const std::string& perk : engine::Assets::ListFolder("Perks")) {
    const std::string key = "PERK_" + perk + "_DESC";
    const auto reference = english->Find(key);
    // Stops the test here, because the optional is dereferenced below.
    ASSERT_TRUE(reference) << key;
    // The English text is the perk asset's own description.
    const auto asset = engine::Assets::LoadText("Perks/" + perk);
    ASSERT_TRUE(asset);
    // The raw file is searched rather than a parsed field, so the English text must stand in it
    // character for character.
    EXPECT_NE(asset->find(*reference), std::string::npos) << perk << " changed: " << *reference;
    for (const auto& language : languages) {
      // A missing translation counts as an empty text without numbers, which fails as soon as the
      // English text has one.
      EXPECT_EQ(NumbersIn(language->Find(key).value_or("")), NumbersIn(*reference))
          << language->Language() << " " << key;
    }
  }
}

}  // namespace
