#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "sdk/LevelSettings.hpp"
#include "sdk/RemoteManagerStaticMethods.hpp"

class HalvRemoteConfig;

// The typed remote values the game asks for, with the game's defaults.
//
// One per loaded game scene, created on the first Instance() of the scene load: that reads every
// key once from the HalvRemoteConfig store (Init), and the values then stay as they are while the
// scene lives. The object is not kept across scene loads, so the next load reads the store again.
// A RemoteManager already placed in a scene becomes the instance as it is, without Init; its
// fields then hold the defaults below (or whatever its builder set).
//
// Each value has a getter named after it and a setter. Main thread only.
class RemoteManager : public engine::Component {
 public:
  // Remote keys, in the order Init reads them.
  static constexpr std::string_view INTERSTITIAL_ACTIVE = "interstitial_active";
  static constexpr std::string_view INTERSTITIAL_TIME = "interstitial_time";
  static constexpr std::string_view INTERSTITIAL_FILL_TIME = "interstitial_fill_time";
  static constexpr std::string_view CANNON_SPEED = "cannon_speed";
  static constexpr std::string_view CANNON_SPEED_V2 = "cannon_speed_v2";
  static constexpr std::string_view IS_MOVEMENT_V2 = "is_movement_v2";
  static constexpr std::string_view EXPERIENCE_MULT = "experience_mult";
  static constexpr std::string_view RATE_US_REQUEST_DELAY = "rate_us_request_delay";
  static constexpr std::string_view COFFEE_BREAK_GIFT_AMOUNT = "coffee_break_gift_amount";
  static constexpr std::string_view COFFEE_BREAK_GIFT_STATUS = "coffee_break_gift_status";
  static constexpr std::string_view COFFEE_BREAK_TUTORIAL_STATE = "coffee_break_tutorial_state";
  static constexpr std::string_view COFFEE_BREAK_LOADING_BAR_STATUS =
      "coffee_break_loading_bar_status";
  static constexpr std::string_view COFFEE_BREAK_PANEL_STATUS = "coffee_break_panel_status";
  static constexpr std::string_view COFFEE_BREAK_RW_BUTTON_STATUS = "coffee_break_rw_button_status";
  static constexpr std::string_view COFFEE_BREAK_RW_BUTTON_MULTIPLIER =
      "coffee_break_rw_button_multiplier";
  static constexpr std::string_view OFFER_INTERVAL = "offer_interval";
  static constexpr std::string_view LEVEL_SETTINGS_FUNNEL = "level_settings_funnel";
  static constexpr std::string_view APP_OPEN_TOKEN = "app_open_token";
  static constexpr std::string_view RATE_US_LINK = "rate_us_link_drd";
  static constexpr std::string_view CP_IS_ACTIVE = "cross_promo_is_active";
  static constexpr std::string_view CP_JSON_URL = "cross_promo_json_url";
  static constexpr std::string_view CP_GAME_FUNNEL = "cross_promo_game_funnel";
  static constexpr std::string_view CP_ACTIVATION_LEVEL = "cross_promo_activation_level";
  static constexpr std::string_view CP_DISPLAY_TIME = "cross_promo_display_time";
  static constexpr std::string_view CP_COOLDOWN = "cross_promo_cooldown";
  static constexpr std::string_view CP_LONG_COOLDOWN = "cross_promo_long_cooldown";
  static constexpr std::string_view CP_LONG_COOLDOWN_CANCEL_COUNT =
      "cross_promo_long_cooldown_cancel_count";
  static constexpr std::string_view CP_CHANGE_SHOW_COUNT = "cross_promo_change_show_count";
  static constexpr std::string_view CP_CAMPAIGN_NAME = "cross_promo_campaign_name";
  // Every key above, in the same order.
  static constexpr std::string_view kKeys[] = {
      INTERSTITIAL_ACTIVE,
      INTERSTITIAL_TIME,
      INTERSTITIAL_FILL_TIME,
      CANNON_SPEED,
      CANNON_SPEED_V2,
      IS_MOVEMENT_V2,
      EXPERIENCE_MULT,
      RATE_US_REQUEST_DELAY,
      COFFEE_BREAK_GIFT_AMOUNT,
      COFFEE_BREAK_GIFT_STATUS,
      COFFEE_BREAK_TUTORIAL_STATE,
      COFFEE_BREAK_LOADING_BAR_STATUS,
      COFFEE_BREAK_PANEL_STATUS,
      COFFEE_BREAK_RW_BUTTON_STATUS,
      COFFEE_BREAK_RW_BUTTON_MULTIPLIER,
      OFFER_INTERVAL,
      LEVEL_SETTINGS_FUNNEL,
      APP_OPEN_TOKEN,
      RATE_US_LINK,
      CP_IS_ACTIVE,
      CP_JSON_URL,
      CP_GAME_FUNNEL,
      CP_ACTIVATION_LEVEL,
      CP_DISPLAY_TIME,
      CP_COOLDOWN,
      CP_LONG_COOLDOWN,
      CP_LONG_COOLDOWN_CANCEL_COUNT,
      CP_CHANGE_SHOW_COUNT,
      CP_CAMPAIGN_NAME,
  };

  // Defaults of the text values (the other defaults are the initialisers of Values below).
  static constexpr std::string_view DEFAULT_APP_OPEN_TOKEN = "tebnoq";
  static constexpr std::string_view DEFAULT_RATE_US_LINK = "test";
  static constexpr std::string_view DEFAULT_CP_JSON_URL =
      "https://games.halvex.example/CrossPromo/CrossPromos.json";
  static constexpr std::string_view DEFAULT_CP_CAMPAIGN_NAME = "?campaign=#game_name#";

  // Playable ranges of the numeric values, inclusive. Init replaces a value outside its range
  // (NaN included) by the key's default and logs one error line naming the key (once for the
  // same contents of the store, however often scenes reload), so that one bad
  // remote value can neither lock nor break the game of every player: a cannon that cannot
  // follow the finger, an experience bar that never fills or overflows, an offer or interstitial
  // on every frame.
  template <typename T>
  struct Range {
    T min;
    T max;
    bool Contains(T value) const { return value >= min && value <= max; }
  };
  static constexpr Range<std::int32_t> kInterstitialTimeRange{10, 86'400};
  static constexpr Range<float> kInterstitialFillTimeRange{0.1f, 60.0f};
  static constexpr Range<float> kCannonSpeedRange{2.0f, 1000.0f};
  static constexpr Range<float> kExperienceMultRange{0.01f, 100.0f};
  static constexpr Range<std::int32_t> kRateUsRequestDelayRange{0, 86'400};
  static constexpr Range<std::int32_t> kCoffeeBreakGiftAmountRange{0, 1'000'000};
  static constexpr Range<std::int32_t> kCoffeeBreakRWButtonMultiplierRange{1, 100};
  static constexpr Range<std::int32_t> kOfferIntervalRange{1, 1'000};
  static constexpr Range<std::int32_t> kCPActivationLevelRange{0, 1'000'000};
  static constexpr Range<std::int32_t> kCPDisplayTimeRange{1, 3'600};
  static constexpr Range<std::int32_t> kCPCooldownRange{0, 86'400};
  static constexpr Range<std::int32_t> kCPCancelCountRange{1, 1'000'000};
  static constexpr Range<std::int32_t> kCPChangeShowCountRange{1, 1'000'000};

  // The live instance of this scene load; finds one in the loaded scenes, or creates the object
  // "RemoteManager" with a freshly initialised component. Needs a running Engine.
  static RemoteManager& Instance();

  // Reads every key from the run's store (or from `config`), in key order, with its default;
  // numbers outside their range and unusable funnels give the default too (one line each).
  void Init();
  void Init(const HalvRemoteConfig& config);

  // A copy of the record for the player's current level (the "Level" preference, from 1).
  ::LevelSettings GetCurrentLevelSettings() const;
  // The record for `level`: index (level - 1) mod count, so levels past the last record start
  // over at the first. A level below 1 is logged and served as level 1.
  ::LevelSettings LevelSettingsForLevel(int level) const;

  bool InterstitialActive() const { return values_.interstitialActive; }
  void SetInterstitialActive(bool value) { values_.interstitialActive = value; }
  std::int32_t InterstitialTime() const { return values_.interstitialTime; }
  void SetInterstitialTime(std::int32_t value) { values_.interstitialTime = value; }
  float InterstitialFillTime() const { return values_.interstitialFillTime; }
  void SetInterstitialFillTime(float value) { values_.interstitialFillTime = value; }
  float CannonSpeed() const { return values_.cannonSpeed; }
  void SetCannonSpeed(float value) { values_.cannonSpeed = value; }
  float CannonSpeedV2() const { return values_.cannonSpeedV2; }
  void SetCannonSpeedV2(float value) { values_.cannonSpeedV2 = value; }
  bool IsMovementV2() const { return values_.isMovementV2; }
  void SetIsMovementV2(bool value) { values_.isMovementV2 = value; }
  float ExperienceMult() const { return values_.experienceMult; }
  void SetExperienceMult(float value) { values_.experienceMult = value; }
  std::int32_t RateUsRequestDelay() const { return values_.rateUsRequestDelay; }
  void SetRateUsRequestDelay(std::int32_t value) { values_.rateUsRequestDelay = value; }
  std::int32_t CoffeeBreakGiftAmount() const { return values_.coffeeBreakGiftAmount; }
  void SetCoffeeBreakGiftAmount(std::int32_t value) { values_.coffeeBreakGiftAmount = value; }
  bool CoffeeBreakGiftStatus() const { return values_.coffeeBreakGiftStatus; }
  void SetCoffeeBreakGiftStatus(bool value) { values_.coffeeBreakGiftStatus = value; }
  bool CoffeeBreakTutorialState() const { return values_.coffeeBreakTutorialState; }
  void SetCoffeeBreakTutorialState(bool value) { values_.coffeeBreakTutorialState = value; }
  bool CoffeeBreakLoadingBarStatus() const { return values_.coffeeBreakLoadingBarStatus; }
  void SetCoffeeBreakLoadingBarStatus(bool value) { values_.coffeeBreakLoadingBarStatus = value; }
  bool CoffeeBreakPanelStatus() const { return values_.coffeeBreakPanelStatus; }
  void SetCoffeeBreakPanelStatus(bool value) { values_.coffeeBreakPanelStatus = value; }
  bool CoffeeBreakRWButtonStatus() const { return values_.coffeeBreakRWButtonStatus; }
  void SetCoffeeBreakRWButtonStatus(bool value) { values_.coffeeBreakRWButtonStatus = value; }
  std::int32_t CoffeeBreakRWButtonMultiplier() const {
    return values_.coffeeBreakRWButtonMultiplier;
  }
  void SetCoffeeBreakRWButtonMultiplier(std::int32_t value) {
    values_.coffeeBreakRWButtonMultiplier = value;
  }
  std::int32_t OfferInterval() const { return values_.offerInterval; }
  void SetOfferInterval(std::int32_t value) { values_.offerInterval = value; }
  const std::vector<::LevelSettings>& LevelSettings() const { return values_.levelSettings; }
  void SetLevelSettings(std::vector<::LevelSettings> value) {
    values_.levelSettings = std::move(value);
  }
  const std::string& AppOpenToken() const { return values_.appOpenToken; }
  void SetAppOpenToken(std::string value) { values_.appOpenToken = std::move(value); }
  const std::string& RateUsLink() const { return values_.rateUsLink; }
  void SetRateUsLink(std::string value) { values_.rateUsLink = std::move(value); }
  bool CrossPromoIsActive() const { return values_.crossPromoIsActive; }
  void SetCrossPromoIsActive(bool value) { values_.crossPromoIsActive = value; }
  const std::string& CrossPromoJsonURL() const { return values_.crossPromoJsonURL; }
  void SetCrossPromoJsonURL(std::string value) { values_.crossPromoJsonURL = std::move(value); }
  const std::vector<std::int32_t>& CrossPromoGameFunnel() const {
    return values_.crossPromoGameFunnel;
  }
  void SetCrossPromoGameFunnel(std::vector<std::int32_t> value) {
    values_.crossPromoGameFunnel = std::move(value);
  }
  std::int32_t CrossPromoActivationLevel() const { return values_.crossPromoActivationLevel; }
  void SetCrossPromoActivationLevel(std::int32_t value) {
    values_.crossPromoActivationLevel = value;
  }
  std::int32_t CrossPromoDisplayTime() const { return values_.crossPromoDisplayTime; }
  void SetCrossPromoDisplayTime(std::int32_t value) { values_.crossPromoDisplayTime = value; }
  std::int32_t CrossPromoCooldown() const { return values_.crossPromoCooldown; }
  void SetCrossPromoCooldown(std::int32_t value) { values_.crossPromoCooldown = value; }
  std::int32_t CrossPromoLongCooldown() const { return values_.crossPromoLongCooldown; }
  void SetCrossPromoLongCooldown(std::int32_t value) { values_.crossPromoLongCooldown = value; }
  std::int32_t CrossPromoLongCooldownCancelCount() const {
    return values_.crossPromoLongCooldownCancelCount;
  }
  void SetCrossPromoLongCooldownCancelCount(std::int32_t value) {
    values_.crossPromoLongCooldownCancelCount = value;
  }
  std::int32_t CrossPromoChangeShowCount() const { return values_.crossPromoChangeShowCount; }
  void SetCrossPromoChangeShowCount(std::int32_t value) {
    values_.crossPromoChangeShowCount = value;
  }
  const std::string& CrossPromoCampaignName() const { return values_.crossPromoCampaignName; }
  void SetCrossPromoCampaignName(std::string value) {
    values_.crossPromoCampaignName = std::move(value);
  }

 private:
  // One field per key, initialised to the key's default.
  struct Values {
    bool interstitialActive = true;
    std::int32_t interstitialTime = 120;
    float interstitialFillTime = 3.0f;
    float cannonSpeed = 20.0f;
    float cannonSpeedV2 = 18.0f;
    bool isMovementV2 = false;
    float experienceMult = 1.0f;
    std::int32_t rateUsRequestDelay = 45;
    std::int32_t coffeeBreakGiftAmount = 10;
    bool coffeeBreakGiftStatus = true;
    bool coffeeBreakTutorialState = true;
    bool coffeeBreakLoadingBarStatus = false;
    bool coffeeBreakPanelStatus = true;
    bool coffeeBreakRWButtonStatus = false;
    std::int32_t coffeeBreakRWButtonMultiplier = 2;
    std::int32_t offerInterval = 3;
    std::vector<::LevelSettings> levelSettings = RemoteManagerStaticMethods::ConvertLevelDatas(
        RemoteManagerStaticMethods::kDefaultLevelSettingsFunnel);
    std::string appOpenToken{DEFAULT_APP_OPEN_TOKEN};
    std::string rateUsLink{DEFAULT_RATE_US_LINK};
    bool crossPromoIsActive = true;
    std::string crossPromoJsonURL{DEFAULT_CP_JSON_URL};
    std::vector<std::int32_t> crossPromoGameFunnel =
        RemoteManagerStaticMethods::ConvertCPFunnel(RemoteManagerStaticMethods::kDefaultCPFunnel);
    std::int32_t crossPromoActivationLevel = 30;
    std::int32_t crossPromoDisplayTime = 10;
    std::int32_t crossPromoCooldown = 50;
    std::int32_t crossPromoLongCooldown = 100;
    std::int32_t crossPromoLongCooldownCancelCount = 10;
    std::int32_t crossPromoChangeShowCount = 2;
    std::string crossPromoCampaignName{DEFAULT_CP_CAMPAIGN_NAME};
  };

  // Alive only while its scene is loaded.
  static engine::Handle<RemoteManager> instance_;

  Values values_;
};
