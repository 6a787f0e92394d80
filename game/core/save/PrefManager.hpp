#pragma once

#include <string_view>

// The single owner of the game's keys in the persistent preference store (engine::PrefStore's
// process-wide instance, which must be open): progress, settings and the SDK layer's counters
// and flags. No other code touches those keys.
//
// Nothing is cached: every getter reads the store and every setter writes it before returning,
// so a read always sees the last write. Flags are stored as 1 and 0 and read as true only when
// the stored value is exactly 1. Values are not validated or clamped (balances may go negative),
// except that a negative advertisement-ticket count is ignored and the level is kept a level.
// Every read-modify-write saturates at the ends of int instead of overflowing.
//
// Setters of money, diamonds, advertisement tickets and audio settings raise their hub event
// (ActionManager) after the value is stored. Read-modify-write operations are not atomic; all
// callers run on the main thread.
class PrefManager {
 public:
  PrefManager() = delete;

  static constexpr std::string_view PKEY_DIAMOND = "diamond";
  static constexpr std::string_view PKEY_PUSH_NOTIFICATION = "push_notification_status";
  static constexpr std::string_view PKEY_MUSIC_STATE = "Music_state";
  static constexpr std::string_view PKEY_MUSIC_VOLUME = "music_volume";
  static constexpr std::string_view PKEY_SOUND_FX_STATE = "sound_state";
  static constexpr std::string_view PKEY_SOUND_FX_VOLUME = "sound_volume";
  static constexpr std::string_view COFFEE_BREAK_PANEL_TUTO = "coffee_break_panel_tuto";
  static constexpr std::string_view RATE_US_REQUEST_PREF = "rate_us_request_pref";
  static constexpr std::string_view AD_TICKET_PKEY = "ad_ticket";
  static constexpr std::string_view CROSS_PROMO_ACTIVATION_COUNTER = "cp_activation_counter";
  static constexpr std::string_view CROSS_PROMO_CANCEL_COUNTER = "cp_cancel_counter";
  static constexpr std::string_view PKEY_WON_LEVEL = "won_level_pending";
  static constexpr std::string_view PKEY_PICKUP_HINT_SHOWN = "pickup_hint_shown";

  // Progress. The level is 1-based, up to kMaxLevel, where winning stops counting. A stored
  // number outside 1..kMaxLevel (a damaged or edited store) reads as the nearest end, which is
  // stored back with one error line. Decrementing stops at 1.
  static constexpr int kMaxLevel = 1'000'000'000;
  static int GetLevel();
  static void SetLevel(int level);
  static void IncrementLevel();
  static void DecrementLevel();
  // A won level is carried forward even when the game is closed before NEXT is pressed: the win
  // marks the level (stored at once), NEXT clears the mark after moving the level on, and the
  // next start moves a still-marked level on by one. A mark for another level is stale and
  // dropped. Returns whether the level was moved on.
  static void MarkLevelWon(int level);
  static void ClearLevelWon();
  static bool CarryWonLevel();

  // Coin balance (CurrencyType::Gold). Both setters raise OnMoneyChanged once, after storing.
  static int GetMoney();
  static void SetMoney(int value);
  static void ChangeMoney(int delta);

  // Diamond balance (CurrencyType::Diamond). Both setters raise OnDiamondChanged once.
  static int GetDiamond();
  static void SetDiamond(int value);
  static void ChangeDiamond(int delta);

  // Cannon experience level and experience within the current level; the Change forms return
  // the stored result.
  static int GetCanonLevel();
  static void SetCanonLevel(int level);
  static int ChangeCanonLevel(int delta);
  static int GetCanonExperience();
  static void SetCanonExperience(int experience);
  static int ChangeCanonExperience(int delta);

  // 0 means the companion is not unlocked.
  static int GetCompanionLevel();
  static void SetCompanionLevel(int level);

  static int GetTutorialShown();
  static void SetTutorialShown(int shown);
  // The one-time hint that drops are collected by driving under them.
  static bool IsPickupHintShown();
  static void SetPickupHintShown(bool shown);

  static bool IsByPass();
  static void SetByPass(bool byPass);

  // Settings. Vibration is an int (1 on, 0 off); the others are flags and volumes 0..1 (a stored
  // volume outside reads as the nearest end, one that is no number as 1).
  static int GetVibration();
  static void SetVibration(int vibration);
  static bool IsPushNotificationActive();
  static void SetPushNotification(bool active);
  // The audio setters raise OnAudioSliderChanged with (Music or SoundFX, the stored volume):
  // the on/off setters pass the current volume, not the new state.
  static bool IsMusicActive();
  static void SetMusicActive(bool isActive);
  static float GetMusicVolume();
  static void SetMusicVolume(float value);
  static bool IsSoundFXActive();
  static void SetSoundFXActive(bool value);
  static float GetSoundFXVolume();
  static void SetSoundFXVolume(float value);

  // SDK flags and counters.
  static bool IsCoffeeBreakPanelTutoPlayed();
  static void IsCoffeeBreakPanelTutoPlayed(bool played);
  static bool IsRateUsRequested();
  static void SetRateUsRequested(bool requested);
  static int AdvertisementTicket();
  // Stores and raises AdvertisementTicketCountChanged only for value >= 0.
  static void AdvertisementTicket(int value);
  static int GetCPActivationCounter();
  static void CPActivationCountIncreased();
  static int GetCPCancelCount();
  static void CPCanceled();
};
