/*
 * Turns a press on the claim button into a rewarded advertisement request and routes the answers
 * to the DynamicRewardedController: ready freezes the arrow, success pays, and another ending
 * takes the decline path.
 */
#include "ads/DynamicRWButton.hpp"

#include "ads/DynamicRewardedController.hpp"
#include "core/hub/ActionManager.hpp"
#include "engine/ui/Button.hpp"

void DynamicRWButton::OnPointerDown(const engine::PointerEvent& /*event*/) {
  Claim();
}

void DynamicRWButton::Claim() {
  if (ActionManager::ShowRewardedAd.Empty()) return;
  // A button made non-interactable by a running claim takes no second one.
  if (const auto* button = GetComponent<engine::Button>();
      button != nullptr && !button->Interactable()) {
    return;
  }
  // The callbacks capture a copy of the controller's handle, so they do not depend on this
  // component and do nothing once the controller is gone.
  const engine::Handle<DynamicRewardedController> controller = rewardedController;
  ActionManager::ShowRewardedAd.Invoke(
      [controller](bool ready) {
        if (!ready) return;
        if (DynamicRewardedController* alive = controller.Get()) alive->HasRewardedProcess();
      },
      [controller](RewardedAdResult result, EventSourceType /*source*/) {
        DynamicRewardedController* alive = controller.Get();
        if (alive == nullptr) return;
        if (result == RewardedAdResult::Succeeded) {
          alive->OnRewardedComplete();
        } else {
          // Despite its name, GetButton is the decline action: it swaps the buttons and changes
          // the level without paying.
          alive->GetButton();
        }
      },
      true);
}
