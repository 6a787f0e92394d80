/*
 * Sells a companion level from the menu: a click sends a rewarded request, and a paid result
 * raises ActionManager::ActivateRewarded. SetLevelText runs at the start, after each click and
 * after each reward, and reads the level afresh from PrefManager each time.
 */
#include "progression/offers/RewardedButton.hpp"

#include <string>
#include <utility>

#include "ads/AdsReporting.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "progression/offers/RewardedAdCall.hpp"
#include "progression/offers/RewardedItemData.hpp"
#include "sdk/LanguageInitializer.hpp"

void RewardedButton::Start() {
  if (engine::Button* pressable = button.Get()) {
    pressable->OnClick().Add(this, &RewardedButton::OnButtonClick);
  }
  if (rewardedData) {
    if (engine::Image* icon = rewardedIcon.Get()) {
      rewardedData->rewardedSprite.ApplyTo(*icon, rewardedGlyph.Get());
    }
  }
  SetLevelText();
}

void RewardedButton::SetLevelText() {
  // Leaves before the analytics event as well, so a button without data reports nothing.
  if (!rewardedData || rewardedData->rewardedType != RewardedType::Companion) return;
  const int level = PrefManager::GetCompanionLevel();
  if (engine::Text* text = levelText.Get()) {
    // Level 0 shows the GET text; level 3 shows the level text with "3" and sends
    // "Support_Level_3" with the value 3. The event goes out even when no label is attached.
    text->SetText(level != 0
                      ? LanguageInitializer::Format(TextName::UPGRADE_LEVEL, std::to_string(level))
                      : LanguageInitializer::Get(TextName::GET));
  }
  AdsReporting::Current().CustomEvent("Support_Level_" + std::to_string(level), level);
}

void RewardedButton::OnButtonClick() {
  const engine::Handle<RewardedButton> self(this);
  CallRw([self] {
    if (RewardedButton* alive = self.Get()) alive->ButtonAction();
  });
  // Runs as soon as the request is made, so with a result still pending it shows the old level;
  // ButtonAction refreshes the label after payment.
  SetLevelText();
}

bool RewardedButton::CallRw(std::function<void()> callbackAfterRW) {
  return RewardedAdCall::Request(this, button, std::move(callbackAfterRW));
}

void RewardedButton::ButtonAction() {
  if (!rewardedData) return;
  // Handlers run before the label is refreshed, so a level they raise and save shows at once.
  ActionManager::ActivateRewarded.Invoke(rewardedData->rewardedType);
  SetLevelText();
}
