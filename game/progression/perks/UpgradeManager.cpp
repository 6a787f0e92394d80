#include "progression/perks/UpgradeManager.hpp"

#include <cmath>

#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/Console.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkDataHolder.hpp"
#include "util/Saturating.hpp"

void UpgradeManager::Awake() {
  ActionManager::UpgradeManager.Assign(this, &UpgradeManager::Self);
}

void UpgradeManager::Start() {
  ActionManager::Upgrade.Add(this, &UpgradeManager::OnUpgrade);
}

void UpgradeManager::OnDestroy() {
  // The hub is emptied before every reload; this covers a manager destroyed some other way, so
  // that no slot answers with a dead component.
  ActionManager::UpgradeManager.Remove(this, &UpgradeManager::Self);
  ActionManager::Upgrade.Remove(this, &UpgradeManager::OnUpgrade);
}

float UpgradeManager::GetPower(UpgradeType upgradeType) const {
  if (perkDataHolder) {
    if (const PerkData* perk = perkDataHolder->Find(upgradeType)) return perk->GetPower();
  }
  engine::Console::Log("NO UPGRADE FOUND");
  return 1.0f;
}

void UpgradeManager::OnUpgrade(PerkData* perkData, bool /*fromOffer*/) {
  if (perkData == nullptr || perkData->upgradeType != UpgradeType::FreeCoin) return;
  const int coins = Saturating::TruncToInt(GetPower(UpgradeType::FreeCoin));
  PrefManager::ChangeMoney(coins);
}
