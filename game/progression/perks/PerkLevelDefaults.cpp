/*
 * Reads the list of perk types and starting levels, replacing what was held before. A missing list
 * leaves it empty, but an entry lacking its type or level throws. Duplicates are kept in authored
 * order.
 */
#include "progression/perks/PerkLevelDefaults.hpp"

#include <vector>

#include <nlohmann/json.hpp>

#include "progression/perks/PerkData.hpp"

void PerkLevelDefaults::Read(const nlohmann::json& data) {
  upgradeData.upgradeDatas.clear();
  const auto list = data.find("upgradeDatas");
  if (list == data.end()) return;
  for (const nlohmann::json& entry : list->get<std::vector<nlohmann::json>>()) {
    UpgradeData record;
    record.upgradeType = PerkData::UpgradeTypeFromJson(entry.at("upgradeType"));
    record.upgradeLevel = entry.at("upgradeLevel").get<int>();
    upgradeData.upgradeDatas.push_back(record);
  }
}
