#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/types/UpgradeType.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class RectTransform;
}  // namespace engine

class PerkData;
class PerkDataHolder;
class PerkPanelController;

// The level-up perk choice of one level attempt. Every ActionManager::OnLevelUp fills the
// panel's buttons with perks picked at random among the eligible ones and adds one pause
// request (ChangeTimeScaleStatus(true)); every ActionManager::Upgrade of a choice closes the panel
// and releases one request. An upgrade bought through the rewarded offer (fromOffer) is not a
// choice of this panel and leaves it alone: a choice opened since stays open and paused.
//
// Eligibility (SetButtons): the catalogue, or only the perks already obtained once five or more
// have been; piercing left out once ricochet is obtained and the other way round; the angle perk
// only after multi-shot; never a secondary perk; never a perk at its maximum level. When none is
// left, the free-coin perk fills one button. A perk appears on one button at most.
//
// A level-up that arrives while a choice is open (two tokens completing two bars within one
// physics step) waits: the next choice opens as soon as the current one is taken, so every
// level-up gets its choice and the pause count still returns to zero.
//
// Taking a perk for the first time records its asset in obtainedPerks (ObtainThePerk); a
// primary perk also raises ActionManager::OnCreateNewCanonPart so the cannon grows a part. The
// providers ActionManager::PerkPanelManager and ActionManager::IsObtained are installed on
// creation; the subscriptions and the buttons' Init are made on the first frame.
//
// Authored in the scene: buttonsParent, perkButtons (at least one), perkDataHolder and
// freeCoinData (a FreeCoin perk; normally the catalogue's own). The perk assets are shared with
// the asset cache and outlive the scene, so the lists hold plain pointers to them.
class PerkPanelManager final : public engine::Component {
 public:
  static constexpr std::size_t kObtainedLimit = 5;

  engine::GameObjectHandle buttonsParent;
  std::vector<engine::Handle<PerkPanelController>> perkButtons;
  std::shared_ptr<PerkDataHolder> perkDataHolder;
  std::vector<PerkData*> obtainedPerks;
  std::vector<UpgradeType> obtainedUpgrades;
  std::shared_ptr<PerkData> freeCoinData;

  // Handler of ActionManager::OnLevelUp: SetButtons, then one pause request.
  void OnLevelUp();
  // Chooses and shows the offer; returns the number of buttons filled (0, with an error line,
  // only when the scene has no button or nothing to offer and no free-coin perk).
  std::size_t SetButtons();
  // The eligibility filters; each removes entries of includedPerks in place.
  void ApplyRicochetPierceFilter(const std::vector<PerkData*>& allDatas,
                                 std::vector<PerkData*>& includedPerks) const;
  void ApplyMultishotAngleFilter(std::vector<PerkData*>& includedPerks) const;
  void ApplySecondaryPerkFilter(std::vector<PerkData*>& includedPerks) const;
  // The perks SetButtons may show now, in catalogue (or obtained) order, before the free-coin
  // fallback and the random choice.
  std::vector<PerkData*> EligiblePerks() const;
  // Records the first catalogue asset of `type` not obtained yet; nothing when there is none.
  // The rectangle (the clicked button) is not used.
  void ObtainThePerk(UpgradeType type, engine::RectTransform* rectTransform);
  bool IsObtained(UpgradeType upgradeType) const;
  // Handler of ActionManager::Upgrade: for a choice, hides every button and the panel, releases
  // one pause and opens the choice of a level-up that waited; nothing for an offer's upgrade.
  void OnUpgrade(PerkData* perkData, bool fromOffer);

  // Whether a choice is shown now.
  bool IsOpen() const;
  // Level-ups waiting for the open choice to be taken.
  int PendingLevelUps() const { return pendingLevelUps_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  PerkPanelManager* Self() { return this; }
  std::vector<PerkData*> Catalogue() const;
  static bool Contains(const std::vector<PerkData*>& list, const PerkData* perk);
  static void Erase(std::vector<PerkData*>& list, const PerkData* perk);

  int pendingLevelUps_ = 0;
};
