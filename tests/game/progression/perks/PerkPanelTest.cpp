/*
 * Tests which perks the level-up panel may offer and what happens when one is taken. The fixture
 * wires a panel by hand, level-ups arrive through ActionManager::OnLevelUp, and a click on a
 * button raises the stored level, records the perk, reports the upgrade and closes the choice or
 * opens the next waiting one. Eligibility depends on the stored levels and on the perks obtained
 * so far, so the order of takes matters within a test. Build has to run first, because it creates
 * the panel, the buttons and the listeners that the other helpers read.
 */
#include "progression/perks/PerkPanelManager.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/PrefManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/progression/ProgressionFixture.hpp"
#include "progression/perks/PerkPanelController.hpp"

namespace {

using progression_testing::LevelPerk;
using progression_testing::MakePerk;

// A panel of `buttons` choice buttons over a catalogue, with a counting pause service and the
// hub events recorded.
class PerkPanelTest : public progression_testing::ProgressionTest {
 protected:
  void Build(std::vector<std::shared_ptr<PerkData>> catalogue, int buttons = 3) {
    // The panel's fallback is kept apart from the catalogue, so a test decides whether the
    // catalogue has a FreeCoin asset as well. Its curve gives 40 at level 0 and 60 at level 1. The
    // two flags make it secondary and not offerable.
    freeCoin_ = MakePerk(UpgradeType::FreeCoin, {{0, 40}, {1, 60}, {10, 240}}, true, true);
    Upgrades(std::move(catalogue));
    engine::GameObject& root = engine::GameObject::Create("PerkPanelManager");
    panel_ = &root.AddComponent<PerkPanelManager>();
    panel_->perkDataHolder = holder_;
    panel_->freeCoinData = freeCoin_;
    engine::GameObject& parent = engine::GameObject::Create("PerkPanel", &root.transform());
    panel_->buttonsParent = &parent;
    for (int i = 0; i < buttons; ++i) {
      engine::GameObject& card =
          engine::GameObject::Create("PerkButton" + std::to_string(i), &parent.transform());
      auto& controller = card.AddComponent<PerkPanelController>();
      controller.button = &card.AddComponent<engine::Button>();
      controller.upgradeImage = &card.AddComponent<engine::Image>();
      auto text = [&card](const char* name) {
        return &engine::GameObject::Create(name, &card.transform()).AddComponent<engine::Text>();
      };
      controller.titleText = text("Title");
      controller.descriptionText = text("Description");
      controller.maxText = text("Level");
      controller.upgradeGlyph = text("Glyph");
      // Cards and their parent start hidden, so a card that is shown later was shown by the panel.
      card.SetActive(false);
      // Both lists are filled in the same order, so buttons_.front() is also the panel's first
      // button.
      buttons_.push_back(&controller);
      panel_->perkButtons.emplace_back(&controller);
    }
    parent.SetActive(false);

    // Counts the open pauses. A resume with none open is ignored, so the count stays at 0 or
    // above.
    ActionManager::ChangeTimeScaleStatus.Add([this](bool stop) {
      if (stop) {
        ++pauses_;
      } else if (pauses_ > 0) {
        --pauses_;
      }
    });
    // Takes from the panel and upgrades from offers both land here; the flag that tells them apart
    // is dropped.
    ActionManager::Upgrade.Add([this](PerkData* perk, bool) { upgrades_.push_back(perk); });
    ActionManager::OnCreateNewCanonPart.Add(
        [this](glm::vec3, PerkData* perk) { parts_.push_back(perk); });
    Frames(1);
  }

  // The perks on the buttons that are shown, in button order.
  std::vector<PerkData*> Shown() const {
    std::vector<PerkData*> shown;
    for (PerkPanelController* button : buttons_) {
      // Looks at the card's own flag and not at its parents, so it also works after a direct call
      // of SetButtons, without a level-up.
      if (button->gameObject().ActiveSelf()) shown.push_back(button->currentPerkData);
    }
    return shown;
  }
  std::set<UpgradeType> ShownTypes() const {
    std::set<UpgradeType> types;
    // A set drops duplicates, so comparing its size with that of Shown() reveals a type that sits
    // on two buttons.
    for (PerkData* perk : Shown()) types.insert(perk->upgradeType);
    return types;
  }

  // Opens the panel and takes the perk of `type` from it (it must be on a button).
  void Choose(UpgradeType type) {
    ActionManager::OnLevelUp.Invoke();
    for (PerkPanelController* button : buttons_) {
      if (button->gameObject().ActiveSelf() && button->currentPerkData->upgradeType == type) {
        button->OnButtonClick();
        return;
      }
    }
    ADD_FAILURE() << PerkData::UpgradeTypeName(type) << " was not offered";
  }

  // Takes `type` through a button filled directly, whatever the panel would offer.
  void Take(PerkData& perk) {
    // Filling the button by hand bypasses the eligibility rules, so even a secondary perk can be
    // taken. The click then follows the usual path, and no level-up has to be raised first.
    buttons_.front()->SetButton(&perk);
    buttons_.front()->OnButtonClick();
  }

  static bool Has(const std::vector<PerkData*>& list, const std::shared_ptr<PerkData>& perk) {
    // Compares addresses, because two assets may share a type and must still be told apart.
    return std::find(list.begin(), list.end(), perk.get()) != list.end();
  }

  PerkPanelManager* panel_ = nullptr;
  std::vector<PerkPanelController*> buttons_;
  std::shared_ptr<PerkData> freeCoin_;
  int pauses_ = 0;
  std::vector<PerkData*> upgrades_;
  std::vector<PerkData*> parts_;
};

TEST_F(PerkPanelTest, InstallsItsProvidersOnCreation) {
  Build({LevelPerk(UpgradeType::AttackPower, 3)});
  // Other code reaches the panel through these two ActionManager queries, so they must answer
  // before any level-up has happened.
  EXPECT_EQ(ActionManager::PerkPanelManager.Invoke(), panel_);
  EXPECT_FALSE(ActionManager::IsObtained.Invoke(UpgradeType::AttackPower));
}

TEST_F(PerkPanelTest, ALevelUpShowsDistinctPerksAndPausesUntilOneIsTaken) {
  auto attack = LevelPerk(UpgradeType::AttackPower, 5);
  auto rate = LevelPerk(UpgradeType::FireRate, 5);
  auto crit = LevelPerk(UpgradeType::CritChance, 5);
  auto gold = LevelPerk(UpgradeType::GoldDropChance, 5);
  // Four perks for three buttons, so the panel has to pick and cannot simply show the whole
  // catalogue.
  Build({attack, rate, crit, gold});

  ActionManager::OnLevelUp.Invoke();
  EXPECT_TRUE(panel_->IsOpen());
  EXPECT_EQ(pauses_, 1);
  ASSERT_EQ(Shown().size(), 3u);
  EXPECT_EQ(ShownTypes().size(), 3u) << "no perk on two buttons";

  PerkPanelController* first = buttons_.front();
  // Kept from before the click, because the click closes the panel and the checks below still need
  // the perk.
  PerkData* taken = first->currentPerkData;
  first->OnButtonClick();
  EXPECT_EQ(store_->GetUpgradeLevel(taken->upgradeType), 1);
  EXPECT_EQ(upgrades_, std::vector<PerkData*>{taken});
  EXPECT_TRUE(ActionManager::IsObtained.Invoke(taken->upgradeType));
  EXPECT_EQ(parts_, std::vector<PerkData*>{taken}) << "a primary perk adds a cannon part";
  EXPECT_FALSE(panel_->IsOpen());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(pauses_, 0);
}

TEST_F(PerkPanelTest, TheSameSeedOffersTheSameButtonsAndEveryEligiblePerkAppears) {
  std::vector<std::shared_ptr<PerkData>> catalogue;
  for (UpgradeType type :
       {UpgradeType::AttackPower, UpgradeType::FireRate, UpgradeType::CritChance,
        UpgradeType::GoldDropChance, UpgradeType::ExperienceGain, UpgradeType::CritDamage}) {
    catalogue.push_back(LevelPerk(type, 5));
  }
  Build(catalogue);
  std::set<UpgradeType> everSeen;
  // One fill shows at most three of the six perks, so the whole catalogue can only turn up over
  // several fills. Nothing is taken in between, so all six stay eligible throughout.
  for (int i = 0; i < 30; ++i) {
    panel_->SetButtons();
    for (UpgradeType type : ShownTypes()) everSeen.insert(type);
  }
  EXPECT_EQ(everSeen.size(), catalogue.size());

  // Restarts the sequence of unique ids that the picks are seeded from. With the same ids and
  // unchanged levels, the second fill must give the same perks in the same button order.
  engine::Random::UseSeededUniqueIds(99);
  panel_->SetButtons();
  const std::vector<PerkData*> first = Shown();
  engine::Random::UseSeededUniqueIds(99);
  engine::Random::Range(0.0f, 1.0f);  // earlier draws do not matter: each pick reseeds
  panel_->SetButtons();
  EXPECT_EQ(Shown(), first);
}

// One direction of the exclusion: the perk that is taken and the one that must then disappear. The
// name becomes the suffix of the test's name.
struct ExclusionCase {
  const char* name;
  UpgradeType taken;
  UpgradeType excluded;
};

class RicochetPiercingTest : public PerkPanelTest,
                             public ::testing::WithParamInterface<ExclusionCase> {};

TEST_P(RicochetPiercingTest, TakingOneLeavesTheOtherOutForTheRestOfTheAttempt) {
  // Twenty levels leave room for the whole test: one take here and ten in the loop make at most
  // 11, so no perk drops out by reaching its maximum.
  auto ricochet = LevelPerk(UpgradeType::Ricochet, 20);
  auto piercing = LevelPerk(UpgradeType::Piercing, 20);
  Build({ricochet, piercing, LevelPerk(UpgradeType::AttackPower, 20)});
  ASSERT_EQ(panel_->EligiblePerks().size(), 3u);

  Take(GetParam().taken == UpgradeType::Ricochet ? *ricochet : *piercing);
  const std::vector<PerkData*> eligible = panel_->EligiblePerks();
  // Three perks less the excluded one. The perk just taken stays eligible, as it can still rise.
  EXPECT_EQ(eligible.size(), 2u);
  for (PerkData* perk : eligible) EXPECT_NE(perk->upgradeType, GetParam().excluded);
  for (int i = 0; i < 10; ++i) {
    ActionManager::OnLevelUp.Invoke();
    EXPECT_EQ(ShownTypes().count(GetParam().excluded), 0u);
    EXPECT_EQ(ShownTypes().size(), 2u);
    // Each round ends its choice with a click. Otherwise the next level-up would wait in the queue
    // instead of filling the buttons anew.
    buttons_.front()->OnButtonClick();
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothWays, RicochetPiercingTest,
    ::testing::Values(
        ExclusionCase{"PiercingExcludesRicochet", UpgradeType::Piercing, UpgradeType::Ricochet},
        ExclusionCase{"RicochetExcludesPiercing", UpgradeType::Ricochet, UpgradeType::Piercing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PerkPanelTest, TheAnglePerkWaitsForMultiShot) {
  auto angle = LevelPerk(UpgradeType::Angle, 3);
  auto multi = LevelPerk(UpgradeType::MultiShot, 4);
  Build({angle, multi, LevelPerk(UpgradeType::AttackPower, 5)});
  EXPECT_FALSE(Has(panel_->EligiblePerks(), angle));
  // The pick varies between fills, so one fill without the angle perk would prove little.
  for (int i = 0; i < 10; ++i) {
    panel_->SetButtons();
    EXPECT_EQ(ShownTypes().count(UpgradeType::Angle), 0u);
  }
  // Obtaining multi-shot is what lets the angle perk in; no level-up or refill is needed before
  // the eligible list changes.
  Take(*multi);
  EXPECT_TRUE(Has(panel_->EligiblePerks(), angle));
}

TEST_F(PerkPanelTest, OnlyTheLastAnglePerkIsHeldBack) {
  auto firstAngle = LevelPerk(UpgradeType::Angle, 3);
  auto lastAngle = LevelPerk(UpgradeType::Angle, 3);
  // The two angle assets stand at either end of the catalogue, so the result shows that position
  // decides: without multi-shot the later one is left out and the earlier one passes.
  Build({firstAngle, LevelPerk(UpgradeType::AttackPower, 5), lastAngle});
  const std::vector<PerkData*> eligible = panel_->EligiblePerks();
  EXPECT_TRUE(Has(eligible, firstAngle));
  EXPECT_FALSE(Has(eligible, lastAngle));
}

TEST_F(PerkPanelTest, SecondaryPerksAreNeverOfferedAndAddNoPartWhenTaken) {
  auto secondary = MakePerk(UpgradeType::Income, {{0, 1}, {5, 5}}, true);
  auto primary = LevelPerk(UpgradeType::AttackPower, 5);
  Build({secondary, primary});
  EXPECT_EQ(panel_->EligiblePerks(), std::vector<PerkData*>{primary.get()});
  // Taken by hand, as the panel would not offer it. It counts as obtained all the same, but only a
  // primary perk adds a cannon part.
  Take(*secondary);
  EXPECT_TRUE(ActionManager::IsObtained.Invoke(UpgradeType::Income));
  EXPECT_TRUE(parts_.empty());
}

TEST_F(PerkPanelTest, NotOfferableDoesNotKeepAPerkOffThePanel) {
  // The last two arguments make the perk primary but not offerable. The panel filters on the first
  // flag and pays no attention to the second.
  auto perk = MakePerk(UpgradeType::CritChance, {{0, 0}, {5, 40}}, false, true);
  Build({perk});
  EXPECT_EQ(panel_->EligiblePerks(), std::vector<PerkData*>{perk.get()});
}

TEST_F(PerkPanelTest, PerksAtTheirMaximumAreLeftOut) {
  auto maxed = LevelPerk(UpgradeType::MultiShot, 2);
  auto open = LevelPerk(UpgradeType::AttackPower, 5);
  Build({maxed, open});
  // The level is set directly and nothing is obtained, so the filter must read the stored level: 2
  // of 2 is full, while attack power at 0 of 5 stays.
  SetLevel(UpgradeType::MultiShot, 2);
  EXPECT_EQ(panel_->EligiblePerks(), std::vector<PerkData*>{open.get()});
}

TEST_F(PerkPanelTest, AfterFivePerksOnlyThoseFiveAreOffered) {
  std::vector<std::shared_ptr<PerkData>> catalogue;
  // The list leaves out the angle perk and has piercing without ricochet, so no other exclusion
  // disturbs the counts. Six levels per perk leave the five taken ones 25 further levels, more
  // than the ten rounds use.
  for (UpgradeType type : {UpgradeType::AttackPower, UpgradeType::FireRate, UpgradeType::MultiShot,
                           UpgradeType::Piercing, UpgradeType::CritChance, UpgradeType::CritDamage,
                           UpgradeType::GoldDropChance, UpgradeType::ExperienceGain}) {
    catalogue.push_back(LevelPerk(type, 6));
  }
  Build(catalogue);
  for (std::size_t i = 0; i < 4; ++i) Take(*catalogue[i]);
  EXPECT_EQ(panel_->EligiblePerks().size(), catalogue.size()) << "four taken: still the catalogue";
  // The fifth different perk closes the selection: the list shrinks from eight to the five
  // obtained.
  Take(*catalogue[4]);
  ASSERT_EQ(panel_->obtainedPerks.size(), 5u);

  std::vector<PerkData*> expected;
  // The perks were taken in catalogue order, so this list is in both orders at once, and the
  // comparison below checks the order too.
  for (std::size_t i = 0; i < 5; ++i) expected.push_back(catalogue[i].get());
  EXPECT_EQ(panel_->EligiblePerks(), expected);
  for (int i = 0; i < 10; ++i) {
    ActionManager::OnLevelUp.Invoke();
    for (PerkData* perk : Shown()) EXPECT_TRUE(panel_->IsObtained(perk->upgradeType));
    buttons_.front()->OnButtonClick();
  }
}

TEST_F(PerkPanelTest, WithTheFiveAtTheirMaximumOnlyTheFreeCoinPerkIsOffered) {
  std::vector<std::shared_ptr<PerkData>> catalogue;
  for (UpgradeType type :
       {UpgradeType::AttackPower, UpgradeType::FireRate, UpgradeType::MultiShot,
        UpgradeType::CritChance, UpgradeType::CritDamage, UpgradeType::GoldDropChance}) {
    // With a single level per perk, one take brings it to its maximum.
    catalogue.push_back(LevelPerk(type, 1));
  }
  Build(catalogue);
  // The sixth perk is still at level 0, yet it is shut out because five others have been obtained.
  // That leaves nothing eligible and forces the fallback.
  for (std::size_t i = 0; i < 5; ++i) Take(*catalogue[i]);
  ASSERT_TRUE(panel_->EligiblePerks().empty()) << "the sixth is not among the five";

  PrefManager::SetMoney(0);
  for (int round = 1; round <= 3; ++round) {
    ActionManager::OnLevelUp.Invoke();
    EXPECT_EQ(pauses_, 1);
    ASSERT_EQ(Shown(), std::vector<PerkData*>{freeCoin_.get()});
    // The label shows the level that the take will reach, so round 1 shows level 1 although the
    // stored level is still 0.
    EXPECT_EQ(buttons_.front()->maxText->GetText(), "level " + std::to_string(round));
    buttons_.front()->OnButtonClick();
    EXPECT_EQ(pauses_, 0);
  }
  EXPECT_EQ(store_->GetUpgradeLevel(UpgradeType::FreeCoin), 3);
  EXPECT_EQ(PrefManager::GetMoney(), 3) << "no FreeCoin asset in the catalogue: 1 coin a take";
}

TEST_F(PerkPanelTest, TakingTheFallbackRecordsTheCataloguesFreeCoinAssetAndPaysIt) {
  // Secondary, so the panel does not offer it and the eligible list is empty. It is a different
  // object from freeCoin_, which lets the test see which of the two is shown and which is
  // recorded.
  auto catalogueCoin = MakePerk(UpgradeType::FreeCoin, {{0, 40}, {1, 60}, {10, 240}}, true);
  Build({catalogueCoin});
  PrefManager::SetMoney(0);
  ActionManager::OnLevelUp.Invoke();
  ASSERT_EQ(Shown(), std::vector<PerkData*>{freeCoin_.get()});
  buttons_.front()->OnButtonClick();
  EXPECT_EQ(panel_->obtainedPerks, std::vector<PerkData*>{catalogueCoin.get()});
  EXPECT_TRUE(parts_.empty());
  // The level rises before the payment: the curve is read at level 1, which gives 60, and not at
  // level 0, which would give 40.
  EXPECT_EQ(PrefManager::GetMoney(), 60);
}

TEST_F(PerkPanelTest, FewerEligiblePerksThanButtonsShowOnlyThatMany) {
  auto attack = LevelPerk(UpgradeType::AttackPower, 5);
  auto rate = LevelPerk(UpgradeType::FireRate, 5);
  // Two perks for four buttons: they fill buttons 0 and 1, and the others stay hidden instead of
  // repeating a perk.
  Build({attack, rate}, 4);
  ActionManager::OnLevelUp.Invoke();
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_EQ(ShownTypes(), (std::set<UpgradeType>{UpgradeType::AttackPower, UpgradeType::FireRate}));
  EXPECT_FALSE(buttons_[2]->gameObject().ActiveSelf());
  EXPECT_FALSE(buttons_[3]->gameObject().ActiveSelf());
}

TEST_F(PerkPanelTest, AButtonShowsThePerkAndTheLevelTakingItReaches) {
  auto perk = LevelPerk(UpgradeType::CritDamage, 5);
  perk->upgradeTitle = "Deadly Strikes";
  perk->description = "Critical hits deal more.";
  perk->upgradeIcon.color = engine::Color{0.5f, 0.1f, 0.2f, 1.0f};
  perk->upgradeIcon.glyph = "*";
  Build({perk});
  SetLevel(UpgradeType::CritDamage, 2);
  PerkPanelController& button = *buttons_.front();
  button.SetButton(perk.get());
  // Stored level 2 plus the one this take would add.
  EXPECT_EQ(button.maxText->GetText(), "level 3");
  EXPECT_EQ(button.titleText->GetText(), "Deadly Strikes");
  EXPECT_EQ(button.descriptionText->GetText(), "Critical hits deal more.");
  EXPECT_EQ(button.upgradeImage->GetColor(), perk->upgradeIcon.color);
  EXPECT_EQ(button.upgradeGlyph->GetText(), "*");

  auto fresh = LevelPerk(UpgradeType::Piercing, 5);
  // Refilling the same button must replace the old level text. Nothing is stored for this type, so
  // it shows 0 + 1.
  button.SetButton(fresh.get());
  EXPECT_EQ(button.maxText->GetText(), "level 1");
}

TEST_F(PerkPanelTest, ATypeTakenAgainRaisesItsLevelButRecordsNothingNew) {
  auto perk = LevelPerk(UpgradeType::AttackPower, 5);
  Build({perk, LevelPerk(UpgradeType::FireRate, 5)});
  Take(*perk);
  Take(*perk);
  EXPECT_EQ(store_->GetUpgradeLevel(UpgradeType::AttackPower), 2);
  // The obtained lists hold a perk once however often it is taken, so repeated takes do not use up
  // the five places.
  EXPECT_EQ(panel_->obtainedPerks, std::vector<PerkData*>{perk.get()});
  EXPECT_EQ(panel_->obtainedUpgrades, std::vector<UpgradeType>{UpgradeType::AttackPower});
  EXPECT_EQ(parts_.size(), 1u) << "one cannon part for the first take only";
  EXPECT_EQ(upgrades_.size(), 2u) << "both takes are upgrades";
}

TEST_F(PerkPanelTest, TwoAssetsOfATypeAreRecordedOneTakeAtATime) {
  auto first = LevelPerk(UpgradeType::AttackPower, 5);
  auto second = LevelPerk(UpgradeType::AttackPower, 5);
  Build({first, second});
  // Each call records the next asset of the type that is not yet in the list: first, then second.
  // The third call finds none left and adds neither a perk nor a part.
  panel_->ObtainThePerk(UpgradeType::AttackPower, nullptr);
  panel_->ObtainThePerk(UpgradeType::AttackPower, nullptr);
  panel_->ObtainThePerk(UpgradeType::AttackPower, nullptr);
  EXPECT_EQ(panel_->obtainedPerks, (std::vector<PerkData*>{first.get(), second.get()}));
  EXPECT_EQ(parts_.size(), 2u);
}

TEST_F(PerkPanelTest, AnUpgradeFromAnOfferClosesAgainWithoutGoingBelowZero) {
  auto perk = LevelPerk(UpgradeType::AttackPower, 5);
  Build({perk});
  ActionManager::OnLevelUp.Invoke();
  buttons_.front()->OnButtonClick();
  ASSERT_EQ(pauses_, 0);
  // Plays an offer paying out after the choice has closed: the level is raised first, then the
  // upgrade is reported with the offer flag set.
  store_->IncreaseUpgradeLevel(UpgradeType::AttackPower);
  ActionManager::Upgrade.Invoke(perk.get(), true);
  EXPECT_EQ(pauses_, 0);
  EXPECT_FALSE(panel_->IsOpen());
}

TEST_F(PerkPanelTest, AnOfferPaidWhileTheNextChoiceIsOpenLeavesThatChoiceOpenAndPaused) {
  auto perk = LevelPerk(UpgradeType::AttackPower, 9);
  Build({perk, LevelPerk(UpgradeType::FireRate, 9)});
  ActionManager::OnLevelUp.Invoke();
  // The second level-up waits, so the click below ends the first choice and opens the second at
  // once.
  ActionManager::OnLevelUp.Invoke();
  buttons_.front()->OnButtonClick();
  ASSERT_TRUE(panel_->IsOpen()) << "the waiting level-up's choice";
  ASSERT_EQ(pauses_, 1);
  store_->IncreaseUpgradeLevel(UpgradeType::AttackPower);
  ActionManager::Upgrade.Invoke(perk.get(), true);  // the offer of the first choice pays
  // The upgrade came from an offer, so it must not count as the answer to the open choice. If it
  // closed the panel, the player would lose the waiting level-up's perk.
  EXPECT_TRUE(panel_->IsOpen());
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_EQ(pauses_, 1);
  buttons_.front()->OnButtonClick();
  EXPECT_FALSE(panel_->IsOpen());
  EXPECT_EQ(pauses_, 0);
}

TEST_F(PerkPanelTest, ALevelUpWhileAChoiceIsOpenGetsItsOwnChoiceAfterwards) {
  Build({LevelPerk(UpgradeType::AttackPower, 9), LevelPerk(UpgradeType::FireRate, 9)});
  ActionManager::OnLevelUp.Invoke();
  ActionManager::OnLevelUp.Invoke();  // a second bar completed in the same physics step
  EXPECT_EQ(pauses_, 1);
  // Counts only the level-ups still waiting, not the one whose choice is open. Two level-ups
  // therefore give 1 here, and a single pause.
  EXPECT_EQ(panel_->PendingLevelUps(), 1);

  buttons_.front()->OnButtonClick();
  EXPECT_TRUE(panel_->IsOpen()) << "the waiting level-up opens the next choice";
  // Still one pause in all: the next choice keeps the game stopped, and only the last click brings
  // the count to 0.
  EXPECT_EQ(pauses_, 1);
  EXPECT_EQ(Shown().size(), 2u);
  buttons_.front()->OnButtonClick();
  EXPECT_FALSE(panel_->IsOpen());
  EXPECT_EQ(pauses_, 0);
  EXPECT_EQ(upgrades_.size(), 2u);
}

}  // namespace
