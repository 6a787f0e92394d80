/*
 * Maps a currency or settings row to the PrefManager accessors and ActionManager event behind it,
 * so callers can work with an enum value. The balance functions and CurrencyChangedEvent treat the
 * same two types as having a balance, and must stay in step when a currency is added. The listener
 * functions go through CurrencyChangedEvent, so its nullptr is what turns them into no-ops.
 */
#include "core/save/HalvUtil.hpp"

#include <utility>

#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"

bool HalvUtil::HasEnoughCurrency(CurrencyType purchaseType, int price) {
  switch (purchaseType) {
    case CurrencyType::Gold:
      return PrefManager::GetMoney() >= price;
    case CurrencyType::Diamond:
      return PrefManager::GetDiamond() >= price;
    case CurrencyType::None:
    case CurrencyType::MenuXP:
      break;
  }
  // Reached for a type without a balance, so even a price of 0 is refused there, while Gold with
  // balance 0 and price 0 passes.
  return false;
}

void HalvUtil::ChangeCurrency(CurrencyType purchaseType, int price) {
  switch (purchaseType) {
    case CurrencyType::Gold:
      // No balance check happens here: with 30 Gold, a price of -50 stores -20, so a purchase has
      // to ask HasEnoughCurrency first.
      PrefManager::ChangeMoney(price);
      break;
    case CurrencyType::Diamond:
      PrefManager::ChangeDiamond(price);
      break;
    case CurrencyType::None:
    case CurrencyType::MenuXP:
      break;
  }
}

int HalvUtil::GetCurrency(CurrencyType purchaseType) {
  switch (purchaseType) {
    case CurrencyType::Gold:
      return PrefManager::GetMoney();
    case CurrencyType::Diamond:
      return PrefManager::GetDiamond();
    case CurrencyType::None:
    case CurrencyType::MenuXP:
      break;
  }
  return 0;
}

CurrencyType HalvUtil::GetCurrencyType(CurrencyGiftType giftType) {
  switch (giftType) {
    case CurrencyGiftType::Gold:
      return CurrencyType::Gold;
    case CurrencyGiftType::Diamond:
      return CurrencyType::Diamond;
  }
  // Only a number cast from outside the enumeration gets here; None then makes the other helpers
  // do nothing.
  return CurrencyType::None;
}

engine::Event<void()>* HalvUtil::CurrencyChangedEvent(CurrencyType purchaseType) {
  switch (purchaseType) {
    case CurrencyType::Gold:
      return &ActionManager::OnMoneyChanged;
    case CurrencyType::Diamond:
      return &ActionManager::OnDiamondChanged;
    case CurrencyType::None:
    case CurrencyType::MenuXP:
      break;
  }
  return nullptr;
}

void HalvUtil::AddCurrencyListener(CurrencyType purchaseType, const void* target,
                                   std::uintptr_t tag, std::function<void()> handler) {
  if (auto* event = CurrencyChangedEvent(purchaseType)) event->Add(target, tag, std::move(handler));
}

void HalvUtil::RemoveCurrencyListener(CurrencyType purchaseType, const void* target,
                                      std::uintptr_t tag) {
  if (auto* event = CurrencyChangedEvent(purchaseType)) event->Remove(target, tag);
}

bool HalvUtil::IsActive(SettingButtonType buttonType) {
  switch (buttonType) {
    case SettingButtonType::PushNotification:
      return PrefManager::IsPushNotificationActive();
    case SettingButtonType::SoundFX:
      return PrefManager::IsSoundFXActive();
    case SettingButtonType::Music:
      return PrefManager::IsMusicActive();
    // Vibration is stored as an int, so only exactly 1 counts as on.
    case SettingButtonType::Vibration:
      return PrefManager::GetVibration() == 1;
  }
  return false;
}
