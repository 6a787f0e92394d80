#include "core/save/GameDataManager.hpp"

#include <string>
#include <utility>

#include "core/hub/ActionManager.hpp"
#include "core/save/DataManager.hpp"
#include "engine/core/Console.hpp"

GameDataManager::GameDataManager(Halvex::DataManager& dataManager, GameData defaultGameData,
                                 MainUpgradeData defaultUpgradeData)
    : defaultGameData(std::move(defaultGameData)),
      dataManager(&dataManager),
      defaultUpgradeData(std::move(defaultUpgradeData)) {}

void GameDataManager::Awake() {
  ActionManager::GameDataManager.Assign(this, &GameDataManager::Self);
  mainUpgradeData = defaultUpgradeData;
  // Each load of the game scene is a moment to save again what an earlier write could not.
  if (dataManager != nullptr) dataManager->RetryUnsavedWrites();
  if (dataManager == nullptr) {
    engine::Console::Error(
        "GameDataManager: no DataManager assigned; permanent levels use the defaults and are not "
        "saved");
  }
}

void GameDataManager::OnDestroy() {
  // The hub is emptied before every reload; this only matters when the component is destroyed
  // some other way, so that the provider never answers with a dead component.
  ActionManager::GameDataManager.Remove(this, &GameDataManager::Self);
}

int GameDataManager::GetUpgradeLevel(UpgradeType upgradeType) const {
  return mainUpgradeData.GetUpgradeLevel(upgradeType);
}

void GameDataManager::IncreaseUpgradeLevel(UpgradeType upgradeType) {
  mainUpgradeData.IncreaseUpgradeLevel(upgradeType);
}

int GameDataManager::GetPermaUpgradeLevel(PermaUpgradeType permaUpgradeType) {
  // The answer is what the file holds now; the store reads it again only when it changed and
  // lends its decoded records, so a query of an unchanged file (every bullet hit asks for the
  // Damage level) costs one stat and no allocation. Missing or damaged: the defaults, saved.
  if (dataManager != nullptr) {
    if (const auto* records = dataManager->ReadJsonView<GameData>();
        records != nullptr && !records->empty()) {
      const GameData& stored = records->front();
      if (!stored.HasLevelOutOfRange()) return stored.GetPermaUpgradeLevel(permaUpgradeType);
      return RepairLevels(GameData(stored)).GetPermaUpgradeLevel(permaUpgradeType);
    }
  }
  return GameData{LoadGameData()}.GetPermaUpgradeLevel(permaUpgradeType);
}

void GameDataManager::IncreasePermaUpgradeLevel(PermaUpgradeType permaUpgradeType) {
  GameData data{LoadGameData()};
  data.IncreasePermaUpgradeLevel(permaUpgradeType);
  SaveGameData(data.permaUpgradeDatas);
}

GameData GameDataManager::RepairLevels(GameData data) {
  if (!reportedLevelsOutOfRange_) {
    reportedLevelsOutOfRange_ = true;
    engine::Console::Error("GameDataManager: GameData.json holds a permanent level outside 0.." +
                           std::to_string(GameData::kMaxPermaUpgradeLevel) +
                           "; the nearest level is used and stored");
  }
  data.ClampLevels();
  SaveGameData(data.permaUpgradeDatas);
  return data;
}

std::vector<PermaUpgradeData> GameDataManager::LoadGameData() {
  if (dataManager == nullptr) return defaultGameData.permaUpgradeDatas;
  if (auto records = dataManager->ReadJson<GameData>(); records && !records->empty()) {
    GameData& stored = records->front();
    if (stored.HasLevelOutOfRange()) return RepairLevels(std::move(stored)).permaUpgradeDatas;
    return std::move(stored.permaUpgradeDatas);
  }
  std::vector<PermaUpgradeData> defaults = defaultGameData.permaUpgradeDatas;
  SaveGameData(defaults);
  return defaults;
}

void GameDataManager::SaveGameData(const std::vector<PermaUpgradeData>& permaUpgradeDatas) {
  if (dataManager == nullptr) return;
  // The store replaces the file atomically, so there is no delete-then-write window in which a
  // crash would lose every level.
  dataManager->WriteJson<GameData>(GameData{permaUpgradeDatas});
}
