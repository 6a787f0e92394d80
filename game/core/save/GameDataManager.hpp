#pragma once

#include <vector>

#include "core/save/GameData.hpp"
#include "core/save/MainUpgradeData.hpp"
#include "core/save/PermaUpgradeData.hpp"
#include "core/types/PermaUpgradeType.hpp"
#include "core/types/UpgradeType.hpp"
#include "engine/core/Component.hpp"

namespace Halvex {
class DataManager;
}  // namespace Halvex

// The upgrade level store of the game scene, reached through the hub provider
// ActionManager::GameDataManager, which it installs on creation (Awake).
//
// Perk levels live in memory for one scene load: on creation mainUpgradeData becomes a copy of
// the authored defaultUpgradeData, so every attempt starts from the defaults.
//
// Permanent levels live in GameData.json (through dataManager) and every query answers what the
// file holds: the store reads it again whenever it changed since its last read, or was written
// by us (DataManager::ReadJsonView), and one stat tells it so. A missing, empty, record-less or
// damaged file means the authored defaultGameData, which is then written to the file. A level
// outside 0..GameData::kMaxPermaUpgradeLevel reads as the nearest end and the file is repaired
// (one error line). The load-modify-save of an increase runs within one call on the main thread.
//
// Set the authored fields before the component wakes (in the scene builder, or through the
// constructor). dataManager is not owned: the data asset outlives every scene. Without one the
// defaults are used and nothing is saved (logged once on creation).
class GameDataManager : public engine::Component {
 public:
  GameDataManager() = default;
  GameDataManager(Halvex::DataManager& dataManager, GameData defaultGameData,
                  MainUpgradeData defaultUpgradeData);

  GameData defaultGameData;
  Halvex::DataManager* dataManager = nullptr;
  MainUpgradeData mainUpgradeData;
  MainUpgradeData defaultUpgradeData;

  int GetUpgradeLevel(UpgradeType upgradeType) const;
  void IncreaseUpgradeLevel(UpgradeType upgradeType);

  int GetPermaUpgradeLevel(PermaUpgradeType permaUpgradeType);
  void IncreasePermaUpgradeLevel(PermaUpgradeType permaUpgradeType);

  // The permanent list of the file's first record, or the defaults (then saved).
  std::vector<PermaUpgradeData> LoadGameData();
  // Writes the list as the file's single record.
  void SaveGameData(const std::vector<PermaUpgradeData>& permaUpgradeDatas);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  GameDataManager* Self() { return this; }
  // `data` with its levels brought into range, stored back; said once per scene load, since
  // every bullet hit reads the file.
  GameData RepairLevels(GameData data);

  bool reportedLevelsOutOfRange_ = false;
};
