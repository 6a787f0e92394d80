#include "sdk/RemoteManager.hpp"

#include <cassert>

#include "core/save/PrefManager.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "sdk/HalvRemoteConfig.hpp"

engine::Handle<RemoteManager> RemoteManager::instance_;

RemoteManager& RemoteManager::Instance() {
  if (RemoteManager* live = instance_.Get()) return *live;
  engine::World& world = engine::World::Current();
  if (RemoteManager* found = world.FindObjectOfType<RemoteManager>()) {
    instance_ = found;
    return *found;
  }
  // A plain scene object of the active scene, so it goes with the next scene load. The engine
  // has no hidden-object flag; nothing lists objects by name, so none is needed.
  RemoteManager& created = world.CreateObject("RemoteManager").AddComponent<RemoteManager>();
  instance_ = &created;
  created.Init();
  return created;
}

void RemoteManager::Init() {
  Init(HalvRemoteConfig::Instance());
}

void RemoteManager::Init(const HalvRemoteConfig& config) {
  const Values defaults;
  Values& v = values_;
  v.interstitialActive = config.GetBool(INTERSTITIAL_ACTIVE, defaults.interstitialActive);
  v.interstitialTime = config.GetInt(INTERSTITIAL_TIME, defaults.interstitialTime);
  v.interstitialFillTime = config.GetFloat(INTERSTITIAL_FILL_TIME, defaults.interstitialFillTime);
  v.cannonSpeed = config.GetFloat(CANNON_SPEED, defaults.cannonSpeed);
  v.cannonSpeedV2 = config.GetFloat(CANNON_SPEED_V2, defaults.cannonSpeedV2);
  v.isMovementV2 = config.GetBool(IS_MOVEMENT_V2, defaults.isMovementV2);
  v.experienceMult = config.GetFloat(EXPERIENCE_MULT, defaults.experienceMult);
  v.rateUsRequestDelay = config.GetInt(RATE_US_REQUEST_DELAY, defaults.rateUsRequestDelay);
  v.coffeeBreakGiftAmount = config.GetInt(COFFEE_BREAK_GIFT_AMOUNT, defaults.coffeeBreakGiftAmount);
  v.coffeeBreakGiftStatus =
      config.GetBool(COFFEE_BREAK_GIFT_STATUS, defaults.coffeeBreakGiftStatus);
  v.coffeeBreakTutorialState =
      config.GetBool(COFFEE_BREAK_TUTORIAL_STATE, defaults.coffeeBreakTutorialState);
  v.coffeeBreakLoadingBarStatus =
      config.GetBool(COFFEE_BREAK_LOADING_BAR_STATUS, defaults.coffeeBreakLoadingBarStatus);
  v.coffeeBreakPanelStatus =
      config.GetBool(COFFEE_BREAK_PANEL_STATUS, defaults.coffeeBreakPanelStatus);
  v.coffeeBreakRWButtonStatus =
      config.GetBool(COFFEE_BREAK_RW_BUTTON_STATUS, defaults.coffeeBreakRWButtonStatus);
  v.coffeeBreakRWButtonMultiplier =
      config.GetInt(COFFEE_BREAK_RW_BUTTON_MULTIPLIER, defaults.coffeeBreakRWButtonMultiplier);
  v.offerInterval = config.GetInt(OFFER_INTERVAL, defaults.offerInterval);
  v.levelSettings = RemoteManagerStaticMethods::ConvertLevelDatas(
      config.Get(LEVEL_SETTINGS_FUNNEL, RemoteManagerStaticMethods::kDefaultLevelSettingsFunnel));
  v.appOpenToken = config.Get(APP_OPEN_TOKEN, DEFAULT_APP_OPEN_TOKEN);
  v.rateUsLink = config.Get(RATE_US_LINK, DEFAULT_RATE_US_LINK);
  v.crossPromoIsActive = config.GetBool(CP_IS_ACTIVE, defaults.crossPromoIsActive);
  v.crossPromoJsonURL = config.Get(CP_JSON_URL, DEFAULT_CP_JSON_URL);
  v.crossPromoGameFunnel = RemoteManagerStaticMethods::ConvertCPFunnel(
      config.Get(CP_GAME_FUNNEL, RemoteManagerStaticMethods::kDefaultCPFunnel));
  v.crossPromoActivationLevel =
      config.GetInt(CP_ACTIVATION_LEVEL, defaults.crossPromoActivationLevel);
  v.crossPromoDisplayTime = config.GetInt(CP_DISPLAY_TIME, defaults.crossPromoDisplayTime);
  v.crossPromoCooldown = config.GetInt(CP_COOLDOWN, defaults.crossPromoCooldown);
  v.crossPromoLongCooldown = config.GetInt(CP_LONG_COOLDOWN, defaults.crossPromoLongCooldown);
  v.crossPromoLongCooldownCancelCount =
      config.GetInt(CP_LONG_COOLDOWN_CANCEL_COUNT, defaults.crossPromoLongCooldownCancelCount);
  v.crossPromoChangeShowCount =
      config.GetInt(CP_CHANGE_SHOW_COUNT, defaults.crossPromoChangeShowCount);
  v.crossPromoCampaignName = config.Get(CP_CAMPAIGN_NAME, DEFAULT_CP_CAMPAIGN_NAME);
}

::LevelSettings RemoteManager::GetCurrentLevelSettings() const {
  return LevelSettingsForLevel(PrefManager::GetLevel());
}

::LevelSettings RemoteManager::LevelSettingsForLevel(int level) const {
  const std::vector<::LevelSettings>& records = values_.levelSettings;
  assert(!records.empty() && "level settings are never empty after Init");
  if (level < 1) {
    engine::Console::Error("RemoteManager: level " + std::to_string(level) +
                           " is below 1; using the settings of level 1");
    level = 1;
  }
  return records[static_cast<std::size_t>(level - 1) % records.size()];
}
