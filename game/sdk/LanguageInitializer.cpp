/*
 * Finds or makes the scene's selector, chooses one language asset from its list and looks texts up
 * in it. Instance supplies the selector, Init sets activeLanguage, and the static Get and Format
 * go through Text to Lookup, which searches the assets. UpdateActiveLanguage repeats the choice
 * and has the scene's text components rewrite themselves. The static slot is only a handle,
 * emptied when the selector it names is destroyed.
 */
#include "sdk/LanguageInitializer.hpp"

#include <utility>

#include "core/registry/ScriptableAssets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "sdk/LocalizationBase.hpp"
#include "sdk/TextLanguageUpdater.hpp"

namespace {

engine::Handle<LanguageInitializer>& StoredInstance() {
  static engine::Handle<LanguageInitializer> instance;
  return instance;
}

}  // namespace

LanguageInitializer& LanguageInitializer::Instance() {
  engine::Handle<LanguageInitializer>& stored = StoredInstance();
  // A handle can still give an object whose destruction has begun, so that case is tested
  // separately.
  if (LanguageInitializer* live = stored.Get(); live != nullptr && !live->IsDestroying()) {
    return *live;
  }
  engine::World& world = engine::Engine::Instance().world();
  if (auto* found = world.FindObjectOfType<LanguageInitializer>(true);
      found != nullptr && !found->IsDestroying()) {
    // A selector found in the scene keeps its own Languages and selection; only one made below is
    // loaded and initialised here.
    stored = found;
    return *found;
  }
  auto& made =
      engine::GameObject::Create("LanguageInitializer").AddComponent<LanguageInitializer>();
  // The language assets are the selector's own type: it registers it when nothing else has.
  if (!ScriptableAssets::HasType(kAssetType)) {
    ScriptableAssets::RegisterType<LocalizationBase>(std::string(kAssetType));
  }
  made.Languages = ScriptableAssets::LoadAll<LocalizationBase>(kLanguagesFolder);
  made.Init();
  stored = &made;
  return made;
}

void LanguageInitializer::ResetInstance() {
  StoredInstance() = nullptr;
}

void LanguageInitializer::OnDestroy() {
  // Another selector may already be stored by now, and it must not be forgotten when an older one
  // goes.
  if (StoredInstance().Get() == this) StoredInstance() = nullptr;
}

void LanguageInitializer::Init(std::shared_ptr<LocalizationBase> selectedLanguage) {
  if (selectedLanguage) {
    activeLanguage = std::move(selectedLanguage);
    return;
  }
  // Cleared first, so a list with neither the system language nor English leaves no earlier choice
  // behind.
  activeLanguage = nullptr;
  const std::string system = engine::SystemLanguage::Get();
  for (const auto& language : Languages) {
    if (language && language->Language() == system) {
      activeLanguage = language;
      return;
    }
  }
  // With assets for English and German on a "French" system, the first loop finds nothing and this
  // one picks English.
  for (const auto& language : Languages) {
    if (language && language->Language() == kEnglish) {
      activeLanguage = language;
      return;
    }
  }
}

void LanguageInitializer::UpdateActiveLanguage() {
  Init();
  textUpdaters.clear();
  for (TextLanguageUpdater* updater : world().FindObjectsOfType<TextLanguageUpdater>()) {
    textUpdaters.emplace_back(updater);
  }
  // Updaters are gathered first and reached through handles, so one that is destroyed while others
  // are being rewritten is skipped.
  for (const auto& handle : textUpdaters) {
    if (TextLanguageUpdater* updater = handle.Get()) updater->UpdateText();
  }
}

LocalizationBase* LanguageInitializer::English() const {
  for (const auto& language : Languages) {
    if (language && language->Language() == kEnglish) return language.get();
  }
  return nullptr;
}

std::optional<std::string> LanguageInitializer::Lookup(std::string_view key) const {
  if (activeLanguage) {
    if (auto text = activeLanguage->Find(key)) return text;
  }
  // When English is itself the active asset it has just been searched, so a second search is left
  // out.
  if (LocalizationBase* english = English();
      english != nullptr && english != activeLanguage.get()) {
    if (auto text = english->Find(key)) return text;
  }
  return std::nullopt;
}

std::string LanguageInitializer::Text(TextName name) const {
  // Default is not looked up in the assets at all.
  if (name == TextName::Default) return std::string(TextNameEnglish(name));
  if (auto text = Lookup(TextNameKey(name))) return *text;
  return std::string(TextNameEnglish(name));
}

std::string LanguageInitializer::Text(std::string_view key, std::string_view fallback) const {
  if (auto text = Lookup(key)) return *text;
  return std::string(fallback);
}

std::string LanguageInitializer::Get(TextName name) {
  return Instance().Text(name);
}

std::string LanguageInitializer::Get(std::string_view key, std::string_view fallback) {
  return Instance().Text(key, fallback);
}

std::string LanguageInitializer::Format(TextName name, std::string_view value) {
  std::string text = Get(name);
  constexpr std::string_view kSlot = "{0}";
  // Only the first slot is filled, and a text without one comes back unchanged: "Level {0}" with
  // "7" gives "Level 7".
  if (const auto at = text.find(kSlot); at != std::string::npos) {
    text.replace(at, kSlot.size(), value);
  }
  return text;
}
