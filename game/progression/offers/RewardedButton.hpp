#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class RewardedItemData;

// A main-menu button that sells one reward (a companion level) for a rewarded advertisement or
// an advertisement ticket. Its label reads "GET" before the first level and "Lv. N" after; each
// time the label is set (first frame, every click, every reward) the analytics event
// "Support_Level_N" is sent with level N. A paid request raises ActionManager::ActivateRewarded;
// any other ending shows "Ad is not completed!". Scene component on the button's object.
class RewardedButton final : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  std::shared_ptr<RewardedItemData> rewardedData;
  engine::Handle<engine::Image> rewardedIcon;
  engine::Handle<engine::Text> rewardedGlyph;
  engine::Handle<engine::Text> levelText;

  void SetLevelText();
  void OnButtonClick();
  // The rewarded request (RewardedAdCall) on behalf of `button`; false (and nothing happens)
  // when no rewarded service is installed.
  bool CallRw(std::function<void()> callbackAfterRW);
  void ButtonAction();

 protected:
  void Start() override;
};
