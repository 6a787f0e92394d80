/*
 * Fills one set of typed values from the remote-config store and serves level records from it.
 * Instance finds or creates the scene's component and runs Init only on one it created. Init
 * passes each number through InRange and each funnel through the parsers of
 * RemoteManagerStaticMethods, so a bad value ends as its default. The two file-level variables
 * outlive the component, which is how a later scene load knows that the same store contents were
 * already reported.
 */
#include "sdk/RemoteManager.hpp"

#include <cassert>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

#include "core/save/PrefManager.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "sdk/HalvRemoteConfig.hpp"

engine::Handle<RemoteManager> RemoteManager::instance_;

namespace {

std::string NumberText(std::int32_t value) {
  return std::to_string(value);
}

// Gives the shortest text that reads back as the same float, so a limit of 0.1f is logged as 0.1,
// where std::to_string would give 0.100000. std::to_chars writes no terminator, hence the string
// is built from the end pointer.
std::string NumberText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The contents of the store whose unusable values were last reported: each scene load reads the
// store again, but an unchanged store's problems are said once a run.
std::uint64_t reportedGeneration = 0;
// Set at the start of Init, before the first value is read; InRange and both funnel branches
// depend on it.
bool reporting = true;

// `value` when it lies in `range`, else `def` with one error line naming the key.
template <typename T>
T InRange(std::string_view key, T value, T def, RemoteManager::Range<T> range) {
  // A cannon speed of 1.5, for example, is below the minimum of 2 and comes back as the default
  // 20. The default itself is not checked, so a new one must be chosen inside its range.
  if (range.Contains(value)) return value;
  if (!reporting) return def;
  engine::Console::Error("RemoteManager: remote value " + std::string(key) + " = " +
                         NumberText(value) + " is outside " + NumberText(range.min) + ".." +
                         NumberText(range.max) + "; using the default " + NumberText(def));
  return def;
}

std::int32_t ReadInt(const HalvRemoteConfig& config, std::string_view key, std::int32_t def,
                     RemoteManager::Range<std::int32_t> range) {
  return InRange(key, config.GetInt(key, def), def, range);
}

float ReadFloat(const HalvRemoteConfig& config, std::string_view key, float def,
                RemoteManager::Range<float> range) {
  return InRange(key, config.GetFloat(key, def), def, range);
}

}  // namespace

RemoteManager& RemoteManager::Instance() {
  // The handle gives null once the component has gone with its scene, and the search below then
  // starts afresh.
  if (RemoteManager* live = instance_.Get()) return *live;
  engine::World& world = engine::World::Current();
  if (RemoteManager* found = world.FindObjectOfType<RemoteManager>()) {
    instance_ = found;
    return *found;
  }
  // A plain scene object of the active scene, so it goes with the next scene load. The engine
  // has no hidden-object flag; nothing lists objects by name, so none is needed.
  RemoteManager& created = world.CreateObject("RemoteManager").AddComponent<RemoteManager>();
  // Stored before Init, so that a call to Instance made while Init runs would get this object
  // instead of creating a second one.
  instance_ = &created;
  created.Init();
  return created;
}

void RemoteManager::Init() {
  Init(HalvRemoteConfig::Instance());
}

void RemoteManager::Init(const HalvRemoteConfig& config) {
  // Must be worked out before the next line overwrites reportedGeneration, or the two would always
  // match. With generation 3 the first load reports (3 against 0), the second stays silent (3
  // against 3), and generation 4 reports again. Generation 0 reports every time, since 0 is also
  // the starting value of reportedGeneration.
  reporting = config.Generation() == 0 || config.Generation() != reportedGeneration;
  reportedGeneration = config.Generation();
  // Defaults come from a fresh Values, not from values_, which may hold results of an earlier Init
  // or of a setter.
  const Values defaults;
  Values& v = values_;
  v.interstitialActive = config.GetBool(INTERSTITIAL_ACTIVE, defaults.interstitialActive);
  v.interstitialTime =
      ReadInt(config, INTERSTITIAL_TIME, defaults.interstitialTime, kInterstitialTimeRange);
  v.interstitialFillTime = ReadFloat(config, INTERSTITIAL_FILL_TIME, defaults.interstitialFillTime,
                                     kInterstitialFillTimeRange);
  v.cannonSpeed = ReadFloat(config, CANNON_SPEED, defaults.cannonSpeed, kCannonSpeedRange);
  v.cannonSpeedV2 = ReadFloat(config, CANNON_SPEED_V2, defaults.cannonSpeedV2, kCannonSpeedRange);
  v.isMovementV2 = config.GetBool(IS_MOVEMENT_V2, defaults.isMovementV2);
  v.experienceMult =
      ReadFloat(config, EXPERIENCE_MULT, defaults.experienceMult, kExperienceMultRange);
  v.rateUsRequestDelay =
      ReadInt(config, RATE_US_REQUEST_DELAY, defaults.rateUsRequestDelay, kRateUsRequestDelayRange);
  v.coffeeBreakGiftAmount = ReadInt(config, COFFEE_BREAK_GIFT_AMOUNT,
                                    defaults.coffeeBreakGiftAmount, kCoffeeBreakGiftAmountRange);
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
      ReadInt(config, COFFEE_BREAK_RW_BUTTON_MULTIPLIER, defaults.coffeeBreakRWButtonMultiplier,
              kCoffeeBreakRWButtonMultiplierRange);
  v.offerInterval = ReadInt(config, OFFER_INTERVAL, defaults.offerInterval, kOfferIntervalRange);
  const std::string funnel =
      config.Get(LEVEL_SETTINGS_FUNNEL, RemoteManagerStaticMethods::kDefaultLevelSettingsFunnel);
  // The first try is silent. If it fails while reporting is on, ConvertLevelDatas parses the text
  // again to log the reason and returns the default records; with reporting off the same defaults
  // are copied without a log line.
  auto records = RemoteManagerStaticMethods::TryConvertLevelDatas(funnel);
  v.levelSettings =
      records ? std::move(*records)
              : (reporting ? RemoteManagerStaticMethods::ConvertLevelDatas(funnel)  // logs why
                           : defaults.levelSettings);
  v.appOpenToken = config.Get(APP_OPEN_TOKEN, DEFAULT_APP_OPEN_TOKEN);
  v.rateUsLink = config.Get(RATE_US_LINK, DEFAULT_RATE_US_LINK);
  v.crossPromoIsActive = config.GetBool(CP_IS_ACTIVE, defaults.crossPromoIsActive);
  v.crossPromoJsonURL = config.Get(CP_JSON_URL, DEFAULT_CP_JSON_URL);
  const std::string cpFunnel =
      config.Get(CP_GAME_FUNNEL, RemoteManagerStaticMethods::kDefaultCPFunnel);
  // Same pattern as the level funnel: silent try, then either the logging conversion or a plain
  // copy of the default.
  auto indices = RemoteManagerStaticMethods::TryConvertCPFunnel(cpFunnel);
  v.crossPromoGameFunnel =
      indices ? std::move(*indices)
              : (reporting ? RemoteManagerStaticMethods::ConvertCPFunnel(cpFunnel)  // logs why
                           : defaults.crossPromoGameFunnel);
  v.crossPromoActivationLevel = ReadInt(
      config, CP_ACTIVATION_LEVEL, defaults.crossPromoActivationLevel, kCPActivationLevelRange);
  v.crossPromoDisplayTime =
      ReadInt(config, CP_DISPLAY_TIME, defaults.crossPromoDisplayTime, kCPDisplayTimeRange);
  v.crossPromoCooldown =
      ReadInt(config, CP_COOLDOWN, defaults.crossPromoCooldown, kCPCooldownRange);
  v.crossPromoLongCooldown =
      ReadInt(config, CP_LONG_COOLDOWN, defaults.crossPromoLongCooldown, kCPCooldownRange);
  v.crossPromoLongCooldownCancelCount =
      ReadInt(config, CP_LONG_COOLDOWN_CANCEL_COUNT, defaults.crossPromoLongCooldownCancelCount,
              kCPCancelCountRange);
  v.crossPromoChangeShowCount = ReadInt(
      config, CP_CHANGE_SHOW_COUNT, defaults.crossPromoChangeShowCount, kCPChangeShowCountRange);
  v.crossPromoCampaignName = config.Get(CP_CAMPAIGN_NAME, DEFAULT_CP_CAMPAIGN_NAME);
}

::LevelSettings RemoteManager::GetCurrentLevelSettings() const {
  // The level is read at each call, so the result follows the player's progress although the
  // records stay fixed.
  return LevelSettingsForLevel(PrefManager::GetLevel());
}

::LevelSettings RemoteManager::LevelSettingsForLevel(int level) const {
  const std::vector<::LevelSettings>& records = values_.levelSettings;
  // The count is the divisor below. Init guarantees at least one record, because a parsed text
  // yields one per entry and a failed one gives the default; a caller of SetLevelSettings has to
  // keep this rule.
  assert(!records.empty() && "level settings are never empty after Init");
  if (level < 1) {
    engine::Console::Error("RemoteManager: level " + std::to_string(level) +
                           " is below 1; using the settings of level 1");
    level = 1;
  }
  // With 5 records, level 5 gives index 4, level 6 index 0 and level 7 index 1. Raising the level
  // to at least 1 beforehand keeps the subtraction from going negative and turning into a huge
  // unsigned index.
  return records[static_cast<std::size_t>(level - 1) % records.size()];
}
