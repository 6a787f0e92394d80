/*
 * Writes level, money and banner state into scene objects reached through handles, skipping those
 * that are unset. The level text is written once at start, while the money text is rewritten on
 * each OnMoneyChanged event.
 */
#include "progression/screens/CanvasManager.hpp"

#include <string>

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/registry/HalvexManagers.hpp"
#include "core/save/PrefManager.hpp"
#include "presentation/SystemControlManager.hpp"
#include "sdk/LanguageInitializer.hpp"
#include "util/CalcUtils.hpp"

void CanvasManager::Start() {
  InitializeLevelTexts();
  if (confettiOnGameWin) GameManager::Instance()->GameWin.Add(this, &CanvasManager::Confetti);
}

void CanvasManager::InitializeLevelTexts() {
  if (engine::Text* text = levelText.Get()) {
    text->SetText(
        LanguageInitializer::Format(TextName::LVL_TEXT, std::to_string(PrefManager::GetLevel())));
  }
  // Without a money text there is no subscription. The direct call fills the text at once, since
  // the event only reports later changes.
  if (moneyText.Get() != nullptr) {
    ActionManager::OnMoneyChanged.Add(this, &CanvasManager::SetMoneyText);
    SetMoneyText();
  }
}

void CanvasManager::SetMoneyText() {
  if (engine::Text* text = moneyText.Get()) {
    text->SetText("$" + CalcUtils::FormatNumber(PrefManager::GetMoney()));
  }
}

void CanvasManager::Confetti() {
  if (engine::GameObject* object = confetti.Get()) object->SetActive(true);
}

void CanvasManager::ActivateMoneyArea(bool active) {
  if (engine::GameObject* object = moneyArea.Get()) object->SetActive(active);
}

void CanvasManager::SetBannerSize() {
  engine::RectTransform* rect = bannerArea.Get();
  if (rect == nullptr) return;
  rect->gameObject().SetActive(true);
  const ::SystemControlManager* device = HalvexManagers::Instance()->SystemControlManager();
  float height = 150.0f;
  // The tablet test comes first, so a device that passes both tests gets 67. With no device
  // manager the height stays 150.
  if (device != nullptr && device->IsIpad()) {
    height = 67.0f;
  } else if (device != nullptr && device->AboveIphone8()) {
    height = 160.0f;
  }
  rect->SetHeight(height);
}
