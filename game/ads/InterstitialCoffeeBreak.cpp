/*
 * Runs a coffee break from request to release as a small state machine. A request stops game time,
 * then goes through scale-in and a filling bar, or through the tutorial, until a claim shows the
 * interstitial; after that the gift is paid and the stage returns to Idle. stage_ is the guard
 * shared by taps, tween completions and advertisement callbacks, so a late or repeated one does
 * nothing. Tween and advertisement callbacks hold a handle to the component and skip their work
 * once it is destroyed.
 */
#include "ads/InterstitialCoffeeBreak.hpp"

#include <string>
#include <utility>

#include "ads/AdsReporting.hpp"
#include "ads/AppLovinMAXManager.hpp"
#include "ads/CoffeeBreakPanelTutorial.hpp"
#include "ads/CoffeeBreakRWButton.hpp"
#include "core/flow/ObjectManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/HalvUtil.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "sdk/LanguageInitializer.hpp"
#include "sdk/RemoteManager.hpp"
#include "util/CalcUtils.hpp"

void InterstitialCoffeeBreak::Awake() {
  RemoteManager& remote = RemoteManager::Instance();
  remoteManager_ = &remote;
  tutorial_ = GetComponent<CoffeeBreakPanelTutorial>();
  if (engine::GameObject* icon = coffeeBreakIconGO.Get()) {
    // Must be read before any tween touches the icon: later tweens aim at this scale, and a killed
    // one restores it.
    defaultIconScale = icon->transform().LocalScale();
    iconId_ = engine::TweenId(&icon->transform());
  }
  if (engine::Slider* slider = interstitialFillSlider.Get()) fillId_ = engine::TweenId(slider);
  ActionManager::OnInterstitialCoffeeBreakRequested.Add(
      this, &InterstitialCoffeeBreak::OnInterstitialCoffeeBreakRequested);
}

void InterstitialCoffeeBreak::Start() {
  if (CoffeeBreakRWButton* button = coffeeBreakRWButton.Get()) {
    button->OnCoffeeRWButtonClicked.Add(this, &InterstitialCoffeeBreak::PauseCoffeePanel);
    button->OnCoffeeRWButtonProcessCompleted.Add(
        this, &InterstitialCoffeeBreak::OnCoffeeRWButtonProcessCompleted);
  }
}

void InterstitialCoffeeBreak::OnDestroy() {
  ActionManager::OnInterstitialCoffeeBreakRequested.Remove(
      this, &InterstitialCoffeeBreak::OnInterstitialCoffeeBreakRequested);
  engine::Tweens::Kill(iconId_);
  engine::Tweens::Kill(fillId_);
}

void InterstitialCoffeeBreak::SetActive(const engine::GameObjectHandle& object, bool active) const {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void InterstitialCoffeeBreak::ActivateCoffeeBreakIcon(bool activate) {
  SetActive(coffeeBreakIconGO, activate);
}

void InterstitialCoffeeBreak::OnInterstitialCoffeeBreakRequested(
    std::function<void(bool)> onInterstitialReady, std::function<void()> onAdvertisementComplete) {
  AppLovinMAXManager* max = AppLovinMAXManager::Instance();
  // Refusing before the callbacks are stored keeps those of a running break intact. The answer
  // false makes InterstitialListener begin a new period.
  if (stage_ != Stage::Idle || max == nullptr || !max->IsInterstitialReady()) {
    if (onInterstitialReady) onInterstitialReady(false);
    return;
  }
  onInterstitialReady_ = std::move(onInterstitialReady);
  onAdvertisementComplete_ = std::move(onAdvertisementComplete);
  RemoteManager& remote = RemoteManager::Instance();
  remoteManager_ = &remote;
  if (!remote.CoffeeBreakPanelStatus()) {
    InterWithoutPanel();
    return;
  }
  if (engine::Slider* slider = interstitialFillSlider.Get()) slider->SetValue(0.0f);
  ActionManager::ChangeTimeScaleStatus.Invoke(true);
  // Remembers that this break holds the time stop, so Release() lifts it once and only if it was
  // set.
  timeStopped_ = true;
  engine::Tweens::Kill(iconId_);
  ActionManager::OnInterstitialCoffeeBreakStatusChanged.Invoke(true);
  engine::Console::Log("Coffee break at " + std::to_string(engine::Time::RealTime()) +
                       " s real time, game time " + std::to_string(engine::Time::GameTime()) +
                       " s");

  ActivateCoffeeBreakIcon(true);
  SetActive(moneyIconGO, false);
  SetActive(coffeeIconGO, true);
  SetActive(dimeBG, true);

  // The product is formed first, then integer division rounds it down to a multiple of 5: an
  // amount of 7 at level 3 gives 21 / 5 = 4, so 20. A product below 5 gives no coins.
  giftAmount = (remote.CoffeeBreakGiftAmount() * PrefManager::GetLevel() / roundValue) * roundValue;
  if (engine::Text* gift = coffeeBreakGiftText.Get()) {
    gift->SetText(
        remote.CoffeeBreakGiftStatus()
            ? LanguageInitializer::Format(TextName::COFFEE_BREAK_GIFT, std::to_string(giftAmount))
            : std::string());
  }
  CoffeeBreakRWButton* rwButton = coffeeBreakRWButton.Get();
  const bool offerRewarded = remote.CoffeeBreakRWButtonStatus();
  if (rwButton != nullptr) {
    rwButton->gameObject().SetActive(offerRewarded);
    // The button receives the plain amount; the multiplier is applied only in PayGiftAndEnd().
    if (offerRewarded) rwButton->SetGiftText(giftAmount);
  }

  // The tutorial needs all four conditions reversed: loading bar status off, rewarded button
  // offered, tutorial not yet played and its component present. The last one is why tutorial is
  // used below without a null check.
  const bool normal = remote.CoffeeBreakLoadingBarStatus() || !offerRewarded ||
                      PrefManager::IsCoffeeBreakPanelTutoPlayed() || tutorial_.Get() == nullptr;
  if (normal) {
    stage_ = Stage::ScalingIn;
    if (engine::GameObject* icon = coffeeBreakIconGO.Get()) {
      engine::Handle<InterstitialCoffeeBreak> self(this);
      icon->transform().SetLocalScale(glm::vec3(0.0f));
      TweenIcon(*icon, defaultIconScale, 0.4f).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (InterstitialCoffeeBreak* me = self.Get()) me->StartWaitingStage();
      });
    } else {
      // Without an icon no tween would ever complete, so the next stage is entered directly.
      StartWaitingStage();
    }
    return;
  }
  stage_ = Stage::Tutorial;
  // The stage is already Tutorial, so this pauses tweens without switching to Paused, a stage in
  // which OnClaimButtonClicked() would refuse the tap. The short fill to 0.2 starts after the
  // pause so that it still runs.
  PauseCoffeePanel();
  if (engine::Slider* slider = interstitialFillSlider.Get()) TweenFill(*slider, 0.2f, 0.5f);
  CoffeeBreakPanelTutorial* tutorial = tutorial_.Get();
  // Removing first keeps a single subscription when the tutorial is started again in a later
  // break; a double one would call each handler twice.
  tutorial->OnPanelTapToContinueButtonClicked.Remove(
      this, &InterstitialCoffeeBreak::OnClaimButtonClicked);
  tutorial->OnPanelRWButtonClicked.Remove(this, &InterstitialCoffeeBreak::TutorialReward);
  tutorial->OnPanelTapToContinueButtonClicked.Add(this,
                                                  &InterstitialCoffeeBreak::OnClaimButtonClicked);
  tutorial->OnPanelRWButtonClicked.Add(this, &InterstitialCoffeeBreak::TutorialReward);
  tutorial->StartTutorial();
}

void InterstitialCoffeeBreak::StartWaitingStage() {
  // Drops a scale-in completion that arrives after the break was paused or claimed.
  if (stage_ != Stage::ScalingIn) return;
  stage_ = Stage::Waiting;
  engine::Handle<InterstitialCoffeeBreak> self(this);
  if (engine::GameObject* icon = coffeeBreakIconGO.Get()) {
    // Loops without end between the authored scale and 1.05 times it, so it has to be killed;
    // OnClaimButtonClicked() does that.
    TweenIcon(*icon, defaultIconScale * 1.05f, 0.3f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  RemoteManager& remote = RemoteManager::Instance();
  if (engine::Slider* slider = interstitialFillSlider.Get()) {
    // A full bar counts as a claim. Without a slider there is nothing to wait for and the claim
    // follows at once.
    TweenFill(*slider, 1.0f, remote.InterstitialFillTime()).OnComplete([self] {
      if (InterstitialCoffeeBreak* me = self.Get()) me->OnClaimButtonClicked();
    });
  } else {
    OnClaimButtonClicked();
  }
}

void InterstitialCoffeeBreak::TutorialReward() {
  engine::Tweens::Kill(iconId_);
  engine::Tweens::Kill(fillId_);
  // Set before the claim, because the payout can happen inside that call when nobody handles
  // ShowInterstitialAd.
  giftMultiplier = RemoteManager::Instance().CoffeeBreakRWButtonMultiplier();
  OnClaimButtonClicked();
}

void InterstitialCoffeeBreak::OnClaimButtonClicked() {
  // Only the first claim passes: the stage changes before the interstitial is requested, so a tap
  // and a full bar cannot both show one. Paused is left out, since a rewarded advertisement is
  // then being handled.
  if (stage_ != Stage::ScalingIn && stage_ != Stage::Waiting && stage_ != Stage::Tutorial) return;
  stage_ = Stage::Interstitial;
  engine::Tweens::Kill(iconId_);
  ShowInterstitialThen(&InterstitialCoffeeBreak::PayGiftAndEnd);
}

// Completion path of the rewarded button, where no interstitial is shown: the requester is still
// told that the advertisement is complete, then the gift is paid.
void InterstitialCoffeeBreak::OnInterCallback() {
  ReportAdvertisementComplete();
  PayGiftAndEnd();
}

void InterstitialCoffeeBreak::ReportAdvertisementComplete() {
  // Runs before the gift is paid, so InterstitialListener already starts its next period here and
  // not at the end of the coin flight.
  if (onAdvertisementComplete_) onAdvertisementComplete_();
  AdsReporting::Current().CustomEvent("inter_callback", PrefManager::GetLevel());
}

void InterstitialCoffeeBreak::ShowInterstitialThen(void (InterstitialCoffeeBreak::*finish)()) {
  // With no subscriber neither callback below would ever run and game time would stay stopped, so
  // the break is finished here.
  if (ActionManager::ShowInterstitialAd.Empty()) {
    if (onInterstitialReady_) onInterstitialReady_(false);
    (this->*finish)();
    return;
  }
  engine::Handle<InterstitialCoffeeBreak> self(this);
  // The first callback reports readiness and finishes only on false. After true, the finish waits
  // for the second callback, when the interstitial has closed.
  ActionManager::ShowInterstitialAd.Invoke(
      [self, finish](bool ready) {
        InterstitialCoffeeBreak* me = self.Get();
        if (me == nullptr) return;
        if (me->onInterstitialReady_) me->onInterstitialReady_(ready);
        if (!ready) (me->*finish)();
      },
      [self, finish] {
        InterstitialCoffeeBreak* me = self.Get();
        if (me == nullptr) return;
        me->ReportAdvertisementComplete();
        (me->*finish)();
      });
}

engine::TweenHandle InterstitialCoffeeBreak::TweenIcon(engine::GameObject& icon, glm::vec3 to,
                                                       float seconds) {
  engine::Handle<InterstitialCoffeeBreak> self(this);
  return engine::Tweens::Scale(icon.transform(), to, seconds)
      .SetId(iconId_)
      .SetTime(engine::TimeKind::Real)
      .OnKill([self] {
        // Without this reset, a kill during the scale-in or the pulse would leave the icon at
        // whatever size it had reached.
        if (InterstitialCoffeeBreak* me = self.Get()) {
          if (engine::GameObject* o = me->coffeeBreakIconGO.Get()) {
            o->transform().SetLocalScale(me->defaultIconScale);
          }
        }
      });
}

engine::TweenHandle InterstitialCoffeeBreak::TweenFill(engine::Slider& slider, float to,
                                                       float seconds) {
  engine::Handle<engine::Slider> bar(&slider);
  // The tween reads the bar's own value through the handle, so it continues from the current fill.
  // Once the slider is gone, reads give 0 and writes are dropped.
  return engine::Tweens::ToFloat([bar] { return bar.Get() != nullptr ? bar->Value() : 0.0f; },
                                 [bar](float v) {
                                   if (engine::Slider* s = bar.Get()) s->SetValue(v);
                                 },
                                 to, seconds)
      .SetEase(engine::Ease::Linear)
      .SetId(fillId_)
      .SetTime(engine::TimeKind::Real)
      .SetTarget(slider);
}

void InterstitialCoffeeBreak::PayGiftAndEnd() {
  // Makes the payout happen once per break, even if the failure and the closing callback both
  // arrive.
  if (stage_ == Stage::Paying || stage_ == Stage::Idle) return;
  stage_ = Stage::Paying;
  RemoteManager& remote = RemoteManager::Instance();
  if (remote.CoffeeBreakGiftStatus()) {
    SetActive(moneyIconGO, true);
    SetActive(coffeeIconGO, false);
    SetActive(dimeBG, false);
    if (CoffeeBreakRWButton* button = coffeeBreakRWButton.Get()) {
      button->gameObject().SetActive(false);
    }
    // Multiplied before the text and the flight use it, so both show the final sum: 20 with a
    // multiplier of 3 becomes 60.
    giftAmount *= giftMultiplier;
    if (engine::Text* text = moneyValueText.Get()) {
      text->SetText("$" + CalcUtils::FormatNumber(giftAmount));
    }
    engine::Handle<InterstitialCoffeeBreak> self(this);
    // The result decides who credits the coins. On true the flight does so and later calls
    // EndBreak(); crediting here as well would pay twice. On false both happen immediately.
    const bool flying =
        startCoinFlight && startCoinFlight(giftAmount, MoneyIconWorldPosition(), [self] {
          if (InterstitialCoffeeBreak* me = self.Get()) me->EndBreak();
        });
    if (!flying) {
      HalvUtil::ChangeCurrency(CurrencyType::Gold, giftAmount);
      EndBreak();
    }
  } else {
    SetActive(coffeeIconGO, false);
    SetActive(dimeBG, false);
    EndBreak();
  }
  // Reset for the next break, so a multiplier earned once is not applied again. A flight under way
  // already has its amount.
  giftMultiplier = 1;
}

void InterstitialCoffeeBreak::EndBreak() {
  ActivateCoffeeBreakIcon(false);
  SetActive(dimeBG, false);
  Release();
}

void InterstitialCoffeeBreak::Release() {
  // Idle is set before the events below, so code they call already sees InBreak() as false.
  stage_ = Stage::Idle;
  if (timeStopped_) {
    timeStopped_ = false;
    ActionManager::ChangeTimeScaleStatus.Invoke(false);
  }
  engine::Console::Log("Coffee break over at " + std::to_string(engine::Time::RealTime()) +
                       " s real time, game time " + std::to_string(engine::Time::GameTime()) +
                       " s");
  ActionManager::OnInterstitialCoffeeBreakStatusChanged.Invoke(false);
}

// Makes no stage or readiness check of its own; the request handler does both before calling it.
// It finishes with Release() because no gift was computed and no panel needs hiding.
void InterstitialCoffeeBreak::InterWithoutPanel() {
  stage_ = Stage::Interstitial;
  ActionManager::ChangeTimeScaleStatus.Invoke(true);
  timeStopped_ = true;
  ActionManager::OnInterstitialCoffeeBreakStatusChanged.Invoke(true);
  ShowInterstitialThen(&InterstitialCoffeeBreak::Release);
}

void InterstitialCoffeeBreak::PauseCoffeePanel() {
  engine::Tweens::Pause(iconId_);
  engine::Tweens::Pause(fillId_);
  // Remembers where to resume. In other stages the tweens are paused but the stage stays as it is.
  if (stage_ == Stage::ScalingIn || stage_ == Stage::Waiting) {
    pausedFrom_ = stage_;
    stage_ = Stage::Paused;
  }
}

void InterstitialCoffeeBreak::OnCoffeeRWButtonProcessCompleted(RewardedAdResult result) {
  // Undoes the pause first: after a failed or abandoned advertisement the tweens play on in the
  // stage they left. On success the stage becomes Interstitial instead, so no claim can show an
  // interstitial on top of the reward.
  if (stage_ == Stage::Paused) stage_ = pausedFrom_;
  if (result == RewardedAdResult::Succeeded) {
    giftMultiplier = RemoteManager::Instance().CoffeeBreakRWButtonMultiplier();
    stage_ = Stage::Interstitial;
    OnInterCallback();
    engine::Tweens::Kill(iconId_);
    engine::Tweens::Kill(fillId_);
  } else {
    engine::Tweens::Play(iconId_);
    engine::Tweens::Play(fillId_);
  }
}

glm::vec3 InterstitialCoffeeBreak::MoneyIconWorldPosition() const {
  const engine::GameObject* icon = moneyIconGO.Get();
  if (icon == nullptr) return glm::vec3(0.0f);
  const auto* rect = icon->GetComponent<engine::RectTransform>();
  ObjectManager* objects = ObjectManager::Instance();
  const engine::Camera* camera = objects != nullptr ? objects->OrthoCamera.Get() : nullptr;
  // Without a canvas or camera no conversion is possible, so the icon's own position is used
  // unchanged.
  if (rect == nullptr || rect->GetCanvas() == nullptr || camera == nullptr) {
    return icon->transform().Position();
  }
  const glm::vec2 screen = rect->PivotScreenPosition();
  // The depth is the camera's negated z, for example 10 for a camera at z = -10.
  return camera->ScreenToWorldPoint({screen.x, screen.y, -camera->transform().Position().z});
}
