/*
 * Builds the list of perks from resource paths and finds a perk by type. The list keeps the
 * authored order, duplicates included, and Find returns the first match.
 */
#include "progression/perks/PerkDataHolder.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "core/registry/ScriptableAssets.hpp"
#include "engine/core/Console.hpp"
#include "progression/perks/PerkData.hpp"

PerkData* PerkDataHolder::Find(UpgradeType type) const {
  for (const auto& perk : perkDatas) {
    if (perk && perk->upgradeType == type) return perk.get();
  }
  return nullptr;
}

void PerkDataHolder::Read(const nlohmann::json& data) {
  perkDatas.clear();
  const auto list = data.find("perkDatas");
  if (list == data.end()) return;
  // Converting to a vector throws if the value is not an array; looping over the JSON value
  // directly would accept an object or a single value.
  for (const nlohmann::json& entry : list->get<std::vector<nlohmann::json>>()) {
    const std::string path = entry.get<std::string>();
    std::shared_ptr<PerkData> perk = ScriptableAssets::Load<PerkData>(path);
    // A path that does not load costs one perk, not the whole catalogue, whereas an entry that is
    // not a string throws above.
    if (!perk) {
      engine::Console::Error("Perk catalogue " + Name() + ": no perk asset at " + path);
      continue;
    }
    perkDatas.push_back(std::move(perk));
  }
}
