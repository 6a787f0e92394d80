#include "progression/perks/UpgradeManager.hpp"

#include <gtest/gtest.h>

#include "core/save/PrefManager.hpp"
#include "engine/core/Console.hpp"
#include "game/progression/ProgressionFixture.hpp"

namespace {

using progression_testing::LevelPerk;
using progression_testing::MakePerk;

class UpgradeManagerTest : public progression_testing::ProgressionTest {};

TEST_F(UpgradeManagerTest, InstallsItselfAsTheProviderOnCreation) {
  UpgradeManager& upgrades = Upgrades({});
  EXPECT_EQ(ActionManager::UpgradeManager.Invoke(), &upgrades);
}

struct MissingCase {
  const char* name;
  bool withHolder;
  std::vector<UpgradeType> catalogue;
};

class MissingTypeTest : public UpgradeManagerTest,
                        public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingTypeTest, AnswersOneAndLogsAtEveryQuery) {
  std::vector<std::shared_ptr<PerkData>> perks;
  for (UpgradeType type : GetParam().catalogue) perks.push_back(MakePerk(type, {{0, 7}}));
  UpgradeManager& upgrades = Upgrades(perks);
  if (!GetParam().withHolder) upgrades.perkDataHolder.reset();
  console_.Clear();

  EXPECT_FLOAT_EQ(upgrades.GetPower(UpgradeType::CritDamage), 1.0f);
  EXPECT_FLOAT_EQ(upgrades.GetPower(UpgradeType::CritDamage), 1.0f);
  std::size_t lines = 0;
  for (const auto& line : console_.Lines()) lines += line.text == "NO UPGRADE FOUND" ? 1 : 0;
  EXPECT_EQ(lines, 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, MissingTypeTest,
    ::testing::Values(
        MissingCase{"Empty", true, {}},
        MissingCase{"OtherTypesOnly", true, {UpgradeType::AttackPower, UpgradeType::CritChance}},
        MissingCase{"NoCatalogue", false, {UpgradeType::CritDamage}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeManagerTest, TheFirstAssetOfATypeAnswersAndBothSeeTheSameLevel) {
  auto first = MakePerk(UpgradeType::FireRate, {{0, 0.5f}, {2, 0.3f}});
  auto second = MakePerk(UpgradeType::FireRate, {{0, 9.0f}, {5, 4.0f}});
  UpgradeManager& upgrades = Upgrades({first, second});
  SetLevel(UpgradeType::FireRate, 2);

  EXPECT_FLOAT_EQ(upgrades.GetPower(UpgradeType::FireRate), 0.3f);
  EXPECT_EQ(first->CurrentLevel(), 2);
  EXPECT_EQ(second->CurrentLevel(), 2);
  EXPECT_TRUE(first->IsMax());
  EXPECT_FALSE(second->IsMax()) << "each asset compares the level with its own curve";
}

TEST_F(UpgradeManagerTest, EveryQueryReadsTheLevelOfThatMoment) {
  UpgradeManager& upgrades =
      Upgrades({MakePerk(UpgradeType::AttackPower, {{0, 5}, {1, 7}, {2, 9}})});
  EXPECT_FLOAT_EQ(upgrades.GetPower(UpgradeType::AttackPower), 5.0f);
  store_->IncreaseUpgradeLevel(UpgradeType::AttackPower);
  EXPECT_FLOAT_EQ(upgrades.GetPower(UpgradeType::AttackPower), 7.0f);
  store_->IncreaseUpgradeLevel(UpgradeType::AttackPower);
  store_->IncreaseUpgradeLevel(UpgradeType::AttackPower);
  EXPECT_FLOAT_EQ(upgrades.GetPower(UpgradeType::AttackPower), 9.0f) << "past the last key";
}

struct MaxLevelCase {
  float lastKeyTime;
  int maxLevel;
};

class MaxLevelTest : public UpgradeManagerTest,
                     public ::testing::WithParamInterface<MaxLevelCase> {};

TEST_P(MaxLevelTest, IsTheLastKeyTimeTruncated) {
  auto perk = MakePerk(UpgradeType::Piercing, {{0, 1}, {GetParam().lastKeyTime, 6}});
  EXPECT_EQ(perk->GetMaxLevel(), GetParam().maxLevel);
  if (GetParam().maxLevel > 0) {
    SetLevel(UpgradeType::Piercing, GetParam().maxLevel - 1);
    EXPECT_FALSE(perk->IsMax());
  }
  SetLevel(UpgradeType::Piercing, GetParam().maxLevel);
  EXPECT_TRUE(perk->IsMax());
}

INSTANTIATE_TEST_SUITE_P(Curves, MaxLevelTest,
                         ::testing::Values(MaxLevelCase{4.9f, 4}, MaxLevelCase{5.0f, 5},
                                           MaxLevelCase{0.5f, 0}, MaxLevelCase{1.0f, 1}));

// The payout takes place on the Upgrade event, which its raisers send after raising the level.
class FreeCoinPayoutTest : public UpgradeManagerTest {
 protected:
  void Take(PerkData& perk, bool fromOffer) {
    store_->IncreaseUpgradeLevel(perk.upgradeType);
    ActionManager::Upgrade.Invoke(&perk, fromOffer);
  }
};

TEST_F(FreeCoinPayoutTest, PaysTheCurveAtTheRaisedLevelFromThePanelAndFromAnOffer) {
  auto freeCoin = MakePerk(UpgradeType::FreeCoin, {{0, 40}, {1, 60.9f}, {2, 80}}, true);
  Upgrades({freeCoin});
  Frames(1);  // the manager subscribes on its first frame
  PrefManager::SetMoney(5);

  Take(*freeCoin, false);
  EXPECT_EQ(PrefManager::GetMoney(), 5 + 60) << "level 1 pays curve(1), truncated";
  Take(*freeCoin, true);
  EXPECT_EQ(PrefManager::GetMoney(), 5 + 60 + 80);
}

TEST_F(FreeCoinPayoutTest, WithoutAFreeCoinAssetATakePaysOneCoinAndLogs) {
  auto fallback = MakePerk(UpgradeType::FreeCoin, {{0, 500}}, true);
  Upgrades({MakePerk(UpgradeType::AttackPower, {{0, 5}})});
  Frames(1);
  console_.Clear();
  Take(*fallback, false);
  EXPECT_EQ(PrefManager::GetMoney(), 1);
  EXPECT_TRUE(console_.Contains("NO UPGRADE FOUND"));
}

TEST_F(FreeCoinPayoutTest, OtherPerksPayNothing) {
  auto attack = MakePerk(UpgradeType::AttackPower, {{0, 5}, {3, 50}});
  Upgrades({attack, MakePerk(UpgradeType::FreeCoin, {{0, 40}}, true)});
  Frames(1);
  int changes = 0;
  ActionManager::OnMoneyChanged.Add([&changes] { ++changes; });
  Take(*attack, false);
  Take(*attack, true);
  EXPECT_EQ(PrefManager::GetMoney(), 0);
  EXPECT_EQ(changes, 0);
}

}  // namespace
