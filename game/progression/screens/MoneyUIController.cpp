/*
 * Mirrors the saved coin balance into a text, once on waking and again on each money change,
 * unabbreviated, unlike CanvasManager's compact form.
 */
#include "progression/screens/MoneyUIController.hpp"

#include <string>

#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"

void MoneyUIController::Awake() {
  moneyText_ = gameObject().GetComponentInChildren<engine::Text>(true);
  ActionManager::OnMoneyChanged.Add(this, &MoneyUIController::UpdateMoneyText);
  UpdateMoneyText();
}

void MoneyUIController::UpdateMoneyText() {
  if (engine::Text* text = moneyText_.Get()) {
    text->SetText("$" + std::to_string(PrefManager::GetMoney()));
  }
}
