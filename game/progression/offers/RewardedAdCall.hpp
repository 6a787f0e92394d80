#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
}  // namespace engine

// The rewarded-advertisement request of a button that sells a reward: ActionManager::ShowRewardedAd
// with advertisement tickets allowed. A paid ending (an advertisement watched to the end, or a
// ticket) runs `onPaid`; any other ending shows the toast "Ad is not completed!". Either way the
// seller's `button` is made interactable again afterwards (its owner may have disabled it for
// the request's time). A completion that arrives after `owner` is gone does nothing at all.
//
// While the hub has no rewarded service the request is not available: Request returns false and
// nothing else happens. Main thread only, like the hub.
class RewardedAdCall final {
 public:
  RewardedAdCall() = delete;

  static bool Request(engine::Handle<engine::Component> owner,
                      engine::Handle<engine::Button> button, std::function<void()> onPaid);
};
