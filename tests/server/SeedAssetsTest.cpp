// The seed folder the game's embedded host starts from: its remote values must be the game's
// own defaults but for the studio's tuning, and its cross-promotion list must be in the shape the
// game reads.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/sdk/LevelSettingsPrinter.hpp"
#include "sdk/HalvRemoteConfig.hpp"
#include "sdk/RemoteManager.hpp"
#include "server/RemoteConfigFile.hpp"
#include "support/EngineFixture.hpp"

namespace {

// The seed folder in the source assets, which these tests only read.
const std::filesystem::path kSeed = std::filesystem::path(BS_ASSETS_DIR) / "services";

// Gives each test an engine with an empty scene loaded, so that components can be created in a
// world.
class SeedAssetsTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The scene's builder does nothing, so the only RemoteManager components are those the test
    // adds itself.
    Eng().scenes().Register("Main", 1, [] {});
    Eng().scenes().LoadSceneNow("Main");
  }
};

TEST_F(SeedAssetsTest, RemoteConfigListsEveryKeyWithTheGamesDefaultOrTheStudiosTuning) {
  const auto document = services::ReadRemoteConfig(kSeed / "remote-config.json");
  ASSERT_TRUE(document.ok()) << document.error;
  const auto& keys = RemoteManager::kKeys;
  // Must hold before the loop, which uses one index for both lists. An extra or missing key in the
  // file stops the test here.
  ASSERT_EQ(document.values.size(), std::size(keys));
  RemoteParameters parameters;
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    // Order counts as well as presence: each key must stand at the same position as in kKeys.
    EXPECT_EQ(document.values[i].first, keys[i]) << "position " << i;
    // A null in the file is read as a key without a value, and the seed may not have one.
    ASSERT_TRUE(document.values[i].second.has_value()) << keys[i];
    parameters.remoteParams.push_back({document.values[i].first, document.values[i].second});
  }

  // Every value reads back through the game's getters as the default it would use anyway, but
  // the drag and the level ramp, which the studio tunes for people.
  HalvRemoteConfig config;
  config.Initialize(parameters);
  auto& seeded = World().CreateObject("Seeded").AddComponent<RemoteManager>();
  // This manager takes the file's values through Init, while the one below is never initialised
  // and so shows the built-in defaults. Comparing getters rather than text also covers how each
  // value is parsed.
  seeded.Init(config);
  const auto& defaults = World().CreateObject("Defaults").AddComponent<RemoteManager>();
  // Checked once both managers exist and before the getters are compared. A seeded value that was
  // refused and replaced by its default would pass the equality checks, so the empty console is
  // what shows the values were accepted.
  EXPECT_EQ(console_.Count(), 0u);
  EXPECT_EQ(seeded.InterstitialActive(), defaults.InterstitialActive());
  EXPECT_EQ(seeded.InterstitialTime(), defaults.InterstitialTime());
  EXPECT_EQ(seeded.InterstitialFillTime(), defaults.InterstitialFillTime());
  // Taken as given (no error line above), not a fallback: a calmer drag and a longer ramp.
  EXPECT_GT(seeded.CannonSpeed(), defaults.CannonSpeed());
  EXPECT_EQ(seeded.CannonSpeedV2(), defaults.CannonSpeedV2());
  EXPECT_EQ(seeded.IsMovementV2(), defaults.IsMovementV2());
  EXPECT_EQ(seeded.ExperienceMult(), defaults.ExperienceMult());
  EXPECT_EQ(seeded.RateUsRequestDelay(), defaults.RateUsRequestDelay());
  EXPECT_EQ(seeded.CoffeeBreakGiftAmount(), defaults.CoffeeBreakGiftAmount());
  EXPECT_EQ(seeded.CoffeeBreakGiftStatus(), defaults.CoffeeBreakGiftStatus());
  EXPECT_EQ(seeded.CoffeeBreakTutorialState(), defaults.CoffeeBreakTutorialState());
  EXPECT_EQ(seeded.CoffeeBreakLoadingBarStatus(), defaults.CoffeeBreakLoadingBarStatus());
  EXPECT_EQ(seeded.CoffeeBreakPanelStatus(), defaults.CoffeeBreakPanelStatus());
  EXPECT_EQ(seeded.CoffeeBreakRWButtonStatus(), defaults.CoffeeBreakRWButtonStatus());
  EXPECT_EQ(seeded.CoffeeBreakRWButtonMultiplier(), defaults.CoffeeBreakRWButtonMultiplier());
  EXPECT_EQ(seeded.OfferInterval(), defaults.OfferInterval());
  // The seeded ramp must have more levels than the default one, and its first level fewer barrels.
  // Only these directions are fixed, so the tuning can change without touching the test.
  EXPECT_GT(seeded.LevelSettings().size(), defaults.LevelSettings().size());
  EXPECT_LT(seeded.LevelSettings().front().totalBarrelCount,
            defaults.LevelSettings().front().totalBarrelCount)
      << "a first level a person wins";
  EXPECT_EQ(seeded.AppOpenToken(), defaults.AppOpenToken());
  EXPECT_EQ(seeded.RateUsLink(), defaults.RateUsLink());
  EXPECT_EQ(seeded.CrossPromoIsActive(), defaults.CrossPromoIsActive());
  EXPECT_EQ(seeded.CrossPromoJsonURL(), defaults.CrossPromoJsonURL());
  EXPECT_EQ(seeded.CrossPromoGameFunnel(), defaults.CrossPromoGameFunnel());
  EXPECT_EQ(seeded.CrossPromoActivationLevel(), defaults.CrossPromoActivationLevel());
  EXPECT_EQ(seeded.CrossPromoDisplayTime(), defaults.CrossPromoDisplayTime());
  EXPECT_EQ(seeded.CrossPromoCooldown(), defaults.CrossPromoCooldown());
  EXPECT_EQ(seeded.CrossPromoLongCooldown(), defaults.CrossPromoLongCooldown());
  EXPECT_EQ(seeded.CrossPromoLongCooldownCancelCount(),
            defaults.CrossPromoLongCooldownCancelCount());
  EXPECT_EQ(seeded.CrossPromoChangeShowCount(), defaults.CrossPromoChangeShowCount());
  EXPECT_EQ(seeded.CrossPromoCampaignName(), defaults.CrossPromoCampaignName());
}

TEST_F(SeedAssetsTest, CrossPromoListNamesThreeGamesWithVideosOnTheHost) {
  std::ifstream in(kSeed / "CrossPromo" / "CrossPromos.json");
  // With exceptions turned off, a missing or malformed file gives a discarded value, which the
  // is_object check below reports as a plain test failure.
  const auto list = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(list.is_object());
  // The contains check must come first: operator[] on a const JSON object requires the key to
  // exist.
  ASSERT_TRUE(list.contains("games") && list["games"].is_array());
  ASSERT_EQ(list["games"].size(), 3u);
  std::set<std::string> names;
  for (const auto& game : list["games"]) {
    // Every game needs all four members as non-empty strings. A missing or mistyped one stops the
    // test, since the get calls below would throw on it.
    for (const char* member : {"gameName", "videoURL", "playStoreLink", "appStoreLink"}) {
      ASSERT_TRUE(game.contains(member) && game[member].is_string()) << game.dump();
      EXPECT_FALSE(game[member].get<std::string>().empty()) << game.dump();
    }
    names.insert(game["gameName"].get<std::string>());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // "/CrossPromo/videos/a.mp4" gives 0, while a full address with a scheme and host gives npos.
    EXPECT_EQ(game["videoURL"].get<std::string>().rfind("/CrossPromo/videos/", 0), 0u)
        << game.dump();
  }
  // The set drops duplicates, so three entries mean three different names.
  EXPECT_EQ(names.size(), 3u);
}

}  // namespace
