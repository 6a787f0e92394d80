/*
 * Checks what a rewarded advertisement request does when it ends, including when the seller or its
 * button was destroyed in the meantime. The installed service stores the completion, so a test
 * makes the request, destroys an object if its case says so, and only then calls the completion
 * with the chosen result. Reward, toast and button state are checked after that.
 */
#include "progression/offers/RewardedAdCall.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "core/save/HalvUtil.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/progression/ProgressionFixture.hpp"

namespace {

// The owner and the button are separate objects, so either can go while the other stays.
enum class Gone { Nothing, Owner, Button };

struct CallCase {
  const char* name;
  RewardedAdResult result;
  Gone gone;  // destroyed between the request and its completion
  bool paid;
  bool toast;
  bool interactableAfter;
};

// A seller (an object with a component) and its separate button, disabled for the request; the
// rewarded service holds the completion back so that the test decides when, and after what, it
// arrives.
class RewardedAdCallTest : public progression_testing::ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    ActionManager::ShowToastMessage.Add([this](const std::string& t) { toasts_.push_back(t); });
    owner_ = &engine::GameObject::Create("Seller").AddComponent<engine::Image>();
    button_ = &engine::GameObject::Create("SellerButton").AddComponent<engine::Button>();
    // Starts disabled, as a seller leaves it during a request, so that an enabled button
    // afterwards proves the call gave it back.
    button_->SetInteractable(false);
  }

  void InstallRewarded() {
    ActionManager::ShowRewardedAd.Add(
        [this](std::function<void(bool)> ready,
               std::function<void(RewardedAdResult, EventSourceType)> complete, bool useTicket) {
          ++requests_;
          usedTicket_ = useTicket;
          if (ready) ready(true);
          // Nothing is answered here, so the reward cannot run before the test calls the stored
          // completion.
          pending_ = std::move(complete);
        });
  }

  engine::Image* owner_ = nullptr;
  engine::Button* button_ = nullptr;
  std::function<void(RewardedAdResult, EventSourceType)> pending_;
  std::vector<std::string> toasts_;
  int requests_ = 0;
  bool usedTicket_ = false;
};

class RewardedAdEndingTest : public RewardedAdCallTest,
                             public ::testing::WithParamInterface<CallCase> {};

TEST_P(RewardedAdEndingTest, TheEndingPaysOrSaysSoAndGivesTheButtonBackWhileItsOwnerLives) {
  const CallCase& c = GetParam();
  InstallRewarded();
  int paid = 0;
  // A handle and not a plain pointer, because the button may be destroyed before the completion
  // uses it.
  const engine::Handle<engine::Button> button(button_);
  ASSERT_TRUE(RewardedAdCall::Request(owner_, button, [&paid] { ++paid; }));
  EXPECT_EQ(requests_, 1);
  EXPECT_TRUE(usedTicket_) << "an advertisement ticket may pay";
  ASSERT_TRUE(pending_);
  EXPECT_EQ(paid, 0) << "nothing before the ending";
  if (c.gone == Gone::Owner) World().Destroy(owner_->gameObject());
  if (c.gone == Gone::Button) World().Destroy(button_->gameObject());
  // Lets the destruction take effect before the advertisement ends.
  Frames(1);
  pending_(c.result, EventSourceType::Advertisement);
  EXPECT_EQ(paid, c.paid ? 1 : 0);
  EXPECT_EQ(toasts_, c.toast
                         ? std::vector<std::string>{std::string(HalvUtil::TOAST_MESSAGE_AD_FAIL)}
                         : std::vector<std::string>{});
  // A destroyed button has no state to read, so its rows' last value is not checked.
  if (c.gone != Gone::Button) {
    EXPECT_EQ(button->Interactable(), c.interactableAfter);
  }
}

// Without its owner an ending does nothing: no reward, no toast, and the button stays disabled.
// Without its button the ending still pays or shows the toast, since only giving the button back
// depends on it.
INSTANTIATE_TEST_SUITE_P(
    Endings, RewardedAdEndingTest,
    ::testing::Values(
        CallCase{"Paid", RewardedAdResult::Succeeded, Gone::Nothing, true, false, true},
        CallCase{"Failed", RewardedAdResult::Failed, Gone::Nothing, false, true, true},
        CallCase{"Skipped", RewardedAdResult::Skipped, Gone::Nothing, false, true, true},
        CallCase{"PaidAfterTheOwnerWent", RewardedAdResult::Succeeded, Gone::Owner, false, false,
                 false},
        CallCase{"FailedAfterTheOwnerWent", RewardedAdResult::Failed, Gone::Owner, false, false,
                 false},
        CallCase{"PaidAfterTheButtonWent", RewardedAdResult::Succeeded, Gone::Button, true, false,
                 false},
        CallCase{"FailedAfterTheButtonWent", RewardedAdResult::Failed, Gone::Button, false, true,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedAdCallTest, WithoutARewardedServiceNothingIsRequested) {
  // Returns false, and the reward must not run. The button is not enabled either, so a caller that
  // disabled it has to restore it when the request is refused.
  EXPECT_FALSE(RewardedAdCall::Request(owner_, button_, [] { ADD_FAILURE() << "no reward"; }));
  EXPECT_TRUE(toasts_.empty());
  EXPECT_FALSE(button_->Interactable()) << "the button is left as it was";
}

}  // namespace
