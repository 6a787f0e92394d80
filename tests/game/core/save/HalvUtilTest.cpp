/*
 * Checks the HalvUtil helpers for currencies and settings against the values PrefManager keeps.
 * Each test runs on the fixture's fresh store and empty hub, topped up with 50 money and 8
 * diamonds. A change made through HalvUtil lands in the stored balance and comes out again as an
 * ActionManager event, so the tests look at both ends.
 */
#include "core/save/HalvUtil.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/save/PrefManager.hpp"
#include "game/core/save/PrefTestFixture.hpp"

namespace {

class HalvUtilTest : public PrefTestFixture {
 protected:
  void SetUp() override {
    // The base SetUp opens the store and empties the hub, so the balances can only be written
    // after it.
    PrefTestFixture::SetUp();
    PrefManager::SetMoney(50);
    PrefManager::SetDiamond(8);
  }
};

TEST_F(HalvUtilTest, OnlyGoldAndDiamondHaveBalances) {
  struct Case {
    CurrencyType type;
    int price;
    bool enough;
    int balance;
  };
  // A price equal to the balance is enough and one above it is not: 50 passes against 50, 51
  // fails. Types without a balance read 0 and are refused even at a price of 0 or -5, so comparing
  // price with balance alone would give the wrong answer for them.
  const std::vector<Case> cases = {
      {CurrencyType::Gold, 50, true, 50},          {CurrencyType::Gold, 51, false, 50},
      {CurrencyType::Diamond, 8, true, 8},         {CurrencyType::Diamond, 9, false, 8},
      {CurrencyType::None, 0, false, 0},           {CurrencyType::MenuXP, -5, false, 0},
      {static_cast<CurrencyType>(9), 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(HalvUtil::HasEnoughCurrency(c.type, c.price), c.enough) << "price " << c.price;
    EXPECT_EQ(HalvUtil::GetCurrency(c.type), c.balance);
  }
}

TEST_F(HalvUtilTest, ChangeCurrencyAddsTheAmountToItsBalanceAndRaisesItsEvent) {
  int moneyRaises = 0;
  int diamondRaises = 0;
  // The handlers join after SetUp has written its balances, so only the changes below are counted.
  ActionManager::OnMoneyChanged.Add([&] { ++moneyRaises; });
  ActionManager::OnDiamondChanged.Add([&] { ++diamondRaises; });

  HalvUtil::ChangeCurrency(CurrencyType::Gold, -20);
  HalvUtil::ChangeCurrency(CurrencyType::Diamond, 4);
  HalvUtil::ChangeCurrency(CurrencyType::None, 1000);
  HalvUtil::ChangeCurrency(CurrencyType::MenuXP, 1000);

  // 50 - 20 leaves 30 and 8 + 4 gives 12; the two changes of 1000 have no balance to land in and
  // raise neither event.
  EXPECT_EQ(PrefManager::GetMoney(), 30);
  EXPECT_EQ(PrefManager::GetDiamond(), 12);
  EXPECT_EQ(moneyRaises, 1);
  EXPECT_EQ(diamondRaises, 1);
}

struct BalanceView {
  int refreshes = 0;
  void Refresh() { ++refreshes; }
};

TEST_F(HalvUtilTest, CurrencyListenersFollowTheirCurrencyAndCanBeRemoved) {
  BalanceView gold;
  BalanceView diamond;
  BalanceView nothing;
  HalvUtil::AddCurrencyListener(CurrencyType::Gold, &gold, &BalanceView::Refresh);
  HalvUtil::AddCurrencyListener(CurrencyType::Diamond, &diamond, &BalanceView::Refresh);
  HalvUtil::AddCurrencyListener(CurrencyType::None, &nothing, &BalanceView::Refresh);
  int tagged = 0;
  // Lambdas cannot be compared with each other, so this form files the callback under an owner
  // address and a number, and the same pair removes it below.
  HalvUtil::AddCurrencyListener(CurrencyType::Gold, &tagged, 1, [&] { ++tagged; });

  PrefManager::ChangeMoney(1);
  PrefManager::ChangeDiamond(1);
  EXPECT_EQ(gold.refreshes, 1);
  EXPECT_EQ(diamond.refreshes, 1);
  EXPECT_EQ(nothing.refreshes, 0);
  EXPECT_EQ(tagged, 1);

  HalvUtil::RemoveCurrencyListener(CurrencyType::Gold, &gold, &BalanceView::Refresh);
  HalvUtil::RemoveCurrencyListener(CurrencyType::Gold, &tagged, 1);
  // This view was registered for gold only, so nothing matches here and the diamond view must
  // still go from 1 to 2.
  HalvUtil::RemoveCurrencyListener(CurrencyType::Diamond, &gold, &BalanceView::Refresh);
  PrefManager::ChangeMoney(1);
  PrefManager::ChangeDiamond(1);
  EXPECT_EQ(gold.refreshes, 1);
  EXPECT_EQ(tagged, 1);
  EXPECT_EQ(diamond.refreshes, 2) << "removing an absent handler must leave the others";
}

TEST_F(HalvUtilTest, GiftTypesMapToTheirCurrency) {
  EXPECT_EQ(HalvUtil::GetCurrencyType(CurrencyGiftType::Gold), CurrencyType::Gold);
  EXPECT_EQ(HalvUtil::GetCurrencyType(CurrencyGiftType::Diamond), CurrencyType::Diamond);
  EXPECT_EQ(HalvUtil::GetCurrencyType(static_cast<CurrencyGiftType>(5)), CurrencyType::None);
}

TEST_F(HalvUtilTest, IsActiveReadsTheStoredStateOfEachSetting) {
  EXPECT_FALSE(HalvUtil::IsActive(SettingButtonType::PushNotification));
  EXPECT_TRUE(HalvUtil::IsActive(SettingButtonType::SoundFX));
  EXPECT_TRUE(HalvUtil::IsActive(SettingButtonType::Music));
  EXPECT_TRUE(HalvUtil::IsActive(SettingButtonType::Vibration));
  EXPECT_FALSE(HalvUtil::IsActive(static_cast<SettingButtonType>(4)));

  PrefManager::SetPushNotification(true);
  PrefManager::SetSoundFXActive(false);
  PrefManager::SetMusicActive(false);
  // Vibration is stored as an int rather than a bool, so 2 is a possible value and must not count
  // as on.
  PrefManager::SetVibration(2);
  EXPECT_TRUE(HalvUtil::IsActive(SettingButtonType::PushNotification));
  EXPECT_FALSE(HalvUtil::IsActive(SettingButtonType::SoundFX));
  EXPECT_FALSE(HalvUtil::IsActive(SettingButtonType::Music));
  EXPECT_FALSE(HalvUtil::IsActive(SettingButtonType::Vibration)) << "only 1 means on";
}

}  // namespace
