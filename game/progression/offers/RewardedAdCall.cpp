/*
 * Passes a rewarded request to ActionManager::ShowRewardedAd and turns its outcome into a reward
 * or a toast. The owner and button travel as handles and are looked up again only when the result
 * arrives.
 */
#include "progression/offers/RewardedAdCall.hpp"

#include <utility>

#include "core/hub/ActionManager.hpp"
#include "engine/ui/Button.hpp"
#include "sdk/LanguageInitializer.hpp"

bool RewardedAdCall::Request(engine::Handle<engine::Component> owner,
                             engine::Handle<engine::Button> button, std::function<void()> onPaid) {
  if (ActionManager::ShowRewardedAd.Empty()) return false;
  ActionManager::ShowRewardedAd.Invoke(
      [](bool /*ready*/) {},
      [owner, button, onPaid = std::move(onPaid)](RewardedAdResult result,
                                                  EventSourceType /*source*/) {
        if (owner.Get() == nullptr) return;
        if (result == RewardedAdResult::Succeeded) {
          if (onPaid) onPaid();
        } else {
          ActionManager::ShowToastMessage.Invoke(
              LanguageInitializer::Get(TextName::AD_NOT_COMPLETED));
        }
        if (engine::Button* pressable = button.Get()) pressable->SetInteractable(true);
      },
      true);
  // True means the request was handed over, not that it was paid; payment is reported through
  // onPaid alone.
  return true;
}
