/*
 * Drives the end panel's arrow, claim label and payout. OnEnable fills the cells and starts the
 * swing, and each tween update runs CheckStopPoint, which turns the arrow's angle into a cell and
 * a reward. A ready advertisement calls HasRewardedProcess, which stops the swing and fixes the
 * reward; OnRewardedComplete then pays that amount and schedules the level change. Declining goes
 * through GetButton straight to ChangeLevel. lastIndex and rewardMoney carry the result from the
 * swing to the payout.
 */
#include "ads/DynamicRewardedController.hpp"

#include <string>

#include "ads/DynamicRewardMultiplier.hpp"
#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "progression/screens/MoneyParticle.hpp"
#include "sdk/LanguageInitializer.hpp"

void DynamicRewardedController::OnEnable() {
  gameManager = GameManager::Instance();
  moneyParticle = MoneyParticle::Instance();
  if (engine::RectTransform* get = getButton.Get()) {
    engine::GameObject& object = get->gameObject();
    object.SetActive(false);
    // Recorded once: a panel shown again finds the button still shrunk by the last showing.
    if (!getButtonScaleRecorded_) {
      getButtonScale_ = get->transform().LocalScale();
      getButtonScaleRecorded_ = true;
    }
    get->transform().SetLocalScale(glm::vec3(0.0f));
    // The button stays inactive through the delay and is activated by OnStart; the handle covers
    // its object being destroyed in the meantime.
    const engine::GameObjectHandle shown(object);
    engine::Tweens::Scale(get->transform(), getButtonScale_, kGetButtonGrowSeconds)
        .SetEase(engine::Ease::Linear)
        .SetDelay(kGetButtonDelaySeconds)
        .SetTime(engine::TimeKind::Real)
        .SetId(engine::TweenId(get))
        .OnStart([shown] {
          if (engine::GameObject* button = shown.Get()) button->SetActive(true);
        });
  }
  // Cells need their values before the swing starts, since StartDynamicAnimation computes the
  // first reward immediately.
  SetMultipliers();
  StartDynamicAnimation();
}

void DynamicRewardedController::OnDisable() {
  engine::Tweens::Kill(kSwingId);
  firstSwing_.Kill();
  if (engine::RectTransform* get = getButton.Get()) engine::Tweens::Kill(engine::TweenId(get));
}

void DynamicRewardedController::OnDestroy() {
  // PaidMoney is registered with the hub only after a paid claim, so paid_ tells whether there is
  // something to remove.
  if (paid_) ActionManager::TotalEarnedMoney.Remove(this, &DynamicRewardedController::PaidMoney);
}

void DynamicRewardedController::SetMultipliers() {
  // Bounded by both lists, so a panel with fewer or more texts than multipliers is handled; empty
  // entries are skipped.
  for (std::size_t i = 0; i < multiplierTexts.size() && i < kMultipliers.size(); ++i) {
    engine::Text* text = multiplierTexts[i].Get();
    if (text == nullptr) continue;
    if (auto* cell = text->GetComponent<DynamicRewardMultiplier>()) {
      cell->SetMultiplier(kMultipliers[i]);
    }
  }
}

void DynamicRewardedController::StartDynamicAnimation() {
  // Stored: enabling the panel again in the same scene divides once more.
  animationTime = animationTime / (arrowSpeed / 100.0f);
  // With the defaults the first enabling gives 0.5 / 0.8 = 0.625 s.
  engine::RectTransform* pivot = arrowPivotTransform.Get();
  if (pivot == nullptr) return;
  engine::Transform& turned = pivot->transform();
  const engine::Handle<DynamicRewardedController> self(this);
  auto check = [self] {
    if (DynamicRewardedController* alive = self.Get()) alive->CheckStopPoint();
  };
  firstSwing_.Kill();
  // The first tween goes from the arrow's resting angle to the negative border. When it completes,
  // an endless yoyo crosses between both borders in twice the time: from a centred arrow, 30
  // degrees in 0.625 s and then 60 in 1.25 s keep the same speed.
  firstSwing_ =
      engine::Tweens::LocalRotate(turned, {0.0f, 0.0f, -rotationBorder}, animationTime)
          .SetEase(engine::Ease::Linear)
          .SetDelay(kSwingDelaySeconds)
          .SetUpdate(engine::TweenUpdate::Physics, engine::TimeKind::Real)
          .OnUpdate(check)
          .OnComplete([self, check] {
            DynamicRewardedController* alive = self.Get();
            if (alive == nullptr) return;
            engine::RectTransform* arrow = alive->arrowPivotTransform.Get();
            if (arrow == nullptr) return;
            engine::Tweens::LocalRotate(arrow->transform(), {0.0f, 0.0f, alive->rotationBorder},
                                        2.0f * alive->animationTime)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetId(kSwingId)
                .SetUpdate(engine::TweenUpdate::Physics, engine::TimeKind::Real)
                .OnUpdate(check);
          });
  // Sets the label at once, before the swing's delay has passed.
  CheckStopPoint();
}

// Lower bounds are inclusive and the index rises as the angle falls: 5.0 gives cell 1, 4.9 gives
// cell 2 (x5), and -20 gives cell 4.
int DynamicRewardedController::CellIndex(float angle) {
  if (angle >= 14.5f) return 0;
  if (angle >= 5.0f) return 1;
  if (angle >= -3.75f) return 2;
  if (angle >= -13.75f) return 3;
  return 4;
}

// Falling back to 1 leaves the earned coins unmultiplied when the index is out of range or the
// cell has no text or multiplier component.
int DynamicRewardedController::MultiplierAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= multiplierTexts.size()) return 1;
  engine::Text* text = multiplierTexts[static_cast<std::size_t>(index)].Get();
  const auto* cell = text != nullptr ? text->GetComponent<DynamicRewardMultiplier>() : nullptr;
  return cell != nullptr ? cell->Multiplier() : 1;
}

int DynamicRewardedController::EarnedMoney() {
  // Earnings count from the start of play; should anything spend coins during play they could
  // still be negative, and a multiplied loss would take coins for an advertisement.
  const int earned =
      ActionManager::TotalEarnedMoney.Empty() ? 0 : ActionManager::TotalEarnedMoney.Invoke();
  return earned > 0 ? earned : 0;
}

// Normalises the angle to above -180 and up to 180 before choosing the cell, because a small
// negative turn can be reported as nearly 360. For example, 350 becomes -10, which is cell 3 (x3),
// so 40 earned coins show 120.
void DynamicRewardedController::CheckStopPoint() {
  float angle = 0.0f;
  if (engine::RectTransform* pivot = arrowPivotTransform.Get()) {
    angle = pivot->transform().LocalEulerAngles().z;
  }
  while (angle > 180.0f) angle -= 360.0f;
  while (angle <= -180.0f) angle += 360.0f;
  if (angle < -rotationBorder) angle = -rotationBorder;
  if (angle > rotationBorder) angle = rotationBorder;
  stopPoint = angle;
  const int index = CellIndex(stopPoint);
  rewardMoney = EarnedMoney() * MultiplierAt(index);
  // Kept for HasRewardedProcess, which marks and pays this cell.
  lastIndex = index;
  SetDynamicRWButtonText();
}

void DynamicRewardedController::SetDynamicRWButtonText() {
  if (engine::Text* text = dynamicRWButtonText.Get()) {
    text->SetText("<size=40>" + LanguageInitializer::Get(TextName::CLAIM) + "</size>\n" +
                  std::to_string(rewardMoney));
  }
}

void DynamicRewardedController::HasRewardedProcess() {
  engine::Tweens::Kill(kSwingId);
  firstSwing_.Kill();
  // Without this, a claim within the first second would see the grow tween's OnStart activate the
  // get button again after it is hidden below.
  if (engine::RectTransform* get = getButton.Get()) engine::Tweens::Kill(engine::TweenId(get));
  engine::Text* cellText =
      lastIndex >= 0 && static_cast<std::size_t>(lastIndex) < multiplierTexts.size()
          ? multiplierTexts[static_cast<std::size_t>(lastIndex)].Get()
          : nullptr;
  if (cellText != nullptr) {
    if (auto* cell = cellText->GetComponent<DynamicRewardMultiplier>())
      cell->AnimateDynamicReward();
  }
  // With the swing killed, CheckStopPoint no longer runs from it, so this amount stands until
  // OnRewardedComplete pays it.
  rewardMoney = EarnedMoney() * MultiplierAt(lastIndex);
  // The claim button stays visible but non-interactable, which is the state DynamicRWButton::Claim
  // checks to refuse a second press.
  ControlDynamicRWButton(false, true);
  ControlGetButton(true, false);
  if (cellText != nullptr) {
    cellText->SetColor(engine::Color::FromHex(kChosenColor).value_or(engine::Color::kWhite));
  }
}

void DynamicRewardedController::ControlDynamicRWButton(bool interactable, bool active) {
  if (engine::RectTransform* claim = dynamicRWButton.Get()) {
    // Visibility is switched on the claim button's parent, so whatever else sits under that parent
    // appears and disappears with it.
    if (engine::Transform* parent = claim->transform().Parent()) {
      parent->gameObject().SetActive(active);
    }
    if (auto* button = claim->GetComponent<engine::Button>()) button->SetInteractable(interactable);
  }
  if (engine::Image* image = baseImage.Get()) image->gameObject().SetActive(active);
}

void DynamicRewardedController::ControlGetButton(bool interactable, bool active) {
  engine::RectTransform* get = getButton.Get();
  if (get == nullptr) return;
  get->gameObject().SetActive(active);
  if (auto* button = get->GetComponent<engine::Button>()) button->SetInteractable(interactable);
}

void DynamicRewardedController::OnRewardedComplete() {
  ControlDynamicRWButton(false, true);
  ControlGetButton(true, false);
  const int paid = rewardMoney;
  // Set before PaidMoney is registered, so the hub cannot read the old amount.
  paidMoney_ = paid;
  // The paid_ flag keeps a repeated claim from registering the callback twice; later claims just
  // update paidMoney_.
  if (!paid_) ActionManager::TotalEarnedMoney.Add(this, &DynamicRewardedController::PaidMoney);
  paid_ = true;
  if (MoneyParticle* flight = moneyParticle.Get()) {
    flight->StartCurrencyFly(CurrencyType::Gold, paid, transform().Position(), kCoinScaleFactor,
                             true, nullptr);
  }
  // Cancels a change already scheduled, so a repeated completion restarts the wait instead of
  // changing the level twice. The wait uses real time and does not depend on the game's time
  // scale.
  StopRoutine(levelChange_);
  levelChange_ = Invoke(
      kLevelChangeSeconds, [this] { ChangeLevel(); }, engine::TimeKind::Real);
}

// The decline action, also used when an advertisement ends without success. It hides the claim
// side, shows the get button as non-interactable so it takes no second press, and changes the
// level immediately.
void DynamicRewardedController::GetButton() {
  ControlDynamicRWButton(true, false);
  ControlGetButton(false, true);
  ChangeLevel();
}

void DynamicRewardedController::OnRewardedSkipped() {
  GetButton();
}

void DynamicRewardedController::ChangeLevel() {
  GameManager* game = gameManager.Get();
  // Looks the manager up again if the handle taken in OnEnable is empty; with no manager at all,
  // the level stays as it is.
  if (game == nullptr) game = GameManager::Instance();
  if (game == nullptr) return;
  if (nextLevel) {
    game->NextLevel();
  } else {
    game->RestartLevel();
  }
}
