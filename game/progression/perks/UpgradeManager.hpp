#pragma once

#include <memory>

#include "core/types/UpgradeType.hpp"
#include "engine/core/Component.hpp"

class PerkData;
class PerkDataHolder;

// Answers perk power queries for the game scene and pays out the free-coin perk. One per scene
// load, reached through the hub provider ActionManager::UpgradeManager, installed on creation.
//
// GetPower walks the catalogue on every call (about a dozen entries and one curve evaluation),
// so the answer always reflects the level at that moment; nothing is cached. On its first frame
// the manager subscribes OnUpgrade to ActionManager::Upgrade, which is raised after the level
// has been raised, so a free-coin payout already uses the new level.
//
// perkDataHolder is the catalogue, set by the scene before the component wakes; it is shared
// with the asset cache and outlives the scene.
class UpgradeManager final : public engine::Component {
 public:
  UpgradeManager() = default;
  explicit UpgradeManager(std::shared_ptr<PerkDataHolder> holder)
      : perkDataHolder(std::move(holder)) {}

  std::shared_ptr<PerkDataHolder> perkDataHolder;

  // The power of the first catalogue asset of the type; 1, with the log line
  // "NO UPGRADE FOUND", when the catalogue holds none.
  float GetPower(UpgradeType upgradeType) const;
  // Handler of ActionManager::Upgrade: a FreeCoin perk adds truncate(GetPower(FreeCoin)) coins,
  // whether it came from the panel or from an offer; every other type is ignored.
  void OnUpgrade(PerkData* perkData, bool fromOffer);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  UpgradeManager* Self() { return this; }
};
