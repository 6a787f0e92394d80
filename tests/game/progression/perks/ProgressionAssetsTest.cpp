/*
 * Checks the authored progression data against the rules the game relies on, and checks that
 * malformed perk files are refused. The fixture points the global asset root at the game's data,
 * registers the asset types and loads the perk catalogue; the tests then sample its curves level
 * by level. The refusal tests write a small JSON file to a temporary folder and load it from there
 * instead. Both change global state, so both reset the loaded assets and put the earlier root
 * back.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/registry/ScriptableAssets.hpp"
#include "engine/core/Console.hpp"
#include "engine/platform/Assets.hpp"
#include "progression/perks/CurveAsset.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkDataHolder.hpp"
#include "progression/perks/PerkLevelDefaults.hpp"
#include "progression/perks/ProgressionAssetTypes.hpp"
#include "progression/screens/PermaUpgradeButtonData.hpp"
#include "scenes/ProgressionScene.hpp"

namespace {

// The authored progression data as the game loads it: every asset must load, and the numbers
// must keep the rules' assumptions (a requirement of at least 1, prices that never fall...).
class ProgressionAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Console::SetQuiet(true);
    previousRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    // The reset comes before the registration, and both come before the first load, which needs
    // the asset types to be known.
    ScriptableAssets::Reset();
    ProgressionAssetTypes::Register();
    catalogue_ = ScriptableAssets::Load<PerkDataHolder>(ProgressionScene::kCatalogue);
  }
  void TearDown() override {
    ScriptableAssets::Reset();
    engine::Assets::SetRoot(previousRoot_);
  }

  // A perk's power at `level`.
  static float At(const PerkData& perk, int level) {
    return perk.powerCurve.Evaluate(static_cast<float>(level));
  }

  // Being a member, it exists before SetUp runs, so it also catches errors from loading the
  // catalogue.
  engine::Console::Capture console_;
  std::shared_ptr<PerkDataHolder> catalogue_;
  std::filesystem::path previousRoot_;
};

TEST_F(ProgressionAssetsTest, TheCatalogueLoadsWithAPerkOfEveryTypeAndReadableTexts) {
  ASSERT_NE(catalogue_, nullptr);
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 0u);
  std::map<UpgradeType, int> perType;
  int primary = 0;
  for (const auto& perk : catalogue_->perkDatas) {
    ASSERT_NE(perk, nullptr);
    // Types without a perk stay at 0 in the map, so the loop below reports a missing type as well
    // as a duplicate.
    ++perType[perk->upgradeType];
    primary += perk->isSecondaryPerk ? 0 : 1;
    EXPECT_FALSE(perk->upgradeTitle.empty()) << perk->Name();
    EXPECT_GE(perk->description.size(), 20u) << perk->Name();
    EXPECT_TRUE(!perk->upgradeIcon.glyph.empty() || !perk->upgradeIcon.picture.empty())
        << perk->Name() << " has nothing to draw on its icon";
    if (!perk->isSecondaryPerk) {
      EXPECT_GE(perk->GetMaxLevel(), 3) << perk->Name();
    }
  }
  // Runs over the numeric values from 0 to FreeCoin, which covers all types only while FreeCoin is
  // the last one.
  for (int value = 0; value <= static_cast<int>(UpgradeType::FreeCoin); ++value) {
    EXPECT_EQ(perType[static_cast<UpgradeType>(value)], 1)
        << PerkData::UpgradeTypeName(static_cast<UpgradeType>(value));
  }
  EXPECT_GE(primary, ProgressionScene::kPerkButtonCount + 5)
      << "enough perks to fill the panel after five are taken and some are excluded";
}

TEST_F(ProgressionAssetsTest, EveryPerkImprovesWithEachLevelUpToItsMaximum) {
  ASSERT_NE(catalogue_, nullptr);
  for (const auto& perk : catalogue_->perkDatas) {
    if (perk->upgradeType == UpgradeType::Income) continue;  // has no effect to improve
    const bool lowerIsBetter = perk->upgradeType == UpgradeType::FireRate;
    for (int level = 1; level <= perk->GetMaxLevel(); ++level) {
      // Compares each level with the one before, starting from level 0. For the fire rate lower is
      // better, so the sign is turned: a step from 1.0 to 0.9 gives a gain of -0.1 and passes as
      // 0.1. A flat step fails either way.
      const float gain = At(*perk, level) - At(*perk, level - 1);
      EXPECT_GT(lowerIsBetter ? -gain : gain, 0.0f) << perk->Name() << " at level " << level;
    }
  }
}

TEST_F(ProgressionAssetsTest, PowersKeepTheRulesMeaningful) {
  ASSERT_NE(catalogue_, nullptr);
  const PerkData* fireRate = catalogue_->Find(UpgradeType::FireRate);
  const PerkData* multiShot = catalogue_->Find(UpgradeType::MultiShot);
  const PerkData* critChance = catalogue_->Find(UpgradeType::CritChance);
  const PerkData* gold = catalogue_->Find(UpgradeType::GoldDropChance);
  const PerkData* experience = catalogue_->Find(UpgradeType::ExperienceGain);
  const PerkData* freeCoin = catalogue_->Find(UpgradeType::FreeCoin);
  ASSERT_TRUE(fireRate && multiShot && critChance && gold && experience && freeCoin);
  EXPECT_GT(At(*fireRate, fireRate->GetMaxLevel()), 0.05f) << "a volley interval stays positive";
  // The cast drops the fraction, so any value from 1 up to just below 2 counts as one bullet.
  EXPECT_EQ(static_cast<int>(At(*multiShot, 0)), 1) << "one bullet before the perk";
  EXPECT_LE(At(*critChance, critChance->GetMaxLevel()), 100.0f);
  EXPECT_LE(At(*gold, gold->GetMaxLevel()), 100.0f);
  EXPECT_GE(static_cast<int>(At(*experience, 0)), 1) << "a token is worth something";
  EXPECT_TRUE(freeCoin->isSecondaryPerk) << "the fallback is never offered as a regular perk";
  EXPECT_GE(static_cast<int>(At(*freeCoin, 1)), 1);
  // Compares addresses, not contents: both loads must give the same object, and an equal copy
  // would fail.
  EXPECT_EQ(ScriptableAssets::Load<PerkData>(ProgressionScene::kFreeCoinPerk).get(), freeCoin)
      << "the panel's fallback is the catalogue's own asset";
}

TEST_F(ProgressionAssetsTest, TheExperienceRequirementIsAtLeastOneAndGrowsWithTheLevel) {
  auto curve = ScriptableAssets::Load<CurveAsset>(ProgressionScene::kExperienceCurve);
  ASSERT_NE(curve, nullptr);
  int previous = 0;
  for (int canonLevel = 1; canonLevel <= 500; ++canonLevel) {
    const int required =
        static_cast<int>(std::trunc(curve->curve.Evaluate(static_cast<float>(canonLevel + 1))));
    EXPECT_GE(required, 1) << "cannon level " << canonLevel;
    EXPECT_GE(required, previous) << "cannon level " << canonLevel;
    previous = required;
  }
}

TEST_F(ProgressionAssetsTest, ThreePriceCurvesThatNeverFall) {
  for (PermaUpgradeType type :
       {PermaUpgradeType::Damage, PermaUpgradeType::BaseHealth, PermaUpgradeType::CoinIncome}) {
    // The file name is the type's name, so renaming a type means renaming its asset too.
    const std::string path = std::string(ProgressionScene::kPermaUpgradesFolder) + "/" +
                             std::string(PermaUpgradeButtonData::PermaUpgradeTypeName(type));
    auto data = ScriptableAssets::Load<PermaUpgradeButtonData>(path);
    ASSERT_NE(data, nullptr) << path;
    EXPECT_EQ(data->permaUpgradeType, type);
    EXPECT_FALSE(data->permaUpgradeName.empty());
    // Starting at 1 makes the first comparison also demand a price of at least 1 at level 0.
    float previous = 1.0f;
    for (int level = 0; level <= 100; ++level) {
      const float price = data->priceCurve.Evaluate(static_cast<float>(level));
      EXPECT_GE(price, previous) << path << " at level " << level;
      previous = price;
    }
  }
}

TEST_F(ProgressionAssetsTest, EveryAttemptStartsWithEveryPerkAtLevelZero) {
  auto defaults = ScriptableAssets::Load<PerkLevelDefaults>(ProgressionScene::kDefaultPerkLevels);
  ASSERT_NE(defaults, nullptr);
  for (int value = 0; value <= static_cast<int>(UpgradeType::FreeCoin); ++value) {
    EXPECT_EQ(defaults->upgradeData.GetUpgradeLevel(static_cast<UpgradeType>(value)), 0);
  }
}

// A malformed perk file. The name serves both as the test's suffix and as part of its folder's
// name, so it must be unique and hold only letters, digits or underscores.
struct BadAssetCase {
  const char* name;
  const char* json;
};

class BadPerkAssetTest : public ::testing::TestWithParam<BadAssetCase> {};

TEST_P(BadPerkAssetTest, IsRefusedWithOneLineNamingIt) {
  const auto root =
      std::filesystem::temp_directory_path() / ("bs-bad-perk-" + std::string(GetParam().name));
  std::filesystem::create_directories(root / "Perks");
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(root / "Perks" / "Broken.json") << GetParam().json;
  const auto previous = engine::Assets::Root();
  engine::Assets::SetRoot(root);
  ScriptableAssets::Reset();
  ProgressionAssetTypes::Register();
  engine::Console::SetQuiet(true);
  engine::Console::Capture console;

  // The checks use EXPECT and not ASSERT, so a failure still reaches the cleanup at the end, which
  // restores the root and deletes the folder.
  EXPECT_EQ(ScriptableAssets::Load<PerkData>("Perks/Broken"), nullptr);
  EXPECT_EQ(console.Count(engine::Console::Kind::Error), 1u);
  EXPECT_TRUE(console.Contains("Perks/Broken"));

  ScriptableAssets::Reset();
  engine::Assets::SetRoot(previous);
  std::filesystem::remove_all(root);
}

// Each case spoils one thing and keeps the rest well formed, so the refusal can be traced to it:
// an unknown type name, a type number out of range, a missing curve or an unreadable colour.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BadPerkAssetTest,
    ::testing::Values(
        BadAssetCase{"UnknownType",
                     R"({"type":"PerkData","upgradeType":"Laser","powerCurve":[[0,1]]})"},
        BadAssetCase{"TypeOutOfRange",
                     R"({"type":"PerkData","upgradeType":42,"powerCurve":[[0,1]]})"},
        BadAssetCase{"NoCurve", R"({"type":"PerkData","upgradeType":"AttackPower"})"},
        BadAssetCase{"BadColour",
                     R"({"type":"PerkData","upgradeType":"AttackPower","powerCurve":[[0,1]],
                         "upgradeIcon":{"color":"reddish"}})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
