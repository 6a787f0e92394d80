/*
 * Gives typed access to the game's preferences on top of the process-wide key-value store. Small
 * local helpers wrap the store for ints, flags and volumes, and the public methods add the key,
 * the default and, for some values, a hub event. Changes by a delta read through the getter, add
 * with saturation and write through the setter, so defaults and events apply to them too. Events
 * are raised after the write, which lets a listener read the new value back.
 */
#include "core/save/PrefManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/hub/ActionManager.hpp"
#include "core/save/HalvUtil.hpp"
#include "engine/core/Console.hpp"
#include "engine/platform/PrefStore.hpp"
#include "util/Saturating.hpp"

namespace {

engine::PrefStore& Store() {
  return engine::PrefStore::Instance();
}

int GetInt(std::string_view key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}

void SetInt(std::string_view key, int value) {
  Store().SetInt(key, value);
}

bool GetFlag(std::string_view key, bool defaultValue) {
  // The default matters only while the key is absent: a stored 2 reads as false even for a flag
  // that defaults to true.
  return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SetFlag(std::string_view key, bool value) {
  Store().SetInt(key, value ? 1 : 0);
}

// A stored volume as the mixer can take it: 0..1, and full volume for what is not a number.
float Volume(float stored) {
  // NaN needs its own test because clamp's comparisons are all false for it and would let it
  // through.
  return std::isnan(stored) ? 1.0f : std::clamp(stored, 0.0f, 1.0f);
}

}  // namespace

int PrefManager::GetLevel() {
  const int stored = GetInt(HalvUtil::PKEY_LEVEL, 1);
  if (stored >= 1 && stored <= kMaxLevel) return stored;
  // A damaged or edited store: no level asset or settings record answers such a number, so the
  // game would load nothing on every start. Repaired in the store, so this is said once.
  const int repaired = stored < 1 ? 1 : kMaxLevel;
  engine::Console::Error("PrefManager: the stored level " + std::to_string(stored) +
                         " is not a level (1.." + std::to_string(kMaxLevel) + "); level " +
                         std::to_string(repaired) + " is used and stored");
  // Stored before returning, so later reads take the early return above: -3 becomes 1, and
  // 2,000,000,000 becomes kMaxLevel.
  SetLevel(repaired);
  return repaired;
}
void PrefManager::SetLevel(int level) {
  SetInt(HalvUtil::PKEY_LEVEL, level);
}
void PrefManager::IncrementLevel() {
  // Capping before the addition keeps the result within kMaxLevel: 7 becomes 8, while
  // 1,000,000,000 is first lowered by one and ends where it was.
  SetLevel(std::min(GetLevel(), kMaxLevel - 1) + 1);
}
void PrefManager::DecrementLevel() {
  // Raising to at least 2 first makes level 1 stay at 1, while 5 becomes 4.
  SetLevel(std::max(GetLevel(), 2) - 1);
}
void PrefManager::MarkLevelWon(int level) {
  SetInt(PKEY_WON_LEVEL, level);
}
void PrefManager::ClearLevelWon() {
  // 0 can stand for no mark because levels start at 1.
  SetInt(PKEY_WON_LEVEL, 0);
}
bool PrefManager::CarryWonLevel() {
  const int won = GetInt(PKEY_WON_LEVEL, 0);
  if (won == 0) return false;
  // With mark 7 and level 7 the level becomes 8 and the result is true. With mark 7 and level 8
  // the win has already been counted, so the mark is only cleared.
  const bool carried = won == GetLevel();
  if (carried) IncrementLevel();
  // Cleared after the level has moved. If the game stops between the two writes, the old mark no
  // longer matches the level and is dropped at the next start; the reverse order could lose the
  // win.
  ClearLevelWon();
  return carried;
}

int PrefManager::GetMoney() {
  return GetInt(HalvUtil::PKEY_MONEY, 0);
}
void PrefManager::SetMoney(int value) {
  SetInt(HalvUtil::PKEY_MONEY, value);
  ActionManager::OnMoneyChanged.Invoke();
}
void PrefManager::ChangeMoney(int delta) {
  // Going through SetMoney raises the event once, even when saturation leaves the balance
  // unchanged.
  SetMoney(Saturating::Add(GetMoney(), delta));
}

int PrefManager::GetDiamond() {
  // A store without this key reads as 100 diamonds. The default is not written, so the first
  // ChangeDiamond(-30) stores 70.
  return GetInt(PKEY_DIAMOND, 100);
}
void PrefManager::SetDiamond(int value) {
  SetInt(PKEY_DIAMOND, value);
  ActionManager::OnDiamondChanged.Invoke();
}
void PrefManager::ChangeDiamond(int delta) {
  SetDiamond(Saturating::Add(GetDiamond(), delta));
}

int PrefManager::GetCanonLevel() {
  return GetInt(HalvUtil::PKEY_CANON_LEVEL, 1);
}
// The cannon's level and experience belong to one level attempt and are reset at every load of
// the game scene; they change at every pickup, so their flush to the disk is deferred.
void PrefManager::SetCanonLevel(int level) {
  Store().SetInt(HalvUtil::PKEY_CANON_LEVEL, level, engine::PrefStore::Durability::Deferred);
}
int PrefManager::ChangeCanonLevel(int delta) {
  // The sum is kept in a local so that the caller gets exactly the value written, without a second
  // read. No event is raised for the cannon's values.
  const int level = Saturating::Add(GetCanonLevel(), delta);
  SetCanonLevel(level);
  return level;
}
int PrefManager::GetCanonExperience() {
  return GetInt(HalvUtil::PKEY_CANON_EXPERIENCE, 0);
}
void PrefManager::SetCanonExperience(int experience) {
  Store().SetInt(HalvUtil::PKEY_CANON_EXPERIENCE, experience,
                 engine::PrefStore::Durability::Deferred);
}
int PrefManager::ChangeCanonExperience(int delta) {
  const int experience = Saturating::Add(GetCanonExperience(), delta);
  SetCanonExperience(experience);
  return experience;
}

int PrefManager::GetCompanionLevel() {
  return GetInt(HalvUtil::PKEY_COMPANION_LEVEL, 0);
}
void PrefManager::SetCompanionLevel(int level) {
  SetInt(HalvUtil::PKEY_COMPANION_LEVEL, level);
}

bool PrefManager::IsPickupHintShown() {
  return GetFlag(PKEY_PICKUP_HINT_SHOWN, false);
}
void PrefManager::SetPickupHintShown(bool shown) {
  SetFlag(PKEY_PICKUP_HINT_SHOWN, shown);
}
int PrefManager::GetTutorialShown() {
  return GetInt(HalvUtil::PKEY_TUTORIAL_SHOWN, 0);
}
void PrefManager::SetTutorialShown(int shown) {
  SetInt(HalvUtil::PKEY_TUTORIAL_SHOWN, shown);
}

bool PrefManager::IsByPass() {
  return GetFlag(HalvUtil::PKEY_BYPASS, false);
}
void PrefManager::SetByPass(bool byPass) {
  SetFlag(HalvUtil::PKEY_BYPASS, byPass);
}

int PrefManager::GetVibration() {
  return GetInt(HalvUtil::PKEY_VIBRATION, 1);
}
void PrefManager::SetVibration(int vibration) {
  SetInt(HalvUtil::PKEY_VIBRATION, vibration);
}

bool PrefManager::IsPushNotificationActive() {
  return GetFlag(PKEY_PUSH_NOTIFICATION, false);
}
void PrefManager::SetPushNotification(bool active) {
  SetFlag(PKEY_PUSH_NOTIFICATION, active);
}

bool PrefManager::IsMusicActive() {
  return GetFlag(PKEY_MUSIC_STATE, true);
}
void PrefManager::SetMusicActive(bool isActive) {
  SetFlag(PKEY_MUSIC_STATE, isActive);
  // The event carries the volume even when music is switched off, so a listener that needs the
  // on/off state has to ask IsMusicActive, which already returns the new one.
  ActionManager::OnAudioSliderChanged.Invoke(SettingButtonType::Music, GetMusicVolume());
}
float PrefManager::GetMusicVolume() {
  return Volume(Store().GetFloat(PKEY_MUSIC_VOLUME, 1.0f));
}
void PrefManager::SetMusicVolume(float value) {
  Store().SetFloat(PKEY_MUSIC_VOLUME, value);
  ActionManager::OnAudioSliderChanged.Invoke(SettingButtonType::Music, value);
}

bool PrefManager::IsSoundFXActive() {
  return GetFlag(PKEY_SOUND_FX_STATE, true);
}
void PrefManager::SetSoundFXActive(bool value) {
  SetFlag(PKEY_SOUND_FX_STATE, value);
  // As with music, the flag is stored first, and the volume sent is the one read from the store,
  // limited to 0..1.
  ActionManager::OnAudioSliderChanged.Invoke(SettingButtonType::SoundFX, GetSoundFXVolume());
}
float PrefManager::GetSoundFXVolume() {
  return Volume(Store().GetFloat(PKEY_SOUND_FX_VOLUME, 1.0f));
}
void PrefManager::SetSoundFXVolume(float value) {
  Store().SetFloat(PKEY_SOUND_FX_VOLUME, value);
  ActionManager::OnAudioSliderChanged.Invoke(SettingButtonType::SoundFX, value);
}

bool PrefManager::IsCoffeeBreakPanelTutoPlayed() {
  return GetFlag(COFFEE_BREAK_PANEL_TUTO, false);
}
// Shares its name with the getter; passing an argument is what makes the call a write.
void PrefManager::IsCoffeeBreakPanelTutoPlayed(bool played) {
  SetFlag(COFFEE_BREAK_PANEL_TUTO, played);
}

bool PrefManager::IsRateUsRequested() {
  return GetFlag(RATE_US_REQUEST_PREF, false);
}
void PrefManager::SetRateUsRequested(bool requested) {
  SetFlag(RATE_US_REQUEST_PREF, requested);
}

int PrefManager::AdvertisementTicket() {
  return GetInt(AD_TICKET_PKEY, 0);
}
void PrefManager::AdvertisementTicket(int value) {
  // Spending a ticket at count 0 would pass -1, which leaves the count at 0 and raises no event.
  if (value < 0) return;
  SetInt(AD_TICKET_PKEY, value);
  ActionManager::AdvertisementTicketCountChanged.Invoke();
}

int PrefManager::GetCPActivationCounter() {
  return GetInt(CROSS_PROMO_ACTIVATION_COUNTER, 0);
}
void PrefManager::CPActivationCountIncreased() {
  // Saturation keeps a full counter at the largest int, where a plain increment would overflow.
  SetInt(CROSS_PROMO_ACTIVATION_COUNTER, Saturating::Add(GetCPActivationCounter(), 1));
}
int PrefManager::GetCPCancelCount() {
  return GetInt(CROSS_PROMO_CANCEL_COUNTER, 0);
}
void PrefManager::CPCanceled() {
  SetInt(CROSS_PROMO_CANCEL_COUNTER, Saturating::Add(GetCPCancelCount(), 1));
}
