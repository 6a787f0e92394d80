/*
 * Runs the in-level perk choice. A level-up passes through SetButtons, which draws from
 * EligiblePerks, to a shown panel and one pause request; OnUpgrade undoes both when the choice is
 * taken. The active state of the panel object is the only record that a choice is open, so showing
 * and hiding it has to stay in step with the pause requests. What was taken is kept twice, as
 * assets in obtainedPerks and as types in obtainedUpgrades, and the filters read one or the other.
 */
#include "progression/perks/PerkPanelManager.hpp"

#include <algorithm>

#include "core/hub/ActionManager.hpp"
#include "engine/core/Console.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkDataHolder.hpp"
#include "progression/perks/PerkPanelController.hpp"
#include "util/RandomExt.hpp"

namespace {

// The last asset of `type` in `list`, or nullptr.
PerkData* LastOfType(const std::vector<PerkData*>& list, UpgradeType type) {
  // Walking backwards makes the last match win when several assets share a type; null entries are
  // skipped.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (*it != nullptr && (*it)->upgradeType == type) return *it;
  }
  return nullptr;
}

}  // namespace

void PerkPanelManager::Awake() {
  ActionManager::PerkPanelManager.Assign(this, &PerkPanelManager::Self);
  ActionManager::IsObtained.Assign(this, &PerkPanelManager::IsObtained);
}

void PerkPanelManager::Start() {
  ActionManager::OnLevelUp.Add(this, &PerkPanelManager::OnLevelUp);
  ActionManager::Upgrade.Add(this, &PerkPanelManager::OnUpgrade);
  for (const auto& handle : perkButtons) {
    if (PerkPanelController* button = handle.Get()) button->Init();
  }
}

void PerkPanelManager::OnDestroy() {
  // The hub is emptied before every reload; this covers a panel destroyed some other way.
  ActionManager::PerkPanelManager.Remove(this, &PerkPanelManager::Self);
  ActionManager::IsObtained.Remove(this, &PerkPanelManager::IsObtained);
  ActionManager::OnLevelUp.Remove(this, &PerkPanelManager::OnLevelUp);
  ActionManager::Upgrade.Remove(this, &PerkPanelManager::OnUpgrade);
}

bool PerkPanelManager::Contains(const std::vector<PerkData*>& list, const PerkData* perk) {
  return perk != nullptr && std::find(list.begin(), list.end(), perk) != list.end();
}

// Removes the first match only, and does nothing when the perk is not in the list.
void PerkPanelManager::Erase(std::vector<PerkData*>& list, const PerkData* perk) {
  const auto found = std::find(list.begin(), list.end(), perk);
  if (found != list.end()) list.erase(found);
}

// Empty slots are dropped, so callers may dereference every entry. The pointers are borrowed from
// the holder, which keeps ownership.
std::vector<PerkData*> PerkPanelManager::Catalogue() const {
  std::vector<PerkData*> all;
  if (!perkDataHolder) return all;
  for (const auto& perk : perkDataHolder->perkDatas) {
    if (perk) all.push_back(perk.get());
  }
  return all;
}

void PerkPanelManager::OnLevelUp() {
  // Refilling an open panel would drop its offer and add a pause that one choice cannot release.
  if (IsOpen()) {
    ++pendingLevelUps_;
    return;
  }
  // A panel that could show nothing must not stop the game: nothing would release the pause.
  if (SetButtons() == 0) return;
  ActionManager::ChangeTimeScaleStatus.Invoke(true);
}

void PerkPanelManager::ApplyRicochetPierceFilter(const std::vector<PerkData*>& allDatas,
                                                 std::vector<PerkData*>& includedPerks) const {
  // Both assets are looked up in the full catalogue, because includedPerks may already be cut down
  // to the obtained perks. A type with no asset gives nullptr, which Contains reports as absent,
  // so its rule does nothing.
  const PerkData* ricochet = LastOfType(allDatas, UpgradeType::Ricochet);
  const PerkData* piercing = LastOfType(allDatas, UpgradeType::Piercing);
  if (Contains(obtainedPerks, piercing) && Contains(includedPerks, ricochet)) {
    Erase(includedPerks, ricochet);
  }
  if (Contains(obtainedPerks, ricochet) && Contains(includedPerks, piercing)) {
    Erase(includedPerks, piercing);
  }
}

void PerkPanelManager::ApplyMultishotAngleFilter(std::vector<PerkData*>& includedPerks) const {
  if (IsObtained(UpgradeType::MultiShot)) return;
  if (const PerkData* angle = LastOfType(includedPerks, UpgradeType::Angle)) {
    Erase(includedPerks, angle);
  }
}

void PerkPanelManager::ApplySecondaryPerkFilter(std::vector<PerkData*>& includedPerks) const {
  // Null entries go here too, which lets the maximum-level test in EligiblePerks dereference
  // without a check.
  std::erase_if(includedPerks,
                [](const PerkData* perk) { return perk == nullptr || perk->isSecondaryPerk; });
}

std::vector<PerkData*> PerkPanelManager::EligiblePerks() const {
  const std::vector<PerkData*> allDatas = Catalogue();
  // This is a copy, so the filters can erase from it without touching obtainedPerks. With four
  // perks obtained the whole catalogue is the pool; with five, only those five are.
  std::vector<PerkData*> includedPerks =
      obtainedPerks.size() >= kObtainedLimit ? obtainedPerks : allDatas;
  ApplyRicochetPierceFilter(allDatas, includedPerks);
  ApplyMultishotAngleFilter(includedPerks);
  ApplySecondaryPerkFilter(includedPerks);
  std::erase_if(includedPerks, [](const PerkData* perk) { return perk->IsMax(); });
  return includedPerks;
}

std::size_t PerkPanelManager::SetButtons() {
  std::vector<PerkData*> offer = EligiblePerks();

  std::vector<PerkPanelController*> buttons;
  for (const auto& handle : perkButtons) {
    if (PerkPanelController* button = handle.Get()) buttons.push_back(button);
  }
  if (buttons.empty()) {
    engine::Console::Error("PerkPanelManager: the panel has no perk buttons");
    return 0;
  }

  // With seven eligible perks and three buttons, three are filled; with two perks, two are, and
  // the third button is left as it was.
  std::size_t count = std::min(offer.size(), buttons.size());
  if (engine::GameObject* panel = buttonsParent.Get()) panel->SetActive(true);
  if (count == 0) {
    PerkData* fallback = freeCoinData ? freeCoinData.get() : nullptr;
    if (fallback == nullptr && perkDataHolder)
      fallback = perkDataHolder->Find(UpgradeType::FreeCoin);
    if (fallback == nullptr) {
      engine::Console::Error("PerkPanelManager: nothing to offer and no free-coin perk");
      // The panel was shown above, so it is hidden again; left active, IsOpen would make every
      // later level-up wait for a choice that is not there.
      if (engine::GameObject* panel = buttonsParent.Get()) panel->SetActive(false);
      return 0;
    }
    offer.push_back(fallback);
    count = 1;
  }

  for (std::size_t i = 0; i < count; ++i) {
    buttons[i]->gameObject().SetActive(true);
    // Drawing without replacement: the picked perk is erased below, so it cannot fill a second
    // button. Since count never exceeds the offer's size, the offer is not empty at any draw.
    const std::size_t pick = HalvexExtension::RandomExt::RandomIndex(offer.size());
    buttons[i]->SetButton(offer[pick]);
    offer.erase(offer.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return count;
}

void PerkPanelManager::ObtainThePerk(UpgradeType type, engine::RectTransform* /*rectTransform*/) {
  for (PerkData* perk : Catalogue()) {
    // Assets already held are passed over, so with two assets of one type a second call records
    // the second one.
    if (perk->upgradeType != type || Contains(obtainedPerks, perk)) continue;
    obtainedPerks.push_back(perk);
    obtainedUpgrades.push_back(type);
    if (!perk->isSecondaryPerk) {
      ActionManager::OnCreateNewCanonPart.Invoke(glm::vec3(0.0f), perk);
    }
    return;
  }
}

bool PerkPanelManager::IsObtained(UpgradeType upgradeType) const {
  return std::find(obtainedUpgrades.begin(), obtainedUpgrades.end(), upgradeType) !=
         obtainedUpgrades.end();
}

void PerkPanelManager::OnUpgrade(PerkData* /*perkData*/, bool fromOffer) {
  // A level paid through the rewarded offer is not this panel's choice: its close step would
  // hide a choice opened since (a level-up that waited) and take away a pause someone else holds.
  if (fromOffer) return;
  for (const auto& handle : perkButtons) {
    if (PerkPanelController* button = handle.Get()) button->gameObject().SetActive(false);
  }
  // The panel must be inactive before OnLevelUp runs below, or IsOpen would send the waiting
  // level-up straight back into the queue.
  if (engine::GameObject* panel = buttonsParent.Get()) panel->SetActive(false);
  ActionManager::ChangeTimeScaleStatus.Invoke(false);
  // One waiting level-up is opened per choice. With two level-ups in one step, the first adds a
  // pause and the second waits; the first choice releases that pause and the reopened panel adds
  // another, which the second choice releases.
  if (pendingLevelUps_ > 0) {
    --pendingLevelUps_;
    OnLevelUp();
  }
}

bool PerkPanelManager::IsOpen() const {
  const engine::GameObject* panel = buttonsParent.Get();
  return panel != nullptr && panel->ActiveSelf();
}
