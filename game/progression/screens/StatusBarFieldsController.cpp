/*
 * Looks up a currency's counter among the authored fields for whoever asks the hub.
 */
#include "progression/screens/StatusBarFieldsController.hpp"

#include "core/hub/ActionManager.hpp"

void StatusBarFieldsController::Awake() {
  ActionManager::GetCurrencyPlaceTR.Add(this, &StatusBarFieldsController::GetCurrencyPlaceTR);
}

engine::Transform* StatusBarFieldsController::GetCurrencyPlaceTR(CurrencyType cType) {
  for (const StatusBarField& field : statusBarFields) {
    if (field.currencyType != cType) continue;
    engine::GameObject* object = field.fieldTR.Get();
    // The first match ends the search even if its object is gone; later duplicates are not tried.
    return object != nullptr ? &object->transform() : nullptr;
  }
  return nullptr;
}
