#include "combat/PerkPowers.hpp"

#include <string>

#include "core/hub/ActionManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "engine/core/Console.hpp"
#include "progression/perks/UpgradeManager.hpp"

namespace {

// One line per missing provider and process: hits come many times per second.
void ReportMissing(bool& reported, const char* what) {
  if (reported) return;
  reported = true;
  engine::Console::Error(std::string("Cannon: no ") + what + " in the scene; using its fallback");
}

}  // namespace

float PerkPowers::Power(UpgradeType type) {
  static bool reported = false;
  if (const ::UpgradeManager* manager = ActionManager::UpgradeManager.Invoke()) {
    return manager->GetPower(type);
  }
  ReportMissing(reported, "UpgradeManager");
  return 1.0f;
}

bool PerkPowers::IsObtained(UpgradeType type) {
  // An empty slot answers false: no perk panel, no perk taken.
  return ActionManager::IsObtained.Invoke(type);
}

int PerkPowers::PermanentLevel(PermaUpgradeType type) {
  static bool reported = false;
  if (::GameDataManager* store = ActionManager::GameDataManager.Invoke()) {
    return store->GetPermaUpgradeLevel(type);
  }
  ReportMissing(reported, "GameDataManager");
  return 0;
}
