#pragma once

#include <map>
#include <memory>
#include <set>

#include "core/hub/ActionManager.hpp"
#include "core/types/UpgradeType.hpp"
#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/GameObject.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkDataHolder.hpp"
#include "progression/perks/UpgradeManager.hpp"

namespace combat_testing {

// Perk powers fixed by the test: a scene UpgradeManager whose catalogue holds one perk per type
// with a flat power curve, so GetPower answers the value set here whatever the level; and the
// hub's IsObtained answering from a set the test fills. Set() may be called at any time; the
// next query sees it.
class FixedPowers {
 public:
  FixedPowers() : holder_(std::make_shared<PerkDataHolder>()) {
    Set(UpgradeType::AttackPower, 10.0f);
    Set(UpgradeType::FireRate, 1.0f);
    Set(UpgradeType::MultiShot, 1.0f);
    Set(UpgradeType::Angle, 0.0f);
    Set(UpgradeType::Ricochet, 1.0f);
    Set(UpgradeType::Piercing, 1.0f);
    Set(UpgradeType::CritChance, 0.0f);
    Set(UpgradeType::CritDamage, 2.0f);
  }

  // Creates the UpgradeManager (on its own object) and installs IsObtained.
  void Install() {
    engine::GameObject::Create("UpgradeManager").AddComponent<UpgradeManager>(holder_);
    ActionManager::IsObtained.Assign(
        this, 0, [this](UpgradeType type) { return obtained_.count(type) != 0; });
  }

  void Set(UpgradeType type, float power) {
    auto& perk = perks_[type];
    if (!perk) {
      perk = std::make_shared<PerkData>();
      perk->upgradeType = type;
      holder_->perkDatas.push_back(perk);
    }
    perk->powerCurve = engine::AnimationCurve::Constant(0.0f, 100.0f, power);
  }
  void Obtain(UpgradeType type) { obtained_.insert(type); }

  // The catalogue asset of a type (for raising Upgrade with it).
  PerkData* Perk(UpgradeType type) { return perks_.at(type).get(); }

 private:
  std::shared_ptr<PerkDataHolder> holder_;
  std::map<UpgradeType, std::shared_ptr<PerkData>> perks_;
  std::set<UpgradeType> obtained_;
};

}  // namespace combat_testing
