/*
 * Turns JSON resources into typed data assets and caches them by path. LoadAll() goes through
 * Load(), which answers from the cache or calls Build(); Build() picks a factory by the "type"
 * member, names the new object and lets it read its fields. Factories and cache share one store,
 * and a type has to be registered before the first load of an asset that uses it, since the
 * failure is cached as well.
 */
#include "core/registry/ScriptableAssets.hpp"

#include <map>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Console.hpp"
#include "engine/platform/Assets.hpp"

namespace {

struct Store {
  std::map<std::string, ScriptableAssets::Factory, std::less<>> factories;
  // A path that failed to load maps to nullptr, so its error is logged once.
  std::map<std::string, std::shared_ptr<ScriptableBase>, std::less<>> loaded;
};

Store& TheStore() {
  static Store store;
  return store;
}

std::string AssetName(std::string_view path) {
  // "Levels/Level 3" gives "Level 3"; a path without a slash is the name itself.
  const auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<ScriptableBase> Build(std::string_view path) {
  const std::optional<std::string> text = engine::Assets::LoadText(path);
  if (!text) return nullptr;
  // With exceptions off, bad JSON comes back as a discarded value, which the next test catches.
  const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
  if (data.is_discarded() || !data.is_object()) {
    engine::Console::Error("Data asset " + std::string(path) + " is not a JSON object");
    return nullptr;
  }
  const auto type = data.find("type");
  if (type == data.end() || !type->is_string()) {
    engine::Console::Error("Data asset " + std::string(path) + " has no \"type\"");
    return nullptr;
  }
  Store& store = TheStore();
  const auto factory = store.factories.find(type->get<std::string>());
  if (factory == store.factories.end()) {
    engine::Console::Error("Data asset " + std::string(path) + " has the unknown type " +
                           type->get<std::string>());
    return nullptr;
  }
  std::shared_ptr<ScriptableBase> asset = factory->second();
  asset->SetName(AssetName(path));
  // Read() may meet a member of the wrong JSON type, which the library reports by throwing; the
  // half-read asset is then dropped.
  try {
    asset->Read(data);
  } catch (const nlohmann::json::exception& error) {
    engine::Console::Error("Data asset " + std::string(path) + ": " + error.what());
    return nullptr;
  }
  return asset;
}

}  // namespace

void ScriptableAssets::RegisterType(std::string typeName, Factory factory) {
  TheStore().factories[std::move(typeName)] = std::move(factory);
}

bool ScriptableAssets::HasType(std::string_view typeName) {
  return TheStore().factories.contains(typeName);
}

std::shared_ptr<ScriptableBase> ScriptableAssets::Load(std::string_view path) {
  Store& store = TheStore();
  // The entry may be nullptr from an earlier failure; it is returned as it is, with no new
  // attempt.
  if (const auto found = store.loaded.find(path); found != store.loaded.end()) {
    return found->second;
  }
  // A missing file is not remembered: the asset may be added to the folder later (tests).
  if (!engine::Assets::Exists(path)) return nullptr;
  std::shared_ptr<ScriptableBase> asset = Build(path);
  store.loaded.emplace(std::string(path), asset);
  return asset;
}

std::vector<std::shared_ptr<ScriptableBase>> ScriptableAssets::LoadAll(std::string_view folder) {
  std::vector<std::shared_ptr<ScriptableBase>> out;
  for (const std::string& name : engine::Assets::ListFolder(folder)) {
    if (auto asset = Load(std::string(folder) + "/" + name)) out.push_back(std::move(asset));
  }
  return out;
}

// Failure entries go too, so a path that failed is tried, and its error logged, again.
void ScriptableAssets::UnloadAll() {
  TheStore().loaded.clear();
}

void ScriptableAssets::Reset() {
  TheStore().loaded.clear();
  TheStore().factories.clear();
}
