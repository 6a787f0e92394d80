#include "progression/screens/UpgradeButton.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/HalvUtil.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/progression/ProgressionFixture.hpp"
#include "progression/screens/PermaUpgradeButtonData.hpp"

namespace {

// One permanent-upgrade button with every display part, its priced upgrade, and the rewarded
// service and toasts recorded (the service answers with `adResult` at once, or keeps the
// completion for later when `holdCompletion` is set).
class UpgradeButtonTest : public progression_testing::ProgressionTest {
 protected:
  UpgradeButton& Build(PermaUpgradeType type,
                       engine::AnimationCurve price = engine::AnimationCurve(
                           {{0, 100, 0, 0}, {1, 160, 0, 0}, {2, 240, 0, 0}})) {
    auto data = std::make_shared<PermaUpgradeButtonData>();
    data->permaUpgradeType = type;
    data->permaUpgradeName = "BASE HEALTH";
    data->priceCurve = std::move(price);
    engine::GameObject& root = engine::GameObject::Create("UpgradeButton");
    auto& button = root.AddComponent<UpgradeButton>();
    button.permaUpgradeButtonData = data;
    engine::GameObject& face = engine::GameObject::Create("Face", &root.transform());
    face.AddComponent<engine::Button>();
    button.buttonSprite = &face;
    auto text = [&root](const char* name) {
      return &engine::GameObject::Create(name, &root.transform()).AddComponent<engine::Text>();
    };
    button.levelText = text("Level");
    button.upgradeNameText = text("Caption");
    button.maxText = text("Max");
    button.maxText->gameObject().SetActive(false);
    engine::GameObject& priceGroup = engine::GameObject::Create("Price", &root.transform());
    button.priceText = &engine::GameObject::Create("PriceText", &priceGroup.transform())
                            .AddComponent<engine::Text>();
    button.priceTransform = &priceGroup;
    button.adIcon = &engine::GameObject::Create("AdIcon", &root.transform());

    ActionManager::PermaUpgrade.Add([this](PermaUpgradeType t) { permaEvents_.push_back(t); });
    ActionManager::ShowToastMessage.Add([this](const std::string& t) { toasts_.push_back(t); });
    Frames(1);
    return button;
  }

  void InstallRewarded() {
    ActionManager::ShowRewardedAd.Add(
        [this](const std::function<void(bool)>& ready,
               std::function<void(RewardedAdResult, EventSourceType)> complete, bool useTicket) {
          ++adRequests_;
          usedTicketFlag_ = useTicket;
          if (ready) ready(true);
          if (holdCompletion_) {
            pending_ = std::move(complete);
          } else if (complete) {
            complete(adResult_, EventSourceType::Advertisement);
          }
        });
  }

  static bool Shown(const engine::GameObjectHandle& object) { return object->ActiveSelf(); }
  int Level(PermaUpgradeType type) { return store_->GetPermaUpgradeLevel(type); }

  std::vector<PermaUpgradeType> permaEvents_;
  std::vector<std::string> toasts_;
  int adRequests_ = 0;
  bool usedTicketFlag_ = false;
  RewardedAdResult adResult_ = RewardedAdResult::Succeeded;
  bool holdCompletion_ = false;
  std::function<void(RewardedAdResult, EventSourceType)> pending_;
};

TEST_F(UpgradeButtonTest, SetUpShowsCaptionNextLevelAndPrice) {
  SetPermaLevel(PermaUpgradeType::Damage, 1);
  UpgradeButton& button = Build(PermaUpgradeType::Damage);
  EXPECT_EQ(button.upgradeNameText->GetText(), "BASE HEALTH");
  EXPECT_EQ(button.levelText->GetText(), "Lv. 2");
  EXPECT_EQ(button.priceText->GetText(), "160");
  EXPECT_EQ(button.button.Get(), button.buttonSprite->GetComponent<engine::Button>())
      << "the first button among the children";
}

struct StateCase {
  int money;
  bool adState;
};

class MoneyStateTest : public UpgradeButtonTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(MoneyStateTest, TheAdIconShowsOnlyWhenTheMoneyIsBelowThePrice) {
  UpgradeButton& button = Build(PermaUpgradeType::Damage);
  PrefManager::SetMoney(GetParam().money);
  EXPECT_EQ(Shown(button.adIcon), GetParam().adState);
  EXPECT_EQ(Shown(button.priceTransform), !GetParam().adState);
}

INSTANTIATE_TEST_SUITE_P(AroundThePrice, MoneyStateTest,
                         ::testing::Values(StateCase{0, true}, StateCase{99, true},
                                           StateCase{100, false}, StateCase{101, false}));

TEST_F(UpgradeButtonTest, MoneyEqualToThePriceBuysWithCoins) {
  InstallRewarded();
  UpgradeButton& button = Build(PermaUpgradeType::Damage);
  PrefManager::SetMoney(100);
  button.OnButtonClick();
  EXPECT_EQ(adRequests_, 0);
  EXPECT_EQ(PrefManager::GetMoney(), 0) << "the price of the level just bought";
  EXPECT_EQ(Level(PermaUpgradeType::Damage), 1);
  EXPECT_EQ(button.levelText->GetText(), "Lv. 2");
  EXPECT_EQ(button.priceText->GetText(), "160");
  EXPECT_TRUE(Shown(button.adIcon)) << "0 left is below the next price";
}

TEST_F(UpgradeButtonTest, ABaseHealthPurchaseRaisesPermaUpgradeAfterTheLevelIsStored) {
  UpgradeButton& button = Build(PermaUpgradeType::BaseHealth);
  int levelSeen = -1;
  ActionManager::PermaUpgrade.Add(
      [this, &levelSeen](PermaUpgradeType) { levelSeen = Level(PermaUpgradeType::BaseHealth); });
  PrefManager::SetMoney(1000);
  button.OnButtonClick();
  button.OnButtonClick();
  EXPECT_EQ(permaEvents_, (std::vector<PermaUpgradeType>{PermaUpgradeType::BaseHealth,
                                                         PermaUpgradeType::BaseHealth}));
  EXPECT_EQ(levelSeen, 2);
  EXPECT_EQ(PrefManager::GetMoney(), 1000 - 100 - 160);
  EXPECT_EQ(Level(PermaUpgradeType::Damage), 0);
}

TEST_F(UpgradeButtonTest, WithoutARewardedServiceAShortPurchaseIsNotAvailable) {
  UpgradeButton& button = Build(PermaUpgradeType::CoinIncome);
  PrefManager::SetMoney(40);
  button.OnButtonClick();
  EXPECT_FALSE(button.CallRw([] { ADD_FAILURE() << "no service, no reward"; }));
  EXPECT_EQ(Level(PermaUpgradeType::CoinIncome), 0);
  EXPECT_EQ(PrefManager::GetMoney(), 40);
  EXPECT_TRUE(toasts_.empty());
  EXPECT_TRUE(permaEvents_.empty());
}

TEST_F(UpgradeButtonTest, ACompletedAdvertisementGrantsTheLevelForFree) {
  InstallRewarded();
  UpgradeButton& button = Build(PermaUpgradeType::CoinIncome);
  PrefManager::SetMoney(40);
  button.OnButtonClick();
  EXPECT_EQ(adRequests_, 1);
  EXPECT_TRUE(usedTicketFlag_) << "an advertisement ticket may pay";
  EXPECT_EQ(Level(PermaUpgradeType::CoinIncome), 1);
  EXPECT_EQ(PrefManager::GetMoney(), 40);
  EXPECT_EQ(button.levelText->GetText(), "Lv. 2");
  EXPECT_EQ(button.priceText->GetText(), "160");
  EXPECT_TRUE(Shown(button.adIcon)) << "the state waits for the next money change";
  EXPECT_TRUE(toasts_.empty());
  EXPECT_TRUE(button.button->Interactable());
}

struct FailedAdCase {
  RewardedAdResult result;
};

class FailedAdTest : public UpgradeButtonTest,
                     public ::testing::WithParamInterface<FailedAdCase> {};

TEST_P(FailedAdTest, AnAdvertisementThatDoesNotPayGrantsNothingAndSaysSo) {
  InstallRewarded();
  adResult_ = GetParam().result;
  UpgradeButton& button = Build(PermaUpgradeType::Damage);
  button.button->SetInteractable(false);
  button.OnButtonClick();
  EXPECT_EQ(Level(PermaUpgradeType::Damage), 0);
  EXPECT_EQ(toasts_, std::vector<std::string>{std::string(HalvUtil::TOAST_MESSAGE_AD_FAIL)});
  EXPECT_TRUE(button.button->Interactable()) << "the button works again";
}

INSTANTIATE_TEST_SUITE_P(Results, FailedAdTest,
                         ::testing::Values(FailedAdCase{RewardedAdResult::Failed},
                                           FailedAdCase{RewardedAdResult::Skipped}));

TEST_F(UpgradeButtonTest, ACompletionArrivingAfterTheButtonIsGoneIsIgnored) {
  InstallRewarded();
  holdCompletion_ = true;
  UpgradeButton& button = Build(PermaUpgradeType::Damage);
  button.OnButtonClick();
  ASSERT_TRUE(pending_);
  World().Destroy(button.gameObject());
  Frames(1);
  pending_(RewardedAdResult::Succeeded, EventSourceType::Advertisement);
  EXPECT_EQ(Level(PermaUpgradeType::Damage), 0);
  EXPECT_TRUE(permaEvents_.empty());
}

TEST_F(UpgradeButtonTest, APurchasePulsesOnceAndTheScaleComesBack) {
  UpgradeButton& button = Build(PermaUpgradeType::Damage);
  engine::Transform& face = button.buttonSprite->transform();
  face.SetLocalScale({2.0f, 2.0f, 1.0f});
  PrefManager::SetMoney(10000);
  button.OnButtonClick();
  Seconds(0.1);
  EXPECT_NEAR(face.LocalScale().x, 2.2f, 0.02f);
  button.OnButtonClick();  // during the pulse: bought, but no second pulse
  EXPECT_EQ(Level(PermaUpgradeType::Damage), 2);
  Seconds(0.15);
  EXPECT_FALSE(button.animTween.IsActive());
  EXPECT_NEAR(face.LocalScale().x, 2.0f, 1e-4f);
  EXPECT_NEAR(face.LocalScale().z, 1.0f, 1e-4f);
}

TEST_F(UpgradeButtonTest, PricesPastTheLastKeyHoldAndLevelsGoOnWithoutEnd) {
  UpgradeButton& button = Build(PermaUpgradeType::Damage);
  PrefManager::SetMoney(100000);
  for (int i = 0; i < 6; ++i) button.OnButtonClick();
  EXPECT_EQ(Level(PermaUpgradeType::Damage), 6);
  EXPECT_EQ(button.priceText->GetText(), "240");
  EXPECT_EQ(button.levelText->GetText(), "Lv. 7");
  EXPECT_EQ(PrefManager::GetMoney(), 100000 - 100 - 160 - 240 * 4);
  EXPECT_FALSE(button.IsMax());
}

}  // namespace
