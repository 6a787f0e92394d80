/*
 * Runs one upgrade button from its first frame to its destruction. Init finds the store and the
 * child button, fills the texts and lets OnMoneyChanged choose between the maximum, advertisement
 * and price looks. A click compares the money with the price at the stored level, then goes
 * through a rewarded request or straight to the purchase. Both paths meet in ButtonAction, which
 * raises the level; only the coin path takes money.
 */
#include "progression/screens/UpgradeButton.hpp"

#include <string>
#include <utility>

#include "core/hub/ActionManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "core/save/HalvUtil.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "progression/offers/RewardedAdCall.hpp"
#include "progression/screens/PermaUpgradeButtonData.hpp"
#include "sdk/LanguageInitializer.hpp"

void UpgradeButton::Start() {
  Init();
}

void UpgradeButton::OnDestroy() {
  ActionManager::OnMoneyChanged.Remove(this, &UpgradeButton::OnMoneyChanged);
  animTween.Kill();
}

void UpgradeButton::Init() {
  gameDataManager = ActionManager::GameDataManager.Invoke();
  button = gameObject().GetComponentInChildren<engine::Button>(true);
  if (engine::Button* pressable = button.Get()) {
    pressable->OnClick().Add(this, &UpgradeButton::OnButtonClick);
  }
  // The click handler is already attached at this point, so OnButtonClick and ButtonAction check
  // for missing data themselves.
  if (!permaUpgradeButtonData) {
    engine::Console::Error("UpgradeButton " + gameObject().Name() + ": no upgrade to sell");
    return;
  }
  if (engine::Text* caption = upgradeNameText.Get()) {
    caption->SetText(LanguageInitializer::Get(
        "UPGRADE_" + std::string(PermaUpgradeButtonData::PermaUpgradeTypeName(
                         permaUpgradeButtonData->permaUpgradeType)),
        permaUpgradeButtonData->permaUpgradeName));
  }
  SetLevelText();
  ActionManager::OnMoneyChanged.Add(this, &UpgradeButton::OnMoneyChanged);
  SetPriceText();
  OnMoneyChanged();
}

bool UpgradeButton::IsMax() const {
  return permaUpgradeButtonData &&
         permaUpgradeButtonData->GetLevel() >= GameData::kMaxPermaUpgradeLevel;
}

int UpgradeButton::GetPrice() const {
  return permaUpgradeButtonData ? permaUpgradeButtonData->GetPrice() : 0;
}

void UpgradeButton::SetLevelText() {
  if (!permaUpgradeButtonData) return;
  if (engine::Text* text = levelText.Get()) {
    // The stored level counts purchases from 0, so a stored 2 is shown as 3.
    text->SetText(LanguageInitializer::Format(
        TextName::UPGRADE_LEVEL, std::to_string(permaUpgradeButtonData->GetLevel() + 1)));
  }
}

void UpgradeButton::SetPriceText() {
  if (engine::Text* text = priceText.Get()) text->SetText(std::to_string(GetPrice()));
}

void UpgradeButton::OnMoneyChanged() {
  // The maximum is tested first because it must win whatever the money is; the price comparison
  // means nothing once no level is left to sell.
  if (IsMax()) {
    SetMaxState();
  } else if (PrefManager::GetMoney() < GetPrice()) {
    SetAdState();
  } else {
    SetNormalState();
  }
}

void UpgradeButton::SetNormalState() {
  if (engine::GameObject* icon = adIcon.Get()) icon->SetActive(false);
  if (engine::GameObject* price = priceTransform.Get()) price->SetActive(true);
}

void UpgradeButton::SetAdState() {
  if (engine::GameObject* icon = adIcon.Get()) icon->SetActive(true);
  if (engine::GameObject* price = priceTransform.Get()) price->SetActive(false);
}

void UpgradeButton::SetMaxState() {
  if (engine::Text* text = levelText.Get()) text->gameObject().SetActive(false);
  if (engine::Text* text = maxText.Get()) text->gameObject().SetActive(true);
  if (engine::Button* pressable = button.Get()) pressable->SetInteractable(false);
}

void UpgradeButton::OnButtonClick() {
  if (!permaUpgradeButtonData || IsMax()) return;
  const int money = PrefManager::GetMoney();
  // Read before ButtonAction, since GetPrice follows the stored level. With a curve of 100 at
  // level 0 and 210 at level 1, the first purchase takes 100; reading the price afterwards would
  // take 210.
  const int price = GetPrice();
  if (money < price) {
    // The callback may run long after this click, so it holds a handle instead of a raw pointer to
    // the button.
    const engine::Handle<UpgradeButton> self(this);
    CallRw([self] {
      if (UpgradeButton* alive = self.Get()) alive->ButtonAction();
    });
  } else {
    ButtonAction();
    // Taken after the level is raised, so a refresh caused by the money change compares against
    // the next level's price.
    PrefManager::ChangeMoney(-price);
  }
  SetPriceText();
  SetLevelText();
}

void UpgradeButton::ButtonAction() {
  // Checked again because a rewarded completion comes later than the click that asked for it, and
  // the level may have reached the maximum meanwhile.
  if (!permaUpgradeButtonData || IsMax()) return;
  ButtonAnim();
  if (GameDataManager* store = gameDataManager.Get()) {
    store->IncreasePermaUpgradeLevel(permaUpgradeButtonData->permaUpgradeType);
  } else {
    engine::Console::Error("UpgradeButton: no upgrade level store; the level is not raised");
  }
  ActionManager::PermaUpgrade.Invoke(permaUpgradeButtonData->permaUpgradeType);
  ActionManager::PlayAudio.Invoke(AudioType::UpgradeBought, true, nullptr);
  SetLevelText();
  SetPriceText();
}

bool UpgradeButton::CallRw(std::function<void()> callbackAfterRW) {
  return RewardedAdCall::Request(this, button, std::move(callbackAfterRW));
}

void UpgradeButton::ButtonAnim() {
  // A pulse started during another would capture the enlarged scale as its resting one: caught at
  // 1.05, the sprite would settle there instead of at 1.0.
  if (animTween.IsActive()) return;
  engine::GameObject* sprite = buttonSprite.Get();
  if (sprite == nullptr) return;
  engine::Transform& target = sprite->transform();
  const glm::vec3 scale = target.LocalScale();
  animTween = engine::Tweens::Sequence()
                  .Append(engine::Tweens::Scale(target, scale * kPulseScale, kPulseSeconds))
                  .Append(engine::Tweens::Scale(target, scale, kPulseSeconds))
                  .SetTarget(*sprite)
                  .SetTime(engine::TimeKind::Real);
}
