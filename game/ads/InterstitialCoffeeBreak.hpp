#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "core/types/RewardedAdResult.hpp"
#include "engine/anim/TweenHandle.hpp"
#include "engine/anim/TweenId.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class CoffeeBreakPanelTutorial;
class CoffeeBreakRWButton;
class RemoteManager;

// How every interstitial is presented: when the pacing timer asks (hub request
// OnInterstitialCoffeeBreakRequested), game time stops and a small panel shows a coffee icon, a
// fill bar running for `interstitial_fill_time` seconds, the coin gift (`coffee_break_gift_amount`
// per level, in steps of 5) and optionally a rewarded button for the multiplied gift. A full bar
// shows the interstitial through the facade; when it closes the gift flies into the coins and
// play resumes. A rewarded ad watched to the end pays the multiplied gift instead of the
// interstitial. The first time the rewarded button is offered, a two-panel tutorial takes the
// place of the bar. With the panel switched off the interstitial shows at once.
//
// A coffee break always ends: when the interstitial is no longer ready at the end of the bar (or
// the facade is gone), or it fails to display, the gift is paid, the time stop released and the
// pacing told (readiness false, which starts a new period).
//
// All of it runs on real time (tweens and the coin flight), so it moves while game time is
// stopped. Scene component, made with every load of the game scene. Main thread only.
class InterstitialCoffeeBreak final : public engine::Component {
 public:
  enum class Stage : std::uint8_t {
    Idle,
    ScalingIn,
    Waiting,
    Tutorial,
    Paused,
    Interstitial,
    Paying
  };
  static constexpr int roundValue = 5;

  // Authored scene references.
  engine::GameObjectHandle coffeeBreakIconGO;
  engine::Handle<engine::Slider> interstitialFillSlider;
  engine::GameObjectHandle moneyIconGO;
  engine::GameObjectHandle coffeeIconGO;
  engine::GameObjectHandle dimeBG;
  engine::Handle<engine::Text> moneyValueText;
  engine::Handle<engine::Text> coffeeBreakGiftText;
  engine::Handle<CoffeeBreakRWButton> coffeeBreakRWButton;

  // Flies `amount` gold coins from a world point to the coin counter, crediting them on arrival,
  // and calls `done` at the end; false when no flight can be made (the coins are then credited at
  // once). Set by the scene, which knows the money display.
  std::function<bool(int amount, glm::vec3 from, std::function<void()> done)> startCoinFlight;

  glm::vec3 defaultIconScale{1.0f};
  int giftAmount = 0;
  int giftMultiplier = 1;

  void OnInterstitialCoffeeBreakRequested(std::function<void(bool)> onInterstitialReady,
                                          std::function<void()> onAdvertisementComplete);
  void InterWithoutPanel();
  void OnClaimButtonClicked();
  void OnInterCallback();
  void PauseCoffeePanel();
  void OnCoffeeRWButtonProcessCompleted(RewardedAdResult result);
  void ActivateCoffeeBreakIcon(bool activate);

  Stage CurrentStage() const { return stage_; }
  // A coffee break is under way (from its time stop to its release).
  bool InBreak() const { return stage_ != Stage::Idle; }
  engine::TweenId IconTweenId() const { return iconId_; }
  engine::TweenId FillTweenId() const { return fillId_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartWaitingStage();
  void TutorialReward();
  void PayGiftAndEnd();
  void EndBreak();
  void Release();
  // Shows the interstitial through the hub and tells the pacing whether it was ready; `finish`
  // ends the break when there is none to show, when it fails to show and when it has closed.
  void ShowInterstitialThen(void (InterstitialCoffeeBreak::*finish)());
  // The interstitial has closed: the requester's completion and the "inter_callback" event.
  void ReportAdvertisementComplete();
  // The icon's scale tween on real time; killed, it puts the authored scale back.
  engine::TweenHandle TweenIcon(engine::GameObject& icon, glm::vec3 to, float seconds);
  // The bar's linear fill tween on real time, bound to the bar.
  engine::TweenHandle TweenFill(engine::Slider& slider, float to, float seconds);
  void SetActive(const engine::GameObjectHandle& object, bool active) const;
  glm::vec3 MoneyIconWorldPosition() const;

  std::function<void(bool)> onInterstitialReady_;
  std::function<void()> onAdvertisementComplete_;
  engine::Handle<RemoteManager> remoteManager_;
  engine::Handle<CoffeeBreakPanelTutorial> tutorial_;
  engine::TweenId iconId_;
  engine::TweenId fillId_;
  Stage stage_ = Stage::Idle;
  Stage pausedFrom_ = Stage::Idle;
  bool timeStopped_ = false;
};
