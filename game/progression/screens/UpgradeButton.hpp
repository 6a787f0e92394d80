#pragma once

#include <functional>
#include <memory>

#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

class GameDataManager;
class PermaUpgradeButtonData;

// A permanent-upgrade button of the main menu: shows the upgrade's caption, the level the next
// purchase reaches ("Lv. 3") and its price, and sells one level for coins, or for a completed
// rewarded advertisement when the coins are short.
//
// Set up on its first frame (Init): it finds the first Button among its children, subscribes
// OnMoneyChanged to ActionManager::OnMoneyChanged and shows its state; every money change
// refreshes the state: the price when the money reaches it, the advertisement icon when it is
// strictly below it. A purchase raises the level in the store (which writes GameData.json at
// once), raises ActionManager::PermaUpgrade, pulses the button and, when paid with coins, takes
// the price of the level just bought.
//
// The rewarded path follows the hub's convention: while ActionManager::ShowRewardedAd has no
// handler the request is not available, CallRw returns false and nothing else happens. A
// completion that arrives after the button is gone is ignored.
//
// Authored in the scene: permaUpgradeButtonData and the display objects (any may be left
// unset). Permanent levels stop at GameData::kMaxPermaUpgradeLevel: there IsMax is true, the
// button shows its max state and sells nothing more.
class UpgradeButton : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.1f;

  std::shared_ptr<PermaUpgradeButtonData> permaUpgradeButtonData;
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::Text> upgradeNameText;
  engine::Handle<engine::Text> priceText;
  engine::Handle<engine::Text> maxText;
  engine::GameObjectHandle priceTransform;
  engine::GameObjectHandle adIcon;
  engine::Handle<engine::Button> button;
  engine::Handle<GameDataManager> gameDataManager;
  // The graphic that pulses on a purchase.
  engine::GameObjectHandle buttonSprite;
  engine::TweenHandle animTween;

  virtual void Init();
  virtual bool IsMax() const;
  // Grants one level (pulse, store, PermaUpgrade event, texts); no money changes hands here.
  virtual void ButtonAction();

  void SetLevelText();
  void SetPriceText();
  void OnMoneyChanged();
  void SetNormalState();
  void SetAdState();
  void SetMaxState();
  void OnButtonClick();
  // Requests a rewarded advertisement (RewardedAdCall) that calls `callbackAfterRW` when it pays
  // out; false when no rewarded service is installed (then nothing else happens).
  bool CallRw(std::function<void()> callbackAfterRW);
  void ButtonAnim();

  int GetPrice() const;

 protected:
  void Start() override;
  void OnDestroy() override;
};
