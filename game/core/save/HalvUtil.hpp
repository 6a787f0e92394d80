#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/types/CurrencyGiftType.hpp"
#include "core/types/CurrencyType.hpp"
#include "core/types/SettingButtonType.hpp"
#include "engine/core/Event.hpp"

// Shared constants of the game and small currency and settings helpers over PrefManager.
// Main thread only.
class HalvUtil {
 public:
  HalvUtil() = delete;

  // Preference keys owned by PrefManager.
  static constexpr std::string_view PKEY_LEVEL = "Level";
  static constexpr std::string_view PKEY_MONEY = "Money";
  static constexpr std::string_view PKEY_CANON_LEVEL = "Canon_Level";
  static constexpr std::string_view PKEY_CANON_EXPERIENCE = "Canon_Experience";
  static constexpr std::string_view PKEY_COMPANION_LEVEL = "Companion_Level";
  static constexpr std::string_view PKEY_TUTORIAL_SHOWN = "Tutorial_Shown";
  static constexpr std::string_view PKEY_BYPASS = "Bypass";
  static constexpr std::string_view PKEY_VIBRATION = "Vibration";

  static constexpr std::string_view MAIN_SCENE = "Main";
  static constexpr std::string_view LEVELS = "Levels";
  static constexpr std::string_view LEVEL = "Level";
  // Resource path prefix of the level assets: level N is LEVELS_PATH followed by N.
  static constexpr std::string_view LEVELS_PATH = "Levels/Level ";

  static constexpr std::string_view TOAST_MESSAGE_AD = "Ad is not ready!";
  static constexpr std::string_view TOAST_MESSAGE_AD_FAIL = "Ad is not completed!";
  static constexpr std::string_view INTERNET_CONNECTION_FAILED = "Internet connection failed!";
  static constexpr std::string_view TRY_AGAIN_LATER = "Try again later";

  // Gold and Diamond have balances; every other type has none, is never enough and reads 0.
  static bool HasEnoughCurrency(CurrencyType purchaseType, int price);
  // Adds `price` unchanged (pass a cost negative); nothing for a type without a balance.
  static void ChangeCurrency(CurrencyType purchaseType, int price);
  static int GetCurrency(CurrencyType purchaseType);
  static CurrencyType GetCurrencyType(CurrencyGiftType giftType);

  // The hub event raised when the balance of `purchaseType` changes (OnMoneyChanged for Gold,
  // OnDiamondChanged for Diamond), or nullptr for a type without a balance.
  static engine::Event<void()>* CurrencyChangedEvent(CurrencyType purchaseType);

  // Subscribe to, or unsubscribe from, the balance change of a currency. Types without a balance
  // are ignored. Removal follows engine::Event: the last handler with the same identity goes.
  template <typename T>
  static void AddCurrencyListener(CurrencyType purchaseType, T* target, void (T::*method)()) {
    if (auto* event = CurrencyChangedEvent(purchaseType)) event->Add(target, method);
  }
  template <typename T>
  static void RemoveCurrencyListener(CurrencyType purchaseType, T* target, void (T::*method)()) {
    if (auto* event = CurrencyChangedEvent(purchaseType)) event->Remove(target, method);
  }
  static void AddCurrencyListener(CurrencyType purchaseType, const void* target, std::uintptr_t tag,
                                  std::function<void()> handler);
  static void RemoveCurrencyListener(CurrencyType purchaseType, const void* target,
                                     std::uintptr_t tag);

  // Whether a settings row shows as on.
  static bool IsActive(SettingButtonType buttonType);
};
