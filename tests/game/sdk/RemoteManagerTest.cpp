/*
 * Checks how text values in the HalvRemoteConfig store become the typed getters of RemoteManager:
 * defaults, accepted spellings, playable ranges, error lines and the cycling of level records. A
 * test fills the store first and then calls RemoteManager::Instance(), which reads the store when
 * it creates the component. Later changes to the store show up after a scene reload or an explicit
 * Init, so the order of these calls decides what a getter returns. The console is checked next to
 * the values, because a missing or unparsable value is silent while an out-of-range number or a
 * malformed funnel logs an error.
 */
#include "sdk/RemoteManager.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/PrefManager.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/platform/FileStore.hpp"
#include "engine/platform/PrefStore.hpp"
#include "game/sdk/LevelSettingsPrinter.hpp"
#include "sdk/HalvRemoteConfig.hpp"
#include "support/EngineFixture.hpp"

namespace {

using Kind = engine::Console::Kind;

// The fields are positional and follow the order of the funnel text, where "10/1.5/3/3" gives {10,
// 1.5f, 3, 3}. Several tests index into this list, so a changed default funnel needs the same
// change here.
const std::vector<LevelSettings> kDefaultRecords = {
    {250, 0.8f, 2, 40},   {400, 0.7f, 4, 60},    {550, 1.0f, 10, 100},
    {650, 0.8f, 15, 110}, {1000, 0.7f, 25, 100},
};

RemoteParameters Params(std::vector<RemoteKey> pairs) {
  return RemoteParameters{"NO_TAG", std::move(pairs)};
}

// Each test has an engine with the scene "Main" loaded and an empty store of the run.
class RemoteManagerTest : public testing_support::EngineFixture {
 protected:
  // The config store is a singleton that outlives a test, so it is reset before the scene loads;
  // otherwise values from an earlier test could reach this one.
  void SetUp() override {
    EngineFixture::SetUp();
    HalvRemoteConfig::ResetInstance();
    // The callback runs on each load of "Main" and looks at the flag then, so a test can set
    // authoredManager_ and reload to get a scene with its own manager.
    Eng().scenes().Register("Main", 1, [this] {
      if (authoredManager_) engine::GameObject::Create("Authored").AddComponent<RemoteManager>();
    });
    Eng().scenes().LoadSceneNow("Main");
  }
  void TearDown() override {
    // Just one test here opens the preference store, so the others arrive with it closed.
    if (engine::PrefStore::IsOpen()) engine::PrefStore::Close();
    HalvRemoteConfig::ResetInstance();
    EngineFixture::TearDown();
  }

  // LoadScene only requests the load and the frame after it carries it out. The old manager is
  // destroyed on the way, so references taken before this call must not be used afterwards.
  void ReloadMain() {
    Eng().scenes().LoadScene("Main");
    Frames(1);
  }

  // False leaves the scene without a manager, and Instance() then creates one itself.
  bool authoredManager_ = false;
};

// With no keys in the store each getter falls back on its own default, and the final count of zero
// shows that a missing key is not reported.
TEST_F(RemoteManagerTest, EmptyStoreGivesEveryDefaultOfTheKeyTable) {
  RemoteManager& m = RemoteManager::Instance();
  EXPECT_TRUE(m.InterstitialActive());
  EXPECT_EQ(m.InterstitialTime(), 120);
  EXPECT_EQ(m.InterstitialFillTime(), 3.0f);
  EXPECT_EQ(m.CannonSpeed(), 20.0f);
  EXPECT_EQ(m.CannonSpeedV2(), 18.0f);
  EXPECT_FALSE(m.IsMovementV2());
  EXPECT_EQ(m.ExperienceMult(), 1.0f);
  EXPECT_EQ(m.RateUsRequestDelay(), 45);
  EXPECT_EQ(m.CoffeeBreakGiftAmount(), 10);
  EXPECT_TRUE(m.CoffeeBreakGiftStatus());
  EXPECT_TRUE(m.CoffeeBreakTutorialState());
  EXPECT_FALSE(m.CoffeeBreakLoadingBarStatus());
  EXPECT_TRUE(m.CoffeeBreakPanelStatus());
  EXPECT_FALSE(m.CoffeeBreakRWButtonStatus());
  EXPECT_EQ(m.CoffeeBreakRWButtonMultiplier(), 2);
  EXPECT_EQ(m.OfferInterval(), 3);
  EXPECT_EQ(m.LevelSettings(), kDefaultRecords);
  EXPECT_EQ(m.AppOpenToken(), "tebnoq");
  EXPECT_EQ(m.RateUsLink(), "test");
  EXPECT_TRUE(m.CrossPromoIsActive());
  // Just the path is compared, which leaves the host part of the default free to change.
  EXPECT_TRUE(m.CrossPromoJsonURL().ends_with("/CrossPromo/CrossPromos.json"));
  EXPECT_EQ(m.CrossPromoGameFunnel(), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(m.CrossPromoActivationLevel(), 30);
  EXPECT_EQ(m.CrossPromoDisplayTime(), 10);
  EXPECT_EQ(m.CrossPromoCooldown(), 50);
  EXPECT_EQ(m.CrossPromoLongCooldown(), 100);
  EXPECT_EQ(m.CrossPromoLongCooldownCancelCount(), 10);
  EXPECT_EQ(m.CrossPromoChangeShowCount(), 2);
  EXPECT_EQ(m.CrossPromoCampaignName(), "?campaign=#game_name#");
  EXPECT_EQ(console_.Count(), 0u);
}

// Each value differs from its key's default, so a getter that reads a wrong key or falls back is
// noticed. The texts also fix what the parsers accept: any letter case for booleans, blanks around
// an integer, a leading plus, a thousands separator ("1,000" is 1000) and an exponent ("2e1" is
// 20).
TEST_F(RemoteManagerTest, EveryKeyIsReadWithTheGetterOfItsType) {
  // Non-default values under the keys' literal names, in the forms each getter accepts.
  HalvRemoteConfig::Instance().Initialize(Params({
      {"interstitial_active", "FALSE"},
      {"interstitial_time", " 90 "},
      {"interstitial_fill_time", "4.5"},
      {"cannon_speed", "1,000"},
      {"cannon_speed_v2", "2e1"},
      {"is_movement_v2", "True"},
      {"experience_mult", "1.25"},
      {"rate_us_request_delay", "60"},
      {"coffee_break_gift_amount", "+25"},
      {"coffee_break_gift_status", "false"},
      {"coffee_break_tutorial_state", "false"},
      {"coffee_break_loading_bar_status", "true"},
      {"coffee_break_panel_status", "false"},
      {"coffee_break_rw_button_status", "true"},
      {"coffee_break_rw_button_multiplier", "3"},
      {"offer_interval", "5"},
      {"level_settings_funnel", "10/1.5/3/3-20/0.5/4/8"},
      {"app_open_token", "abc123"},
      {"rate_us_link_drd", "market://details"},
      {"cross_promo_is_active", "false"},
      {"cross_promo_json_url", "http://localhost/CrossPromo/CrossPromos.json"},
      {"cross_promo_game_funnel", "2,0,1"},
      {"cross_promo_activation_level", "31"},
      {"cross_promo_display_time", "11"},
      {"cross_promo_cooldown", "51"},
      {"cross_promo_long_cooldown", "101"},
      {"cross_promo_long_cooldown_cancel_count", "12"},
      {"cross_promo_change_show_count", "4"},
      {"cross_promo_campaign_name", "?c=x"},
  }));
  // Taken after Initialize on purpose: the first call creates the manager and reads the store, so
  // a manager created earlier would still hold the defaults.
  RemoteManager& m = RemoteManager::Instance();
  EXPECT_FALSE(m.InterstitialActive());
  EXPECT_EQ(m.InterstitialTime(), 90);
  EXPECT_EQ(m.InterstitialFillTime(), 4.5f);
  EXPECT_EQ(m.CannonSpeed(), 1000.0f);
  EXPECT_EQ(m.CannonSpeedV2(), 20.0f);
  EXPECT_TRUE(m.IsMovementV2());
  EXPECT_EQ(m.ExperienceMult(), 1.25f);
  EXPECT_EQ(m.RateUsRequestDelay(), 60);
  EXPECT_EQ(m.CoffeeBreakGiftAmount(), 25);
  EXPECT_FALSE(m.CoffeeBreakGiftStatus());
  EXPECT_FALSE(m.CoffeeBreakTutorialState());
  EXPECT_TRUE(m.CoffeeBreakLoadingBarStatus());
  EXPECT_FALSE(m.CoffeeBreakPanelStatus());
  EXPECT_TRUE(m.CoffeeBreakRWButtonStatus());
  EXPECT_EQ(m.CoffeeBreakRWButtonMultiplier(), 3);
  EXPECT_EQ(m.OfferInterval(), 5);
  // A dash separates records and a slash separates fields, so the text yields two records of four
  // fields each.
  EXPECT_EQ(m.LevelSettings(), (std::vector<LevelSettings>{{10, 1.5f, 3, 3}, {20, 0.5f, 4, 8}}));
  EXPECT_EQ(m.AppOpenToken(), "abc123");
  EXPECT_EQ(m.RateUsLink(), "market://details");
  EXPECT_FALSE(m.CrossPromoIsActive());
  EXPECT_EQ(m.CrossPromoJsonURL(), "http://localhost/CrossPromo/CrossPromos.json");
  // The order of the text is kept; the list is not sorted.
  EXPECT_EQ(m.CrossPromoGameFunnel(), (std::vector<std::int32_t>{2, 0, 1}));
  EXPECT_EQ(m.CrossPromoActivationLevel(), 31);
  EXPECT_EQ(m.CrossPromoDisplayTime(), 11);
  EXPECT_EQ(m.CrossPromoCooldown(), 51);
  EXPECT_EQ(m.CrossPromoLongCooldown(), 101);
  EXPECT_EQ(m.CrossPromoLongCooldownCancelCount(), 12);
  EXPECT_EQ(m.CrossPromoChangeShowCount(), 4);
  EXPECT_EQ(m.CrossPromoCampaignName(), "?c=x");
  EXPECT_EQ(console_.Count(), 0u);
}

// "1" is not a boolean, "42.0" is not an integer even though its fraction is zero, and an empty
// text is not a number. Such values count as absent, unlike numbers that parse but lie out of
// range, which are logged.
TEST_F(RemoteManagerTest, ValuesThatDoNotParseGiveTheirDefaultsSilently) {
  HalvRemoteConfig::Instance().Initialize(Params({
      {"interstitial_active", "1"},
      {"interstitial_time", "42.0"},
      {"cannon_speed", "fast"},
      {"offer_interval", ""},
  }));
  RemoteManager& m = RemoteManager::Instance();
  EXPECT_TRUE(m.InterstitialActive());
  EXPECT_EQ(m.InterstitialTime(), 120);
  EXPECT_EQ(m.CannonSpeed(), 20.0f);
  EXPECT_EQ(m.OfferInterval(), 3);
  EXPECT_EQ(console_.Count(), 0u);
}

// The record has three fields instead of four, and the second list has one good entry and one bad
// one. A funnel is taken whole or not at all: the leading 0 of "0,x" is not kept, and the default
// {0, 1} replaces the list.
TEST_F(RemoteManagerTest, MalformedFunnelsFallBackToTheirDefaultsWithOneLineEach) {
  HalvRemoteConfig::Instance().Initialize(Params({
      {"level_settings_funnel", "10/1.5/3"},
      {"cross_promo_game_funnel", "0,x"},
  }));
  RemoteManager& m = RemoteManager::Instance();
  EXPECT_EQ(m.LevelSettings(), kDefaultRecords);
  EXPECT_EQ(m.CrossPromoGameFunnel(), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(console_.Count(Kind::Error), 2u);
  EXPECT_EQ(console_.Count(), 2u);
}

// Every numeric key with its playable range: a value outside it (or not a number at all) would
// lock or break the game for every player, so it gives the default with one line naming the key.
struct RangeCase {
  // The view does not own its text, so the key passed in must outlive the case.
  std::string_view key;
  // Returns double so that integer and float getters fit in one table. A double holds each 32-bit
  // integer and each float exactly, so comparing with == loses nothing.
  std::function<double(const RemoteManager&)> read;
  double def;
  double min;
  double max;
  // Selects the out-of-range texts: NaN, infinities and neighbouring floats for floats, one below
  // and one above for integers.
  bool isFloat;
};

// T is deduced from the getter, the default and the range together, so the three must agree. A
// float getter needs 3.0f, as a plain 3 would not compile.
template <typename T>
RangeCase Case(std::string_view key, T (RemoteManager::*read)() const, T def,
               RemoteManager::Range<T> range) {
  return {key,
          [read](const RemoteManager& m) { return static_cast<double>((m.*read)()); },
          static_cast<double>(def),
          static_cast<double>(range.min),
          static_cast<double>(range.max),
          std::is_floating_point_v<T>};
}

// Seventeen significant digits bring a double back unchanged. With the stream's usual six, the
// float just above 20 (about 20.0000019) would print as "20" and land inside the range. The
// classic locale keeps a point as decimal mark and adds no digit grouping.
std::string Text(double value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::setprecision(17) << value;
  return out.str();
}

TEST_F(RemoteManagerTest, NumbersOutsideTheirPlayableRangeGiveTheDefaultNamingTheKey) {
  using M = RemoteManager;
  // The two cannon speeds share one range, and so do the two cooldowns, so changing either range
  // affects both keys of its pair.
  const std::vector<RangeCase> cases = {
      Case(M::INTERSTITIAL_TIME, &M::InterstitialTime, 120, M::kInterstitialTimeRange),
      Case(M::INTERSTITIAL_FILL_TIME, &M::InterstitialFillTime, 3.0f,
           M::kInterstitialFillTimeRange),
      Case(M::CANNON_SPEED, &M::CannonSpeed, 20.0f, M::kCannonSpeedRange),
      Case(M::CANNON_SPEED_V2, &M::CannonSpeedV2, 18.0f, M::kCannonSpeedRange),
      Case(M::EXPERIENCE_MULT, &M::ExperienceMult, 1.0f, M::kExperienceMultRange),
      Case(M::RATE_US_REQUEST_DELAY, &M::RateUsRequestDelay, 45, M::kRateUsRequestDelayRange),
      Case(M::COFFEE_BREAK_GIFT_AMOUNT, &M::CoffeeBreakGiftAmount, 10,
           M::kCoffeeBreakGiftAmountRange),
      Case(M::COFFEE_BREAK_RW_BUTTON_MULTIPLIER, &M::CoffeeBreakRWButtonMultiplier, 2,
           M::kCoffeeBreakRWButtonMultiplierRange),
      Case(M::OFFER_INTERVAL, &M::OfferInterval, 3, M::kOfferIntervalRange),
      Case(M::CP_ACTIVATION_LEVEL, &M::CrossPromoActivationLevel, 30, M::kCPActivationLevelRange),
      Case(M::CP_DISPLAY_TIME, &M::CrossPromoDisplayTime, 10, M::kCPDisplayTimeRange),
      Case(M::CP_COOLDOWN, &M::CrossPromoCooldown, 50, M::kCPCooldownRange),
      Case(M::CP_LONG_COOLDOWN, &M::CrossPromoLongCooldown, 100, M::kCPCooldownRange),
      Case(M::CP_LONG_COOLDOWN_CANCEL_COUNT, &M::CrossPromoLongCooldownCancelCount, 10,
           M::kCPCancelCountRange),
      Case(M::CP_CHANGE_SHOW_COUNT, &M::CrossPromoChangeShowCount, 2, M::kCPChangeShowCountRange),
  };
  // One manager serves the whole table; Init makes it read the store again without a scene reload.
  RemoteManager& m = RemoteManager::Instance();
  for (const RangeCase& c : cases) {
    // Just past each end, and the values that broke a run: NaN, infinities, zero and negative
    // speeds, absurd waits.
    std::vector<std::string> hostile = {"-50", "-2147483648", "2147483647", "1e30"};
    if (c.isFloat) {
      // The neighbour is taken in float, because the next double would round back to the bound
      // when parsed as a float. Listing "0" and stepping towards -1 both rely on each float range
      // starting above zero.
      hostile.insert(hostile.end(), {"NaN", "Infinity", "-Infinity", "0",
                                     Text(std::nextafter(static_cast<float>(c.min), -1.0f)),
                                     Text(std::nextafter(static_cast<float>(c.max), 1e30f))});
    } else {
      // The bounds are doubles here, so stepping past them cannot overflow even at the limits of
      // an integer.
      hostile.insert(hostile.end(), {Text(c.min - 1), Text(c.max + 1)});
    }
    for (const std::string& text : hostile) {
      SCOPED_TRACE(std::string(c.key) + " = " + text);
      // Filling the store again counts as new contents, which allows the error to be logged again;
      // it is reported once per contents.
      HalvRemoteConfig::Instance().Initialize(Params({{std::string(c.key), text}}));
      // Cleared just before Init so that the counts below cover the lines of this one read.
      console_.Clear();
      m.Init();
      EXPECT_EQ(c.read(m), c.def);
      // For an integer key "1e30" fails to parse and is silent, while "2147483647" parses and is
      // refused by the range with an error. For a float key "1e30" is a valid number and is
      // refused by the range too.
      const bool parsesAsTheType = !(text == "1e30" && !c.isFloat);
      if (!parsesAsTheType) continue;  // not an integer at all: silently the default
      ASSERT_EQ(console_.Count(Kind::Error), 1u);
      EXPECT_EQ(console_.Count(), 1u);
      EXPECT_TRUE(console_.Contains(Kind::Error, c.key));
    }
    // Both ends belong to the range: they are kept exactly and nothing is logged.
    for (const double kept : {c.min, c.max}) {
      SCOPED_TRACE(std::string(c.key) + " = " + Text(kept));
      HalvRemoteConfig::Instance().Initialize(Params({{std::string(c.key), Text(kept)}}));
      console_.Clear();
      m.Init();
      EXPECT_EQ(c.read(m), kept);
      EXPECT_EQ(console_.Count(), 0u);
    }
  }
}

// Every scene load reads the store again; what it found unusable is said once, until the
// store changes.
TEST_F(RemoteManagerTest, UnusableValuesAreReportedOncePerContentsOfTheStore) {
  HalvRemoteConfig& store = HalvRemoteConfig::Instance();
  // Two unusable values give two errors: NaN lies in no range, and the record has its four fields
  // but a zero in the first, which is refused.
  store.Initialize(Params({{"cannon_speed", "NaN"}, {"level_settings_funnel", "0/1/1/1"}}));
  EXPECT_EQ(RemoteManager::Instance().CannonSpeed(), 20.0f);
  EXPECT_EQ(console_.Count(Kind::Error), 2u);
  // Each reload destroys the manager and the next Instance() reads the same store, yet the count
  // stays at two. The memory of what was reported therefore has to outlive the component.
  for (int load = 0; load < 3; ++load) {
    ReloadMain();
    EXPECT_EQ(RemoteManager::Instance().CannonSpeed(), 20.0f);
    EXPECT_EQ(RemoteManager::Instance().LevelSettings(), kDefaultRecords);
  }
  EXPECT_EQ(console_.Count(Kind::Error), 2u);
  // New contents allow new reports. The funnel key is now absent and so silent, which leaves one
  // more error for the speed, three in all.
  store.Initialize(Params({{"cannon_speed", "-50"}}));
  ReloadMain();
  EXPECT_EQ(RemoteManager::Instance().CannonSpeed(), 20.0f);
  EXPECT_EQ(console_.Count(Kind::Error), 3u);
}

TEST_F(RemoteManagerTest, InstanceIsReadOncePerSceneLoad) {
  HalvRemoteConfig& store = HalvRemoteConfig::Instance();
  store.Initialize(Params({{"interstitial_time", "60"}}));
  RemoteManager& first = RemoteManager::Instance();
  EXPECT_EQ(first.InterstitialTime(), 60);
  // Instance() puts the component it creates on an object of this name; the test of a manager
  // placed in the scene relies on that to show that none was created.
  ASSERT_NE(World().Find("RemoteManager"), nullptr);
  EXPECT_EQ(World().Find("RemoteManager")->GetComponent<RemoteManager>(), &first);

  // The store changes; the values of this scene load do not.
  store.Initialize(Params({{"interstitial_time", "30"}}));
  // Asking again returns the same component and does not read the store, so values stay fixed for
  // the whole life of the scene.
  EXPECT_EQ(&RemoteManager::Instance(), &first);
  EXPECT_EQ(RemoteManager::Instance().InterstitialTime(), 60);
  EXPECT_EQ(World().FindObjectsOfType<RemoteManager>().size(), 1u);

  // The next scene load reads the store again.
  const engine::Handle<RemoteManager> firstHandle(first);
  ReloadMain();
  // A handle is used because a new manager could be built at the old address, where comparing
  // pointers would prove nothing. The reference first is dangling from here on.
  EXPECT_FALSE(firstHandle.IsAlive());
  EXPECT_EQ(RemoteManager::Instance().InterstitialTime(), 30);
  EXPECT_EQ(World().FindObjectsOfType<RemoteManager>().size(), 1u);
}

TEST_F(RemoteManagerTest, ComponentPlacedInTheSceneIsTakenWithoutInit) {
  HalvRemoteConfig::Instance().Initialize(Params({{"interstitial_time", "60"}}));
  // Set before the reload, since the scene callback looks at the flag while loading.
  authoredManager_ = true;
  ReloadMain();
  RemoteManager& m = RemoteManager::Instance();
  EXPECT_EQ(m.gameObject().Name(), "Authored");
  // The default and not the stored 60: Instance() adopts a component it finds in the scene without
  // calling Init, so the store is not read.
  EXPECT_EQ(m.InterstitialTime(), 120);
  EXPECT_EQ(m.LevelSettings(), kDefaultRecords);
  EXPECT_EQ(World().Find("RemoteManager"), nullptr);
}

// Fetched values replace the cached ones as a whole and are not merged with them. The cached 60 is
// gone once a fetch without that key arrives, so the default 120 applies, while offer_interval
// goes from 9 to 4.
TEST_F(RemoteManagerTest, KeyCachedButAbsentFromTheFetchUsesItsDefault) {
  const engine::FileStore files(DataDir());
  HalvRemoteConfig::SaveCache(Params({{"interstitial_time", "60"}, {"offer_interval", "9"}}),
                              files);
  HalvRemoteConfig& store = HalvRemoteConfig::Instance();
  ASSERT_TRUE(store.LoadCache(files));
  EXPECT_EQ(RemoteManager::Instance().InterstitialTime(), 60);

  store.LoadFetched(Params({{"offer_interval", "4"}}), files);
  ReloadMain();
  EXPECT_EQ(RemoteManager::Instance().InterstitialTime(), 120);
  EXPECT_EQ(RemoteManager::Instance().OfferInterval(), 4);
}

// The record index is (level - 1) modulo the number of records. With five records level 7 gives 6
// % 5 = 1 and level 1000 gives 999 % 5 = 4; with a single record each level gets index 0.
TEST_F(RemoteManagerTest, LevelsCycleThroughTheRecords) {
  RemoteManager& m = RemoteManager::Instance();
  const struct {
    std::string funnel;
    std::vector<std::pair<int, int>> levelToRecord;
  } cases[] = {
      {std::string(RemoteManagerStaticMethods::kDefaultLevelSettingsFunnel),
       {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 0}, {7, 1}, {10, 4}, {11, 0}, {1000, 4}}},
      {"1/1/1/1-2/2/2/2-3/3/3/3", {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {7, 0}}},
      {"10/1.5/3/3", {{1, 0}, {2, 0}, {99, 0}}},
  };
  for (const auto& c : cases) {
    // Sets the list on the manager directly, so the store and its reports play no part here.
    m.SetLevelSettings(RemoteManagerStaticMethods::ConvertLevelDatas(c.funnel));
    for (const auto& [level, record] : c.levelToRecord) {
      SCOPED_TRACE(c.funnel + " level " + std::to_string(level));
      EXPECT_EQ(m.LevelSettingsForLevel(level), m.LevelSettings()[record]);
    }
  }
  m.SetLevelSettings(RemoteManagerStaticMethods::ConvertLevelDatas("10/1.5/3/3"));
  EXPECT_EQ(m.LevelSettingsForLevel(8), (LevelSettings{10, 1.5f, 3, 3}));
  m.SetLevelSettings(kDefaultRecords);
  EXPECT_EQ(m.LevelSettingsForLevel(6), (LevelSettings{250, 0.8f, 2, 40}));
  EXPECT_EQ(console_.Count(), 0u);
}

// Levels start at 1. Without the clamp, level 0 would give (0 - 1) % 5 = -1 in C++, an index
// before the list. Unlike bad store values, this is logged on each call, hence two errors.
TEST_F(RemoteManagerTest, LevelBelowOneIsLoggedAndServedAsLevelOne) {
  RemoteManager& m = RemoteManager::Instance();
  EXPECT_EQ(m.LevelSettingsForLevel(0), kDefaultRecords[0]);
  EXPECT_EQ(m.LevelSettingsForLevel(-3), kDefaultRecords[0]);
  EXPECT_EQ(console_.Count(Kind::Error), 2u);
}

TEST_F(RemoteManagerTest, CurrentLevelComesFromTheLevelPreference) {
  // The level is kept in the preference store, so the store is opened before the first level is
  // asked for.
  engine::PrefStore::Open(DataDir());
  RemoteManager& m = RemoteManager::Instance();
  EXPECT_EQ(m.GetCurrentLevelSettings(), kDefaultRecords[0]);  // no level stored yet: level 1
  PrefManager::SetLevel(7);
  // The level is looked up on each call, so no reload is needed: level 7 gives index 6 % 5 = 1,
  // and level 6 below wraps to index 0.
  EXPECT_EQ(m.GetCurrentLevelSettings(), kDefaultRecords[1]);
  PrefManager::SetLevel(6);
  EXPECT_EQ(m.GetCurrentLevelSettings(), kDefaultRecords[0]);
}

}  // namespace
