#pragma once

#include <string>

#include "core/types/RewardedAdResult.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Button.hpp"

namespace engine {
class Text;
}  // namespace engine

// The coffee break's rewarded button: a rewarded advertisement (never a ticket) for the gift
// multiplied by `coffee_break_rw_button_multiplier`. A ready advertisement makes the button
// non-interactable and raises OnCoffeeRWButtonClicked (the panel pauses); none ready shows the
// toast "Ad is not ready!". Every end of the advertisement raises OnCoffeeRWButtonProcessCompleted
// with its result; a success also sends "coffee_break_rw_process_completed". Scene component on
// the button's object.
class CoffeeBreakRWButton final : public engine::Component {
 public:
  engine::Handle<engine::Text> infoText;
  std::string infoContent = "GET {0}";  // authored; "{0}" stands for the multiplied amount
  engine::Event<void()> OnCoffeeRWButtonClicked;
  engine::Event<void(RewardedAdResult)> OnCoffeeRWButtonProcessCompleted;

  void OnButtonClicked();
  void SetGiftText(int giftAmount);
  engine::Button* RwButton() const { return rwButton_.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  engine::Handle<engine::Button> rwButton_;
};
