/*
 * Reads and writes named texts, either in the data folder or, for reading only, among the shipped
 * resources. Each access first records the full path in dataPath, which Damaged later uses in its
 * message, so Damaged belongs right after the read that failed.
 */
#include "core/DataManager.hpp"

#include "engine/Assets.hpp"
#include "engine/Console.hpp"

namespace Halvex {

const engine::FileStore& DataManager::Store() {
  // The folder is resolved on first use and kept for later calls.
  if (!store_) store_.emplace(engine::FileStore::ResolveDataFolder(std::nullopt));
  return *store_;
}

void DataManager::Address(const std::string& name) {
  const auto path = Store().PathOf(name);
  // A name the store gives no path for leaves dataPath empty.
  dataPath = path ? path->string() : std::string();
}

std::optional<std::string> DataManager::ReadText(const std::string& name, bool readFromResources) {
  if (readFromResources) {
    dataPath = (engine::Assets::Root() / name).string();
    return engine::Assets::LoadText(name);
  }
  Address(name);
  return Store().ReadAllText(name);
}

bool DataManager::WriteText(const std::string& name, const std::string& text) {
  Address(name);
  return Store().WriteAllText(name, text);
}

void DataManager::Damaged(const std::string& name, bool fromResources, const std::string& reason) {
  if (fromResources) {
    engine::Console::Error("DataManager: resource " + name + " is unreadable (" + reason +
                           "); ignored");
    return;
  }
  // Renaming keeps the damaged content for inspection while freeing the original name for the next
  // write.
  const std::string aside = name + std::string(kDamagedSuffix);
  const bool kept = Store().Rename(name, aside);
  engine::Console::Error("DataManager: " + dataPath + " is unreadable (" + reason + "); " +
                         (kept ? "kept as " + aside : std::string("could not be set aside")) +
                         " and treated as missing");
}

}  // namespace Halvex
