/*
 * Shows one perk on a choice button and takes it on a click. SetButton can be called again to show
 * another perk, while Init adds the click listener and so belongs to a single call, since a second
 * would add it again.
 */
#include "progression/perks/PerkPanelController.hpp"

#include <string>

#include "core/hub/ActionManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkPanelManager.hpp"
#include "sdk/LanguageInitializer.hpp"

void PerkPanelController::Init() {
  if (engine::Button* pressable = button.Get()) {
    pressable->OnClick().Add(this, &PerkPanelController::OnButtonClick);
  }
}

void PerkPanelController::SetButton(PerkData* perkData) {
  currentPerkData = perkData;
  // Null leaves the old texts and icon on screen, but the cleared pointer makes a click do
  // nothing.
  if (perkData == nullptr) return;
  const std::string key = "PERK_" + std::string(PerkData::UpgradeTypeName(perkData->upgradeType));
  if (engine::Text* text = descriptionText.Get()) {
    text->SetText(LanguageInitializer::Get(key + "_DESC", perkData->description));
  }
  if (engine::Image* image = upgradeImage.Get()) {
    perkData->upgradeIcon.ApplyTo(*image, upgradeGlyph.Get());
  }
  if (engine::Text* text = titleText.Get()) {
    text->SetText(LanguageInitializer::Get(key + "_TITLE", perkData->upgradeTitle));
  }
  if (engine::Text* text = maxText.Get()) {
    // Shows the level after taking the perk: a stored level of 2 reads as 3.
    text->SetText(LanguageInitializer::Format(TextName::PERK_LEVEL,
                                              std::to_string(perkData->CurrentLevel() + 1)));
  }
}

void PerkPanelController::OnButtonClick() {
  // Held in a local because a handler called below might put another perk on this button through
  // SetButton.
  PerkData* perk = currentPerkData;
  if (perk == nullptr) return;
  GameDataManager* store = ActionManager::GameDataManager.Invoke();
  if (store == nullptr) {
    engine::Console::Error("PerkPanelController: no upgrade level store; the perk is not taken");
    return;
  }
  // The order matters: the level rises first, so the panel and the Upgrade handlers see the new
  // value, and PerkOffer tests the maximum against it.
  store->IncreaseUpgradeLevel(perk->upgradeType);
  if (PerkPanelManager* panel = ActionManager::PerkPanelManager.Invoke()) {
    panel->ObtainThePerk(perk->upgradeType, GetComponent<engine::RectTransform>());
  }
  // False marks an ordinary choice, which PerkOffer counts towards its next offer. The event is
  // raised even when there is no panel to record the perk.
  ActionManager::Upgrade.Invoke(perk, false);
}
