/*
 * Runs the rewarded offer of the coffee break. A click hands two callbacks to
 * ActionManager::ShowRewardedAd: the first reports whether an advertisement is ready, the second
 * how it ended, and both are passed on through this component's events. The button locks once an
 * advertisement is ready and unlocks when the object is next enabled.
 */
#include "ads/CoffeeBreakRWButton.hpp"

#include "ads/AdsReporting.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "sdk/LanguageInitializer.hpp"
#include "sdk/RemoteManager.hpp"

void CoffeeBreakRWButton::Awake() {
  rwButton_ = GetComponent<engine::Button>();
}

void CoffeeBreakRWButton::OnEnable() {
  if (engine::Button* button = rwButton_.Get()) button->SetInteractable(true);
}

void CoffeeBreakRWButton::Start() {
  if (engine::Button* button = rwButton_.Get()) {
    button->OnClick().Add(this, &CoffeeBreakRWButton::OnButtonClicked);
  }
}

void CoffeeBreakRWButton::OnButtonClicked() {
  if (ActionManager::ShowRewardedAd.Empty()) return;
  // The callbacks hold a handle instead of this, because the button may be destroyed before the
  // advertisement ends; each one resolves it and returns if it is gone.
  engine::Handle<CoffeeBreakRWButton> self(this);
  ActionManager::ShowRewardedAd.Invoke(
      [self](bool ready) {
        CoffeeBreakRWButton* button = self.Get();
        if (button == nullptr) return;
        if (ready) {
          if (engine::Button* rw = button->rwButton_.Get()) rw->SetInteractable(false);
          button->OnCoffeeRWButtonClicked.Invoke();
        } else {
          ActionManager::ShowToastMessage.Invoke(
              LanguageInitializer::Get(TextName::TOAST_MESSAGE_AD));
        }
      },
      [self](RewardedAdResult result, EventSourceType) {
        CoffeeBreakRWButton* button = self.Get();
        if (button == nullptr) return;
        button->OnCoffeeRWButtonProcessCompleted.Invoke(result);
        if (result == RewardedAdResult::Succeeded) {
          AdsReporting::Current().CustomEvent("coffee_break_rw_process_completed",
                                              PrefManager::GetLevel());
        }
      },
      false);
}

void CoffeeBreakRWButton::SetGiftText(int giftAmount) {
  engine::Text* text = infoText.Get();
  if (text == nullptr) return;
  // Works on a copy so that infoContent keeps its placeholder for the next call. With a gift of 50
  // and a multiplier of 3, "GET {0}" becomes "GET 150"; the first placeholder is replaced, and a
  // text without one is shown unchanged.
  std::string line = infoContent;
  const int amount = giftAmount * RemoteManager::Instance().CoffeeBreakRWButtonMultiplier();
  if (const auto at = line.find("{0}"); at != std::string::npos) {
    line.replace(at, 3, std::to_string(amount));
  }
  text->SetText(line);
}
