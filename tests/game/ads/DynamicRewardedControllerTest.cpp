#include "ads/DynamicRewardedController.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdvertisementManager.hpp"
#include "ads/AppLovinMAXManager.hpp"
#include "ads/DynamicRWButton.hpp"
#include "ads/DynamicRewardMultiplier.hpp"
#include "combat/TimeScaleController.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/CoinFlightStage.hpp"
#include "game/GameTestFixture.hpp"
#include "platform/ads/StandInMediationSdk.hpp"
#include "progression/screens/StatusBarFieldsController.hpp"
#include "scenes/GameScenes.hpp"

namespace {

// One multiplier panel with every authored part, 120 coins earned in the level, a coin flight to
// a gold counter, the level changes recorded (GameRestart) and, unless a test installs the real
// facade, a rewarded service answering as `ready_` / `result_` say.
class DynamicRewardedControllerTest : public game_testing::GameTest {
 protected:
  // The coin flight has to exist before a claim, since the paid coins reach the balance through
  // it. The 1000 is the base for the money checks.
  void SetUp() override {
    GameTest::SetUp();
    game_testing::MakeCoinFlight(Eng());
    PrefManager::SetMoney(1000);
  }

  DynamicRewardedController& Build(bool nextLevel = true) {
    // Assign replaces the provider, so a test can call it again after Build to change what the
    // level has earned.
    ActionManager::TotalEarnedMoney.Assign([] { return 120; });
    GameManager::Instance()->GameRestart.Add([this] { ++levelChanges_; });
    engine::GameObject& panel = engine::GameObject::Create("Panel");
    // Kept inactive while the parts are attached, so that the controller does not start running
    // with half of its fields unset.
    panel.SetActive(false);
    auto& controller = panel.AddComponent<DynamicRewardedController>();
    controller.nextLevel = nextLevel;
    auto rect = [](const char* name, engine::Transform& parent) -> engine::GameObject& {
      engine::GameObject& object = engine::GameObject::Create(name, &parent);
      engine::RectTransform::Ensure(object);
      return object;
    };
    controller.arrowPivotTransform =
        rect("Pivot", panel.transform()).GetComponent<engine::RectTransform>();
    // The order of adding is the cell number: CellIndex picks into this list, so cell 0 is the one
    // for the largest angles and cell 2 the middle one.
    for (int i = 0; i < 5; ++i) {
      engine::GameObject& cell = rect("Cell", panel.transform());
      auto& text = cell.AddComponent<engine::Text>();
      cell.AddComponent<DynamicRewardMultiplier>();
      controller.multiplierTexts.emplace_back(&text);
    }
    controller.baseImage = &rect("Base", panel.transform()).AddComponent<engine::Image>();
    engine::GameObject& claimRow = rect("ClaimRow", panel.transform());
    engine::GameObject& claim = rect("Claim", claimRow.transform());
    claim.AddComponent<engine::Button>();
    claim_ = &claim.AddComponent<DynamicRWButton>();
    // The link goes both ways: the button calls the controller, and the controller holds the
    // button's rectangle to disable it after a payment.
    claim_->rewardedController = &controller;
    controller.dynamicRWButton = claim.GetComponent<engine::RectTransform>();
    controller.dynamicRWButtonText = &rect("Label", claim.transform()).AddComponent<engine::Text>();
    engine::GameObject& get = rect("Get", panel.transform());
    get.AddComponent<engine::Button>();
    controller.getButton = get.GetComponent<engine::RectTransform>();
    panel.SetActive(true);
    // One frame lets the panel start before a test sets the arrow.
    Frames(1);
    return controller;
  }

  // Answers in the facade's order, readiness first and then the completion, all within the claim
  // call. When not ready it gives no completion, as the facade does with nothing loaded. Tests
  // using the real facade leave this out, or a claim would be answered twice.
  void InstallService() {
    ActionManager::ShowRewardedAd.Add(
        [this](std::function<void(bool)> ready,
               std::function<void(RewardedAdResult, EventSourceType)> complete, bool) {
          if (ready) ready(ready_);
          if (ready_ && result_ && complete) complete(*result_, EventSourceType::Advertisement);
        });
  }

  // Recomputes the cell and the label at once, without a frame. A claim has to follow before
  // frames run, because the swing would move the arrow off the chosen angle.
  void SetArrow(DynamicRewardedController& controller, float degrees) {
    controller.arrowPivotTransform->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    controller.CheckStopPoint();
  }

  DynamicRWButton* claim_ = nullptr;
  // Counts GameRestart events, which come for a retry as well as for the next level.
  int levelChanges_ = 0;
  bool ready_ = true;
  // Read when a claim is made, so a test may change it before or after installing the service. An
  // empty value means the advertisement was shown and has not ended.
  std::optional<RewardedAdResult> result_ = RewardedAdResult::Succeeded;
};

// An arrow angle in degrees and the full label text expected for it, markup and line break
// included.
struct LabelCase {
  float angle;
  const char* label;
};

class ClaimLabelTest : public DynamicRewardedControllerTest,
                       public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ClaimLabelTest, TheLabelShowsTheCoinsOfTheCellUnderTheArrow) {
  DynamicRewardedController& controller = Build();
  SetArrow(controller, GetParam().angle);
  EXPECT_EQ(controller.dynamicRWButtonText->GetText(), GetParam().label);
}

// From 120 coins the cells pay five, two, two and three times: 600, 240, 240 and 360. The angle
// 350 has to be read as -10, which lies in the fourth cell; taken as it stands it would pass the
// highest band edge and give 240.
INSTANTIATE_TEST_SUITE_P(Cells, ClaimLabelTest,
                         ::testing::Values(LabelCase{0.0f, "<size=40>CLAIM</size>\n600"},
                                           LabelCase{25.0f, "<size=40>CLAIM</size>\n240"},
                                           LabelCase{-25.0f, "<size=40>CLAIM</size>\n240"},
                                           LabelCase{8.0f, "<size=40>CLAIM</size>\n360"},
                                           LabelCase{350.0f, "<size=40>CLAIM</size>\n360"}));

struct BandCase {
  float angle;
  int cell;
};

// Needs no engine, because CellIndex works from the angle alone.
class BandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandTest, BandEdgesBelongToTheCellAbove) {
  EXPECT_EQ(DynamicRewardedController::CellIndex(GetParam().angle), GetParam().cell);
}

// The lower edge of each band is included: 14.5 and above is cell 0, from 5 up to 14.5 cell 1,
// from -3.75 up to 5 cell 2, from -13.75 up to -3.75 cell 3, and anything lower cell 4. The pairs
// a hundredth apart catch a comparison turned from inclusive to exclusive.
INSTANTIATE_TEST_SUITE_P(Edges, BandTest,
                         ::testing::Values(BandCase{14.5f, 0}, BandCase{14.49f, 1},
                                           BandCase{5.0f, 1}, BandCase{-3.75f, 2},
                                           BandCase{-3.76f, 3}, BandCase{-13.75f, 3},
                                           BandCase{-13.76f, 4}));

TEST_F(DynamicRewardedControllerTest, TheSwingReachesEveryCellOnRealTimeWhileTheGameIsStopped) {
  DynamicRewardedController& controller = Build();
  // An advertisement or a finished level may hold the time scale at 0, so the arrow must not
  // depend on scaled time.
  engine::Time::SetTimeScale(0.0f);
  std::vector<bool> seen(5, false);
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    // lastIndex is used unchecked as a position here, so it must stay within 0 to 4.
    seen[static_cast<std::size_t>(controller.lastIndex)] = true;
  }
  EXPECT_EQ(seen, std::vector<bool>(5, true));
}

TEST_F(DynamicRewardedControllerTest, ThePaidClaimPaysFliesAndChangesLevelTwoSecondsLater) {
  InstallService();
  DynamicRewardedController& controller = Build();
  const int level = PrefManager::GetLevel();
  SetArrow(controller, 0.0f);
  // The scripted service completes inside this call, so the checks that follow see the payment
  // without a frame in between.
  claim_->Claim();
  EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 600) << "the provider answers the payment";
  EXPECT_TRUE(controller.Paid());
  EXPECT_EQ(controller.multiplierTexts[2]->GetColor(), *engine::Color::FromHex("#7D22BE"));
  EXPECT_FALSE(controller.getButton->gameObject().ActiveSelf());
  EXPECT_FALSE(controller.dynamicRWButton->GetComponent<engine::Button>()->Interactable());
  // Late enough for the flight to have credited 600 on top of 1000, and still before the level
  // change at two seconds. The next wait brings the total to 2.2 seconds, past it.
  Seconds(1.6);
  EXPECT_EQ(PrefManager::GetMoney(), 1600);
  EXPECT_EQ(levelChanges_, 0);
  Seconds(0.6);
  EXPECT_EQ(levelChanges_, 1);
  // The saved level rises because the panel was built with nextLevel true.
  EXPECT_EQ(PrefManager::GetLevel(), level + 1);
}

TEST_F(DynamicRewardedControllerTest, ThePaidAmountOutlastsTheCreditedCoinsAndGoesWithThePanel) {
  InstallService();
  DynamicRewardedController& controller = Build();
  // The level's own count, as the cannon keeps it: refreshed by every money change.
  int earned = 120;
  // The balance without this level's coins, 1000 - 120 = 880, from which the count below is
  // derived.
  const int start = PrefManager::GetMoney() - earned;
  ActionManager::OnMoneyChanged.Add([&earned, start] { earned = PrefManager::GetMoney() - start; });
  // Set after Build so that it replaces the fixed 120. The controller must put its own answer over
  // this one on payment and give this one back when it is destroyed.
  ActionManager::TotalEarnedMoney.Assign([&earned] { return earned; });
  SetArrow(controller, 25.0f);
  claim_->Claim();
  EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 240);
  Seconds(1.6);
  ASSERT_EQ(PrefManager::GetMoney(), 1240) << "the flight has credited the coins";
  // The live count is now 1240 - 880 = 360, since the credited coins are counted as earned. The
  // panel must go on reporting the 240 it paid.
  EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 240);
  World().Destroy(controller.gameObject());
  Frames(1);
  EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 360) << "the level's own count again";
}

TEST_F(DynamicRewardedControllerTest, ATicketPaysAtOnceThroughTheFacade) {
  // The real facade answers here, so no scripted service is installed. With tickets in hand it
  // needs no advertisement, and this test sets up no SDK.
  engine::GameObject::Create("AdvertisementManager").AddComponent<AdvertisementManager>();
  PrefManager::AdvertisementTicket(3);
  DynamicRewardedController& controller = Build(false);
  const int level = PrefManager::GetLevel();
  SetArrow(controller, 25.0f);
  claim_->Claim();
  EXPECT_EQ(PrefManager::AdvertisementTicket(), 2);
  EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 240);
  // Covers both the coin flight and the two-second wait before the level change.
  Seconds(2.2);
  EXPECT_EQ(PrefManager::GetMoney(), 1240);
  EXPECT_EQ(levelChanges_, 1);
  EXPECT_EQ(PrefManager::GetLevel(), level) << "the fail panel retries the level";
}

TEST_F(DynamicRewardedControllerTest, NothingLoadedChangesNothing) {
  ready_ = false;
  InstallService();
  DynamicRewardedController& controller = Build();
  SetArrow(controller, 0.0f);
  // The refusal comes without a completion, so the panel has to stay usable: unpaid, button
  // active, and the level's own 120 still reported.
  claim_->Claim();
  Seconds(0.5);
  EXPECT_FALSE(controller.Paid());
  EXPECT_EQ(PrefManager::GetMoney(), 1000);
  EXPECT_EQ(levelChanges_, 0);
  EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 120);
  EXPECT_TRUE(controller.dynamicRWButton->GetComponent<engine::Button>()->Interactable());
  // Compared after ten more frames, because a panel waiting for a completion that does not come
  // would leave the arrow standing.
  const float before = controller.arrowPivotTransform->transform().LocalEulerAngles().z;
  Frames(10);
  EXPECT_NE(controller.arrowPivotTransform->transform().LocalEulerAngles().z, before)
      << "the arrow keeps swinging";
}

TEST_F(DynamicRewardedControllerTest, AnAdvertisementThatDoesNotPayLeavesAtOnceWithoutPayment) {
  result_ = RewardedAdResult::Skipped;
  InstallService();
  DynamicRewardedController& controller = Build();
  claim_->Claim();
  // No time passes after the claim: without coins to fly there is nothing to wait for, so the
  // level changes inside the call.
  EXPECT_EQ(levelChanges_, 1);
  EXPECT_FALSE(controller.Paid());
  EXPECT_EQ(PrefManager::GetMoney(), 1000);
}

TEST_F(DynamicRewardedControllerTest, EarningsBelowZeroClaimNothing) {
  DynamicRewardedController& controller = Build();
  // Replaces the 120 after Build. The middle cell would make this -1500, and the claim must stop
  // at 0 rather than take money away.
  ActionManager::TotalEarnedMoney.Assign([] { return -300; });
  SetArrow(controller, 0.0f);
  EXPECT_EQ(controller.rewardMoney, 0);
  EXPECT_EQ(controller.dynamicRWButtonText->GetText(), "<size=40>CLAIM</size>\n0");
}

TEST_F(DynamicRewardedControllerTest, TheGetButtonGrowsInAfterOneSecond) {
  DynamicRewardedController& controller = Build();
  engine::GameObject& get = controller.getButton->gameObject();
  // Just short of the one-second delay. The next wait brings the total to 1.4 seconds, by which
  // the growth has finished at full scale.
  Seconds(0.9);
  EXPECT_FALSE(get.ActiveSelf());
  Seconds(0.5);
  EXPECT_TRUE(get.ActiveSelf());
  EXPECT_FLOAT_EQ(get.transform().LocalScale().x, 1.0f);
}

// One way an advertisement can end at the network, with what the player sees at once and what is
// left when it is over.
struct NetworkCase {
  const char* name;
  double fillRate;
  double displayFailureRate;
  platform::ads::StandInAdConfig::Viewer viewer;
  bool stopsTheArrow;  // the advertisement was ready
  bool leavesAtOnce;   // the level changes within half a second of the claim
  int moneyAfter;      // 1000 before the claim
  int levelChanges;    // by the end of the advertisement and two seconds more
};

class MultiplierThroughTheNetworkTest : public DynamicRewardedControllerTest,
                                        public ::testing::WithParamInterface<NetworkCase> {
 protected:
  // The installed SDK is global, so it is removed before the engine goes down and can't serve a
  // later test.
  void TearDown() override {
    platform::ads::MediationSdk::Install(nullptr);
    DynamicRewardedControllerTest::TearDown();
  }
};

TEST_P(MultiplierThroughTheNetworkTest, TheClaimPaysOnlyForAWatchedAdvertisement) {
  const NetworkCase& c = GetParam();
  platform::ads::StandInAdConfig config;
  config.fillRate = c.fillRate;
  config.displayFailureRate = c.displayFailureRate;
  config.viewer = c.viewer;
  platform::ads::MediationSdk::Install(
      std::make_unique<platform::ads::StandInMediationSdk>(config));
  // The asset type has to be registered and the root set before the facade starts, as it reads its
  // settings then.
  GameScenes::RegisterAssetTypes();
  WriteAsset("AdvertisementSystemSettings", R"({"type": "AdvertisementSystemSettings",
      "sdk_KEY": "k", "_bannerAdUnitsDRD": ["b"], "_interstitialAdUnitsDRD": ["i"],
      "_rewardedVideoAdUnitsDRD": ["r"]})");
  engine::Assets::SetRoot(AssetsDir());
  // Created so that the stop and release requests of an advertisement act on the time scale, which
  // the last check expects back at 1.
  engine::GameObject::Create("TimeScaleController").AddComponent<TimeScaleController>();
  engine::GameObject::Create("AdvertisementManager").AddComponent<AdvertisementManager>();
  // Long enough for the network to initialise and for the first rewarded load, which the adapter
  // delays by several seconds.
  Seconds(6.0);
  ASSERT_EQ(AppLovinMAXManager::Instance()->IsRewardedVideoAvailable(), c.fillRate > 0.0);
  DynamicRewardedController& controller = Build();
  SetArrow(controller, 0.0f);
  claim_->Claim();
  // Read right after the claim and before any frame. A stopped arrow keeps this exact value, so
  // the comparison below needs no tolerance.
  const float angle = controller.arrowPivotTransform->transform().LocalEulerAngles().z;
  Frames(30);
  EXPECT_EQ(controller.arrowPivotTransform->transform().LocalEulerAngles().z == angle,
            c.stopsTheArrow);
  EXPECT_EQ(levelChanges_, c.leavesAtOnce ? 1 : 0);
  // Lets the advertisement play to its end and the two-second wait pass, so the last checks see
  // the final state.
  Seconds(20.0);
  EXPECT_EQ(PrefManager::GetMoney(), c.moneyAfter);
  EXPECT_EQ(controller.Paid(), c.moneyAfter > 1000);
  EXPECT_EQ(levelChanges_, c.levelChanges);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Watched pays 1000 + 120 * 5 = 1600. No fill leaves the arrow swinging and the level unchanged. A
// failed display leaves at once, while one closed early stays until its close and then leaves
// unpaid. The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ends, MultiplierThroughTheNetworkTest,
    ::testing::Values(
        NetworkCase{"Watched", 1.0, 0.0, platform::ads::StandInAdConfig::Viewer::WatchToEnd, true,
                    false, 1600, 1},
        NetworkCase{"NoFill", 0.0, 0.0, platform::ads::StandInAdConfig::Viewer::WatchToEnd, false,
                    false, 1000, 0},
        NetworkCase{"DisplayFailed", 1.0, 1.0, platform::ads::StandInAdConfig::Viewer::WatchToEnd,
                    true, true, 1000, 1},
        NetworkCase{"ClosedEarly", 1.0, 0.0, platform::ads::StandInAdConfig::Viewer::CloseEarly,
                    true, false, 1000, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
