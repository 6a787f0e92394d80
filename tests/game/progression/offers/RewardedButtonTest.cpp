/*
 * Tests the companion button that is paid for by watching a rewarded advertisement: its label, the
 * reward, the reported events and the toast on failure. A fixture builds the button beside a
 * separate reward listener, and a fake advertisement service answers through ActionManager within
 * the same call, so a click has run to its end when the test reads the results. The fake has to be
 * installed before the click, and its answer is taken from adResult_ at that moment. Events,
 * toasts and the ticket flag are gathered in fixture fields.
 */
#include "progression/offers/RewardedButton.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdsReporting.hpp"
#include "combat/RewardedListener.hpp"
#include "core/save/HalvUtil.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/progression/ProgressionFixture.hpp"
#include "progression/offers/RewardedItemData.hpp"

namespace {

// Keeps the custom events as "name:level".
class EventLog final : public AdsReporting {
 public:
  explicit EventLog(std::shared_ptr<std::vector<std::string>> events)
      : events_(std::move(events)) {}
  void TrackAdRevenue(const AdRevenueRecord&) override {}
  void CustomEvent(const std::string& name, int level) override {
    events_->push_back(name + ":" + std::to_string(level));
  }
  void AppOpenEvent() override {}

 private:
  // Shared with the fixture, because AdsReporting owns the EventLog after Install while the test
  // still has to read the entries.
  std::shared_ptr<std::vector<std::string>> events_;
};

// The menu's companion button with the listener that stores the reward, the events and toasts
// recorded, and a rewarded service answering `adResult_` at once.
class RewardedButtonTest : public progression_testing::ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    AdsReporting::Install(std::make_unique<EventLog>(events_));
    ActionManager::ShowToastMessage.Add([this](const std::string& t) { toasts_.push_back(t); });
  }
  void TearDown() override {
    // Removes the log first, so nothing the base fixture does while taking the rest down is
    // recorded.
    AdsReporting::Install(nullptr);
    ProgressionTest::TearDown();
  }

  RewardedButton& Build() {
    engine::GameObject& root = engine::GameObject::Create("RewardedButton");
    auto& button = root.AddComponent<RewardedButton>();
    button.button = &root.AddComponent<engine::Button>();
    button.rewardedData = std::make_shared<RewardedItemData>();
    button.rewardedIcon =
        &engine::GameObject::Create("Icon", &root.transform()).AddComponent<engine::Image>();
    button.levelText =
        &engine::GameObject::Create("Level", &root.transform()).AddComponent<engine::Text>();
    engine::GameObject::Create("RewardedListener").AddComponent<RewardedListener>();
    // The frame runs only after the fields are wired, so no update sees a half-built button. The
    // tests expect the GET label and the level 0 event right after it.
    Frames(1);
    return button;
  }

  void InstallRewarded() {
    // The handler captures the fixture itself, so a test may still change adResult_ after
    // installing it.
    ActionManager::ShowRewardedAd.Add(
        [this](std::function<void(bool)> ready,
               std::function<void(RewardedAdResult, EventSourceType)> complete, bool useTicket) {
          usedTicket_ = useTicket;
          // The ready answer comes before the result, and either callback may be empty.
          if (ready) ready(true);
          if (complete) complete(adResult_, EventSourceType::Advertisement);
        });
  }

  std::shared_ptr<std::vector<std::string>> events_ = std::make_shared<std::vector<std::string>>();
  std::vector<std::string> toasts_;
  bool usedTicket_ = false;
  RewardedAdResult adResult_ = RewardedAdResult::Succeeded;
};

TEST_F(RewardedButtonTest, GetThenLevelOneWithTheSupportEvent) {
  InstallRewarded();
  RewardedButton& button = Build();
  EXPECT_EQ(button.levelText->GetText(), "GET");
  // The level appears twice in an entry, in the event's name and as its argument: level 0 gives
  // "Support_Level_0:0".
  EXPECT_EQ(*events_, std::vector<std::string>{"Support_Level_0:0"});
  button.button->OnClick().Invoke();
  EXPECT_TRUE(usedTicket_);
  EXPECT_EQ(PrefManager::GetCompanionLevel(), 1);
  EXPECT_EQ(button.levelText->GetText(), "Lv. 1");
  // Set after the reward, then again by the click itself.
  EXPECT_EQ(*events_, (std::vector<std::string>{"Support_Level_0:0", "Support_Level_1:1",
                                                "Support_Level_1:1"}));
  EXPECT_TRUE(toasts_.empty());
}

struct FailedCase {
  RewardedAdResult result;
};

class RewardedButtonFailedTest : public RewardedButtonTest,
                                 public ::testing::WithParamInterface<FailedCase> {};

TEST_P(RewardedButtonFailedTest, AnAdvertisementThatDoesNotPaySellsNothing) {
  InstallRewarded();
  adResult_ = GetParam().result;
  RewardedButton& button = Build();
  // Disabled beforehand, so the last check proves that a failed advertisement enables the button
  // again. The handler is then called directly instead of through OnClick.
  button.button->SetInteractable(false);
  button.OnButtonClick();
  EXPECT_EQ(PrefManager::GetCompanionLevel(), 0);
  EXPECT_EQ(button.levelText->GetText(), "GET");
  EXPECT_EQ(toasts_, std::vector<std::string>{std::string(HalvUtil::TOAST_MESSAGE_AD_FAIL)});
  EXPECT_TRUE(button.button->Interactable());
}

INSTANTIATE_TEST_SUITE_P(Results, RewardedButtonFailedTest,
                         ::testing::Values(FailedCase{RewardedAdResult::Failed},
                                           FailedCase{RewardedAdResult::Skipped}));

}  // namespace
