/*
 * Checks when a perk offer opens, how it takes and gives back the game's pause, and what accepting
 * or declining it leads to. Build assembles the panel in code, and Choose raises a perk's level
 * and then the hub's Upgrade event, to which the offer reacts at once. Its pause request follows
 * only after a short delay, which is why many tests step 0.35 s before they go on. Tests that
 * accept an offer call InstallRewarded first, so that a service is there to answer the
 * advertisement request.
 */
#include "progression/offers/PerkOffer.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/HalvUtil.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/progression/ProgressionFixture.hpp"
#include "sdk/RemoteManager.hpp"

namespace {

using progression_testing::LevelPerk;
using progression_testing::MakePerk;

// The offer with every authored part, the pause requests and toasts recorded and a rewarded
// service that answers `adResult_` at once (or keeps the completion when `holdCompletion_`).
class PerkOfferTest : public progression_testing::ProgressionTest {
 protected:
  // Sets the interval before the offer exists and returns an offer that has started and is closed.
  PerkOffer& Build(int interval) {
    RemoteManager::Instance().SetOfferInterval(interval);
    engine::GameObject& root = engine::GameObject::Create("PerkOffer");
    auto& offer = root.AddComponent<PerkOffer>();
    // The body is a child of its own, so it can be switched off while the offer on the root stays
    // active and keeps listening.
    engine::GameObject& body = engine::GameObject::Create("Body", &root.transform());
    offer.panelBody = &body;
    offer.image =
        &engine::GameObject::Create("Icon", &body.transform()).AddComponent<engine::Image>();
    offer.titleText =
        &engine::GameObject::Create("Title", &body.transform()).AddComponent<engine::Text>();
    offer.button =
        &engine::GameObject::Create("Accept", &body.transform()).AddComponent<engine::Button>();
    engine::GameObject& decline = engine::GameObject::Create("NoThanks", &body.transform());
    // A scale other than 1, so that a test can tell whether the button grows back to its authored
    // size or just to full size.
    decline.transform().SetLocalScale(glm::vec3(0.8f));
    offer.noThanksButton = &decline.AddComponent<engine::Button>();
    body.SetActive(false);
    // Lets the offer start before the recording listeners below are added.
    Frames(1);
    // Subscribed after the offer, so the choice panel's release comes last in each Upgrade: the
    // order in which an early pause request would be lost.
    ActionManager::Upgrade.Add([this](PerkData*, bool) { pauses_.push_back(-1); });
    // Only requests to stop are recorded here. Tests that care about releases add a listener that
    // counts them.
    ActionManager::ChangeTimeScaleStatus.Add([this](bool stop) {
      if (stop) pauses_.push_back(+1);
    });
    ActionManager::ShowToastMessage.Add([this](const std::string& t) { toasts_.push_back(t); });
    return offer;
  }

  void InstallRewarded() {
    ActionManager::ShowRewardedAd.Add(
        [this](std::function<void(bool)> ready,
               std::function<void(RewardedAdResult, EventSourceType)> complete, bool useTicket) {
          ++adRequests_;
          usedTicket_ = useTicket;
          // Readiness is reported before the ending, and both may arrive inside the request
          // itself.
          if (ready) ready(true);
          if (holdCompletion_) {
            pending_ = std::move(complete);
          } else if (complete) {
            // Answers before the click returns, so tests can check levels and toasts right after
            // OnButtonClick.
            complete(adResult_, EventSourceType::Advertisement);
          }
        });
  }

  // One perk choice: the level rises, then Upgrade is raised as the choice panel does.
  void Choose(PerkData& perk) {
    // The level has to rise first: a listener of Upgrade then sees the level the choice led to,
    // which decides whether the perk is already at its maximum.
    store_->IncreaseUpgradeLevel(perk.upgradeType);
    ActionManager::Upgrade.Invoke(&perk, false);
  }

  // Held pause requests, counting the choice panel's release as one taken back.
  int OfferPauses() const {
    // Adds 1 for each +1 and nothing for a -1, so a record of {-1, +1} gives 1.
    int sum = 0;
    for (int p : pauses_) sum += p > 0 ? 1 : 0;
    return sum;
  }

  // In order of arrival: -1 for each Upgrade event, +1 for each request to stop time.
  std::vector<int> pauses_;
  std::vector<std::string> toasts_;
  int adRequests_ = 0;
  bool usedTicket_ = false;
  RewardedAdResult adResult_ = RewardedAdResult::Succeeded;
  bool holdCompletion_ = false;
  // The completion kept back while `holdCompletion_` is set. It stays empty until a request
  // arrives.
  std::function<void(RewardedAdResult, EventSourceType)> pending_;
};

struct IntervalCase {
  int interval;
  std::vector<bool> opensOnChoice;  // one entry per eligible choice, in order
};

class OfferIntervalTest : public PerkOfferTest,
                          public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(OfferIntervalTest, EveryIntervalthEligibleChoiceOpensAnOffer) {
  PerkOffer& offer = Build(GetParam().interval);
  // A maximum of 20 keeps the perk eligible through the longest case of six choices.
  auto perk = LevelPerk(UpgradeType::AttackPower, 20);
  Upgrades({perk});
  std::vector<bool> opened;
  for (std::size_t i = 0; i < GetParam().opensOnChoice.size(); ++i) {
    Choose(*perk);
    // Read without running a frame, because the offer opens inside the Upgrade event.
    opened.push_back(offer.isActive);
    if (offer.isActive) {
      EXPECT_EQ(offer.currentPerkData, perk.get());
      EXPECT_TRUE(offer.panelBody->ActiveSelf());
      EXPECT_EQ(offer.titleText->GetText(), perk->upgradeTitle);
      // An open offer would keep the next choice from counting, so it is closed before going on.
      offer.ClosePanel();
    }
  }
  EXPECT_EQ(opened, GetParam().opensOnChoice);
  // The count runs on and is not reset when an offer opens: six choices at interval 3 end at 6. It
  // also rises at interval 0, where nothing opens.
  EXPECT_EQ(offer.offerCount, static_cast<int>(GetParam().opensOnChoice.size()));
}

// Interval 3 opens on the third and sixth choices, 0 never opens, and -2 behaves as 2.
INSTANTIATE_TEST_SUITE_P(Intervals, OfferIntervalTest,
                         ::testing::Values(IntervalCase{1, {true, true, true}},
                                           IntervalCase{0, {false, false, false, false}},
                                           IntervalCase{3,
                                                        {false, false, true, false, false, true}},
                                           IntervalCase{-2, {false, true, false, true}}));

// With an interval of 1 any choice that counted would open an offer at once, so a closed panel and
// a count of 0 show that all three were passed over.
TEST_F(PerkOfferTest, MaxLevelNotOfferableAndOfferBoughtLevelsDoNotCount) {
  PerkOffer& offer = Build(1);
  auto capped = LevelPerk(UpgradeType::FireRate, 1);
  auto hidden =
      MakePerk(UpgradeType::GoldDropChance, {{0, 0}, {10, 10}}, false, /*notOfferable=*/true);
  auto plain = LevelPerk(UpgradeType::AttackPower, 10);
  Upgrades({capped, hidden, plain});

  Choose(*capped);  // reaches its maximum with this choice
  Choose(*hidden);
  // The same steps as Choose, but with the flag that marks the level as bought through an offer.
  store_->IncreaseUpgradeLevel(plain->upgradeType);
  ActionManager::Upgrade.Invoke(plain.get(), true);
  EXPECT_EQ(offer.offerCount, 0);
  EXPECT_FALSE(offer.isActive);
  EXPECT_FALSE(offer.panelBody->ActiveSelf());

  // The same perk counts when it is chosen in the ordinary way, so it was the flag that kept it
  // out before.
  Choose(*plain);
  EXPECT_EQ(offer.offerCount, 1);
  EXPECT_TRUE(offer.isActive);
}

TEST_F(PerkOfferTest, AChoiceWhileAnOfferIsOpenDoesNotCount) {
  PerkOffer& offer = Build(1);
  auto perk = LevelPerk(UpgradeType::AttackPower, 10);
  Upgrades({perk});
  Choose(*perk);
  // Comes while the first choice's offer is still open, so the count stays at 1.
  Choose(*perk);
  EXPECT_EQ(offer.offerCount, 1);
}

struct CloseCase {
  const char* name;
  bool accept;
};

class PauseReleaseTest : public PerkOfferTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PauseReleaseTest, ThePauseFollowsTheChoicePanelsReleaseAndClosingReleasesIt) {
  InstallRewarded();
  // With the result kept back, accepting has to release the pause on the click itself and not when
  // the advertisement ends.
  holdCompletion_ = true;
  PerkOffer& offer = Build(1);
  auto perk = LevelPerk(UpgradeType::AttackPower, 10);
  Upgrades({perk});
  Choose(*perk);
  EXPECT_EQ(pauses_, std::vector<int>{-1}) << "no request inside the choice's own Upgrade";
  EXPECT_FALSE(offer.HoldsPause());
  // Long enough for the delayed request to arrive after the choice panel's release.
  Seconds(0.35);
  EXPECT_EQ(pauses_, (std::vector<int>{-1, +1}));
  EXPECT_TRUE(offer.HoldsPause());

  // Added after the offer has taken its pause, so it counts only what closing the panel gives
  // back.
  int releases = 0;
  ActionManager::ChangeTimeScaleStatus.Add([&releases](bool stop) { releases += stop ? 0 : 1; });
  if (GetParam().accept) {
    offer.OnButtonClick();
    EXPECT_EQ(adRequests_, 1);
    EXPECT_TRUE(usedTicket_);
    EXPECT_TRUE(pending_) << "the result is still unknown";
  } else {
    offer.noThanksButton->OnClick().Invoke();
    EXPECT_EQ(adRequests_, 0);
  }
  // Exactly one release for the one request. A second would undo a pause held by something else.
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(offer.HoldsPause());
  EXPECT_FALSE(offer.isActive);
  EXPECT_FALSE(offer.panelBody->ActiveSelf());
  EXPECT_EQ(OfferPauses(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseReleaseTest,
                         ::testing::Values(CloseCase{"decline", false}, CloseCase{"accept", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PerkOfferTest, ClosedBeforeItsPauseTheOfferNeitherPausesNorReleases) {
  PerkOffer& offer = Build(1);
  auto perk = LevelPerk(UpgradeType::AttackPower, 10);
  Upgrades({perk});
  Choose(*perk);
  int releases = 0;
  ActionManager::ChangeTimeScaleStatus.Add([&releases](bool stop) { releases += stop ? 0 : 1; });
  // Closes the panel while the pause request is still waiting out its delay.
  offer.ClosePanel();
  // Goes past the delay, so a request that was not cancelled would show up. A release without a
  // request would be just as wrong, so both counts must be 0.
  Seconds(0.5);
  EXPECT_EQ(releases, 0);
  EXPECT_EQ(OfferPauses(), 0);
}

TEST_F(PerkOfferTest, NoThanksGrowsInOneSecondAfterThePauseOnRealTime) {
  PerkOffer& offer = Build(1);
  auto perk = LevelPerk(UpgradeType::AttackPower, 10);
  Upgrades({perk});
  Choose(*perk);
  // Time scale 0 would hold back anything that runs on game time, so the button can only grow if
  // its wait and growth use real time.
  engine::Time::SetTimeScale(0.0f);  // the game is stopped while the panel is up
  Seconds(0.35);
  engine::Transform& decline = offer.noThanksButton->transform();
  EXPECT_TRUE(offer.noThanksButton->gameObject().ActiveSelf());
  // The button is active from the start and hidden only by its scale of 0.
  EXPECT_FLOAT_EQ(decline.LocalScale().x, 0.0f);
  // Now 1.15 s after the choice. The second is counted from the pause, not from the choice, so the
  // button has not begun to grow.
  Seconds(0.8);
  EXPECT_FLOAT_EQ(decline.LocalScale().x, 0.0f) << "still waiting out its second";
  // At 1.65 s the wait and the growth are both over, and the authored 0.8 is reached.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(decline.LocalScale().x, 0.8f);
}

TEST_F(PerkOfferTest, APaidAdvertisementGrantsOneLevelAsAnOfferUpgrade) {
  InstallRewarded();
  PerkOffer& offer = Build(1);
  auto perk = LevelPerk(UpgradeType::AttackPower, 10);
  Upgrades({perk});
  std::vector<bool> fromOffer;
  // Added before the choice, so it records the choice as false and then the offer's upgrade as
  // true.
  ActionManager::Upgrade.Add(
      [&fromOffer](PerkData*, bool offered) { fromOffer.push_back(offered); });
  Choose(*perk);
  Seconds(0.35);
  offer.OnButtonClick();
  // One level from the choice and one from the advertisement.
  EXPECT_EQ(store_->GetUpgradeLevel(UpgradeType::AttackPower), 2);
  EXPECT_EQ(fromOffer, (std::vector<bool>{false, true}));
  // The upgrade paid for by the advertisement does not count towards the next offer, which with an
  // interval of 1 would open straight away.
  EXPECT_EQ(offer.offerCount, 1);
  EXPECT_TRUE(toasts_.empty());
  EXPECT_TRUE(offer.button->Interactable());
}

struct FailedCase {
  RewardedAdResult result;
};

class FailedOfferTest : public PerkOfferTest, public ::testing::WithParamInterface<FailedCase> {};

TEST_P(FailedOfferTest, AnAdvertisementThatDoesNotPayGrantsNothingWithTheToast) {
  InstallRewarded();
  adResult_ = GetParam().result;
  PerkOffer& offer = Build(1);
  auto perk = LevelPerk(UpgradeType::AttackPower, 10);
  Upgrades({perk});
  Choose(*perk);
  Seconds(0.35);
  offer.OnButtonClick();
  // Only the level from the choice itself remains.
  EXPECT_EQ(store_->GetUpgradeLevel(UpgradeType::AttackPower), 1);
  EXPECT_EQ(toasts_, std::vector<std::string>{std::string(HalvUtil::TOAST_MESSAGE_AD_FAIL)});
  EXPECT_FALSE(offer.isActive);
  // The button must be usable again, since the same panel serves later offers.
  EXPECT_TRUE(offer.button->Interactable());
}

INSTANTIATE_TEST_SUITE_P(Results, FailedOfferTest,
                         ::testing::Values(FailedCase{RewardedAdResult::Failed},
                                           FailedCase{RewardedAdResult::Skipped}));

}  // namespace
