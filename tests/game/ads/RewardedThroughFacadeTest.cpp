// The three callers that trade a rewarded advertisement for a reward (the perk offer, the
// companion's button, a permanent upgrade the player cannot afford), driven through the real
// facade, its mediation adapter and the stand-in ad network: what each grants, what it says and
// which tickets it spends for every way an advertisement can end.

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdsReporting.hpp"
#include "combat/RewardedListener.hpp"
#include "core/save/DataManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "core/save/MainUpgradeData.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/FileStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdsFixture.hpp"
#include "platform/ads/StandInMediationSdk.hpp"
#include "progression/offers/PerkOffer.hpp"
#include "progression/offers/RewardedButton.hpp"
#include "progression/offers/RewardedItemData.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkDataHolder.hpp"
#include "progression/perks/UpgradeManager.hpp"
#include "progression/screens/PermaUpgradeButtonData.hpp"
#include "progression/screens/UpgradeButton.hpp"
#include "sdk/RemoteManager.hpp"

namespace {

using platform::ads::StandInAdConfig;

constexpr const char* kAdNotCompleted = "Ad is not completed!";

enum class Caller { PerkOffer, CompanionButton, PermaUpgrade };

const char* CallerName(Caller caller) {
  switch (caller) {
    case Caller::PerkOffer:
      return "PerkOffer";
    case Caller::CompanionButton:
      return "CompanionButton";
    case Caller::PermaUpgrade:
      return "PermaUpgrade";
  }
  return "?";
}

// One way an advertisement can end: the network's settings and starting tickets first, then the
// expected results from granted onwards. The cases are filled in by position, so a new field has
// to be added to each of them in the same place. Rates are 0 or 1, which leaves nothing to chance.
struct AdCase {
  const char* name;
  double fillRate;
  double displayFailureRate;
  StandInAdConfig::Viewer viewer;
  double initDelay;  // past the test's end: the SDK never initialises
  int tickets;
  bool granted;
  bool toast;
  int ticketsAfter;
};

// Each test builds one caller and runs it against one case. The order is fixed: StartNetwork
// brings up the advertisements, Request builds the caller and clicks, and Granted reads the
// outcome from the saved state.
class RewardedThroughFacadeTest : public ads_testing::AdsTest,
                                  public ::testing::WithParamInterface<std::tuple<Caller, AdCase>> {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine::Random::UseSeededUniqueIds(1234);
    // Owned by the fixture, so it still exists while the base TearDown runs; members are destroyed
    // only after that.
    dataManager_ = std::make_unique<Halvex::DataManager>(engine::FileStore(DataDir()));
    GameData defaults;
    // Permanent upgrades start at level 0, so a single grant shows as Damage at level 1.
    defaults.permaUpgradeDatas = {{PermaUpgradeType::Damage, 0},
                                  {PermaUpgradeType::BaseHealth, 0},
                                  {PermaUpgradeType::CoinIncome, 0}};
    store_ = &engine::GameObject::Create("GameDataManager")
                  .AddComponent<GameDataManager>(*dataManager_, defaults, MainUpgradeData{});
  }
  void TearDown() override {
    // The SDK, the reporting and the seeded ids are global, so they are put back before the next
    // test.
    platform::ads::MediationSdk::Install(nullptr);
    AdsReporting::Install(nullptr);
    engine::Random::Reset();
    AdsTest::TearDown();
  }

  // The stand-in network of the case, the facade over it, and the first loads given their time.
  void StartNetwork(const AdCase& c) {
    StandInAdConfig config;
    config.fillRate = c.fillRate;
    config.displayFailureRate = c.displayFailureRate;
    config.viewer = c.viewer;
    config.initDelay = c.initDelay;
    platform::ads::MediationSdk::Install(
        std::make_unique<platform::ads::StandInMediationSdk>(config));
    StartFacade(false);
    PrefManager::AdvertisementTicket(c.tickets);
    ActionManager::ShowToastMessage.Add([this](const std::string& t) { toasts_.push_back(t); });
    Seconds(6.0);
    // The load the case needs is there (or is not) before the player asks.
    const bool initialised = c.initDelay < 6.0;
    ASSERT_EQ(AdvertisementManager::Instance()->sdkInitialized, initialised);
    ASSERT_EQ(Adapter().IsRewardedVideoAvailable(), initialised && c.fillRate > 0.0);
  }

  void BuildPerkOffer() {
    // An interval of one makes the first ordinary upgrade bring up the offer.
    RemoteManager::Instance().SetOfferInterval(1);
    perk_ = std::make_shared<PerkData>();
    perk_->upgradeType = UpgradeType::AttackPower;
    perk_->upgradeTitle = "Attack";
    perk_->powerCurve = engine::AnimationCurve({{0, 0, 0, 0}, {20, 20, 0, 0}});
    auto holder = std::make_shared<PerkDataHolder>();
    // With a single perk in the holder, the offer can only be for attack power.
    holder->perkDatas = {perk_};
    engine::GameObject::Create("UpgradeManager").AddComponent<UpgradeManager>(holder);
    engine::GameObject& root = engine::GameObject::Create("PerkOffer");
    offer_ = &root.AddComponent<PerkOffer>();
    engine::GameObject& body = engine::GameObject::Create("Body", &root.transform());
    offer_->panelBody = &body;
    offer_->image =
        &engine::GameObject::Create("Icon", &body.transform()).AddComponent<engine::Image>();
    offer_->button =
        &engine::GameObject::Create("Accept", &body.transform()).AddComponent<engine::Button>();
    offer_->noThanksButton =
        &engine::GameObject::Create("NoThanks", &body.transform()).AddComponent<engine::Button>();
    body.SetActive(false);
    // Counts only the upgrades that come from the offer. The ordinary one sent by Request passes
    // false and is left out.
    ActionManager::Upgrade.Add([this](PerkData*, bool fromOffer) {
      if (fromOffer) ++offerUpgrades_;
    });
    Frames(1);
  }

  void BuildCompanionButton() {
    engine::GameObject& root = engine::GameObject::Create("RewardedButton");
    companion_ = &root.AddComponent<RewardedButton>();
    companion_->button = &root.AddComponent<engine::Button>();
    companion_->rewardedData = std::make_shared<RewardedItemData>();
    // Granted reads this label to check that the button shows the same level as the save.
    companion_->levelText =
        &engine::GameObject::Create("Level", &root.transform()).AddComponent<engine::Text>();
    engine::GameObject::Create("RewardedListener").AddComponent<RewardedListener>();
    Frames(1);
  }

  void BuildPermaUpgrade() {
    auto data = std::make_shared<PermaUpgradeButtonData>();
    data->permaUpgradeType = PermaUpgradeType::Damage;
    data->permaUpgradeName = "DAMAGE";
    // Level 0 costs 100 and level 1 costs 160, so the 40 coins set below cannot buy either.
    data->priceCurve = engine::AnimationCurve({{0, 100, 0, 0}, {1, 160, 0, 0}});
    engine::GameObject& root = engine::GameObject::Create("UpgradeButton");
    upgrade_ = &root.AddComponent<UpgradeButton>();
    upgrade_->permaUpgradeButtonData = data;
    engine::GameObject& face = engine::GameObject::Create("Face", &root.transform());
    face.AddComponent<engine::Button>();
    upgrade_->buttonSprite = &face;
    auto text = [&root](const char* name) {
      return &engine::GameObject::Create(name, &root.transform()).AddComponent<engine::Text>();
    };
    upgrade_->levelText = text("Level");
    upgrade_->upgradeNameText = text("Caption");
    upgrade_->maxText = text("Max");
    engine::GameObject& price = engine::GameObject::Create("Price", &root.transform());
    upgrade_->priceText =
        &engine::GameObject::Create("PriceText", &price.transform()).AddComponent<engine::Text>();
    upgrade_->priceTransform = &price;
    upgrade_->adIcon = &engine::GameObject::Create("AdIcon", &root.transform());
    PrefManager::SetMoney(40);  // below the price: the button offers the advertisement
    Frames(1);
  }

  // Builds the caller and makes the player's request.
  void Request(Caller caller) {
    switch (caller) {
      case Caller::PerkOffer:
        BuildPerkOffer();
        // The ordinary upgrade is entered in the store by hand, which takes attack power to level
        // 1. A granted offer then takes it to 2.
        store_->IncreaseUpgradeLevel(UpgradeType::AttackPower);
        ActionManager::Upgrade.Invoke(perk_.get(), false);
        ASSERT_TRUE(offer_->isActive);
        Seconds(0.4);  // the offer holds its pause
        offer_->OnButtonClick();
        EXPECT_FALSE(offer_->isActive) << "the offer closes without waiting for the ad";
        break;
      case Caller::CompanionButton:
        BuildCompanionButton();
        companion_->OnButtonClick();
        break;
      case Caller::PermaUpgrade:
        BuildPermaUpgrade();
        upgrade_->OnButtonClick();
        break;
    }
  }

  // Tells whether exactly one reward was given, and checks that the traces it leaves agree with
  // that. It changes nothing, so the test can call it again later. A second grant would make it
  // return false, because the levels are compared for equality.
  bool Granted(Caller caller) {
    switch (caller) {
      case Caller::PerkOffer:
        // The store level less the ordinary upgrade has to match the offer's own count: 2 - 1 = 1
        // when granted, 1 - 1 = 0 when not.
        EXPECT_EQ(offerUpgrades_, store_->GetUpgradeLevel(UpgradeType::AttackPower) - 1);
        return store_->GetUpgradeLevel(UpgradeType::AttackPower) == 2;
      case Caller::CompanionButton: {
        const bool granted = PrefManager::GetCompanionLevel() == 1;
        EXPECT_EQ(companion_->levelText->GetText(), granted ? "Lv. 1" : "GET");
        // The level event has to be sent with a grant and must be absent without one.
        const bool eventSent = std::find(reported->events.begin(), reported->events.end(),
                                         "Support_Level_1:1") != reported->events.end();
        EXPECT_EQ(eventSent, granted);
        // However the advertisement ended, the button has to be usable again.
        EXPECT_TRUE(companion_->button->Interactable());
        return granted;
      }
      case Caller::PermaUpgrade:
        EXPECT_EQ(PrefManager::GetMoney(), 40) << "an advertised level costs no coins";
        EXPECT_TRUE(upgrade_->button->Interactable());
        return store_->GetPermaUpgradeLevel(PermaUpgradeType::Damage) == 1;
    }
    // The switch covers each caller, so this line only satisfies the return type.
    return false;
  }

  std::vector<std::string> toasts_;
  std::unique_ptr<Halvex::DataManager> dataManager_;
  // The components belong to their game objects; the fixture only borrows these pointers and never
  // deletes them. Only the pointers of the caller under test are set, the others stay null.
  GameDataManager* store_ = nullptr;
  std::shared_ptr<PerkData> perk_;
  PerkOffer* offer_ = nullptr;
  int offerUpgrades_ = 0;
  RewardedButton* companion_ = nullptr;
  UpgradeButton* upgrade_ = nullptr;
};

TEST_P(RewardedThroughFacadeTest, EachEndOfTheAdvertisementGrantsAndSaysWhatItShould) {
  const auto& [caller, c] = GetParam();
  StartNetwork(c);
  Request(caller);
  // The wait starts at the click, so the result is read only once the advertisement has run its
  // course.
  Seconds(17.0);  // past the end of a watched rewarded ad and the viewer's close
  EXPECT_EQ(Granted(caller), c.granted);
  // The whole list is compared, so a repeated or unexpected toast fails as well as a missing one.
  EXPECT_EQ(toasts_,
            c.toast ? std::vector<std::string>{kAdNotCompleted} : std::vector<std::string>{});
  EXPECT_EQ(PrefManager::AdvertisementTicket(), c.ticketsAfter);
  // A pause left behind by the offer or by the advertisement would keep the time scale below one.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "every pause was given back";
  // Gives a late or repeated callback time to arrive, which the second check would show as an
  // extra level.
  Seconds(20.0);
  EXPECT_EQ(Granted(caller), c.granted) << "granted once";
}

const StandInAdConfig::Viewer kWatch = StandInAdConfig::Viewer::WatchToEnd;

// Three callers times seven endings make 21 tests. No fill ends without a toast, while a failed
// display, an early close and an SDK that is not initialised each show one. A ticket grants the
// reward with or without an advertisement: 2 become 1 when there is no fill, and 1 becomes 0 even
// though a video is ready.
INSTANTIATE_TEST_SUITE_P(
    Ends, RewardedThroughFacadeTest,
    ::testing::Combine(
        ::testing::Values(Caller::PerkOffer, Caller::CompanionButton, Caller::PermaUpgrade),
        ::testing::Values(AdCase{"Watched", 1.0, 0.0, kWatch, 1.0, 0, true, false, 0},
                          AdCase{"NoFill", 0.0, 0.0, kWatch, 1.0, 0, false, false, 0},
                          AdCase{"DisplayFailed", 1.0, 1.0, kWatch, 1.0, 0, false, true, 0},
                          AdCase{"ClosedEarly", 1.0, 0.0, StandInAdConfig::Viewer::CloseEarly, 1.0,
                                 0, false, true, 0},
                          AdCase{"NotInitialised", 1.0, 0.0, kWatch, 1000.0, 0, false, true, 0},
                          AdCase{"TicketWithoutAnAd", 0.0, 0.0, kWatch, 1.0, 2, true, false, 1},
                          AdCase{"TicketBeforeAnAd", 1.0, 0.0, kWatch, 1.0, 1, true, false, 0})),
    [](const auto& info) {
      // Builds names such as PerkOffer_Watched. GoogleTest needs them unique and made of letters,
      // digits and underscores, so a case name must not contain spaces.
      return std::string(CallerName(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
