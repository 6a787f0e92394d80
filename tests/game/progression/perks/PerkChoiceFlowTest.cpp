/*
 * Plays a level-up from the collected experience to the chosen perk, with the scene builders, the
 * authored assets and UI input. Collect fills the experience bar, after which the level rises,
 * time stops and the panel opens; TapOn then feeds pointer states to the UI system, and the tapped
 * button applies its perk and lets time run again. PauseService turns stop and resume requests
 * into the global time scale. SetUp has to point the asset root at the game's data before the
 * builders run, and TearDown puts the earlier root back.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/PrefManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerState.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/progression/ProgressionFixture.hpp"
#include "progression/perks/PerkPanelController.hpp"
#include "progression/perks/PerkPanelManager.hpp"
#include "progression/perks/ProgressionAssetTypes.hpp"
#include "progression/tokens/ExperienceManager.hpp"
#include "progression/tokens/ExperienceToken.hpp"
#include "scenes/ProgressionScene.hpp"

namespace {

// Stands in for the game's pause service: counted stop requests drive the time scale.
class PauseService final : public engine::Component {
 public:
  // Stop requests still open. Two stops and one resume leave 1 here and the time scale at 0; the
  // second resume brings the scale back to 1. A resume with nothing stopped is ignored, so the
  // count never goes negative.
  int stops = 0;

 protected:
  void Awake() override {
    ActionManager::ChangeTimeScaleStatus.Add([this](bool stop) {
      if (stop) {
        ++stops;
        engine::Time::SetTimeScale(0.0f);
      } else if (stops > 0 && --stops == 0) {
        engine::Time::SetTimeScale(1.0f);
      }
    });
  }
};

// The progression scene pieces as the game builds them, from the authored assets, on a
// headless canvas whose pointer the test drives: the perk model, the experience bar and the
// level-up panel, with a pause service and the hub's Upgrade events recorded.
class PerkChoiceFlowTest : public progression_testing::ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    previousRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    ProgressionAssetTypes::Register();
    ui_ = &Eng().AddSystem<engine::UISystem>();
    // The source reads pointer_ whenever it is asked, so a test moves the finger by assigning the
    // field.
    ui_->SetPointerSource([this] { return pointer_; });
    ui_->SetScreenSize({1080.0f, 1920.0f});

    engine::GameObject::Create("PauseService").AddComponent<PauseService>();
    ProgressionScene::BuildServices(*store_);
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    ProgressionScene::BuildExperienceBar(canvas.transform());
    ProgressionScene::BuildPerkPanel(canvas.transform());
    ActionManager::Upgrade.Add([this](PerkData* perk, bool fromOffer) {
      upgrades_.push_back(perk);
      fromOffer_.push_back(fromOffer);
    });
    // The new objects get one frame before the start event is raised.
    Frames(1);
    game_->GameStart.Invoke();
  }
  void TearDown() override {
    engine::Assets::SetRoot(previousRoot_);
    ScriptableAssets::Reset();
    ProgressionTest::TearDown();
  }

  PerkPanelManager& Panel() { return *World().FindObjectOfType<PerkPanelManager>(); }
  std::vector<PerkPanelController*> ShownButtons() {
    std::vector<PerkPanelController*> shown;
    for (const auto& button : Panel().perkButtons) {
      // Tests the whole chain of parents, not just the button's own flag: a button below a hidden
      // panel does not count as shown.
      if (button->gameObject().ActiveInHierarchy()) shown.push_back(button.Get());
    }
    return shown;
  }
  // Reports a token as collected without moving anything in the world: the event is raised
  // directly with the given amount.
  void Collect(int experience) {
    engine::GameObject& object = engine::GameObject::Create("Token");
    auto& token = object.AddComponent<ExperienceToken>();
    token.amount = experience;
    ActionManager::ExperienceGain.Invoke(&token);
  }
  // A finger pressed and lifted at the middle of an element, one frame each.
  void TapOn(const engine::GameObject& element) {
    // Taken from the laid-out rectangle on the screen, so the element must have a RectTransform.
    const glm::vec2 at = element.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    pointer_ = engine::PointerState{at, true, true, false};
    Frames(1);
    pointer_ = engine::PointerState{at, false, false, true};
    Frames(1);
    // Set without running a frame, so that the next frame sees an idle pointer and not a second
    // release.
    pointer_ = engine::PointerState{at, false, false, false};
  }

  engine::UISystem* ui_ = nullptr;
  engine::PointerState pointer_;
  std::vector<PerkData*> upgrades_;
  std::vector<bool> fromOffer_;
  std::filesystem::path previousRoot_;
};

TEST_F(PerkChoiceFlowTest, ALevelUpPausesOffersPerksByTheRulesAndATapResumesPlay) {
  ExperienceManager* bar = World().FindObjectOfType<ExperienceManager>();
  ASSERT_NE(bar, nullptr);
  // Read before collecting, since exactly this amount completes one bar and takes the level from 1
  // to 2.
  const int required = bar->RequiredExperience();
  ASSERT_GE(required, 1);
  EXPECT_EQ(bar->currentExpTest->GetText(), "0/" + std::to_string(required));

  Frames(10);
  const double before = engine::Time::GameTime();
  // Shows that the clock was running before the pause; a clock stuck at 0 would also pass the
  // standstill check below.
  ASSERT_GT(before, 0.0);
  Collect(required);
  EXPECT_EQ(PrefManager::GetCanonLevel(), 2);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(Panel().IsOpen());
  Frames(30);
  EXPECT_DOUBLE_EQ(engine::Time::GameTime(), before) << "game time stands still";

  const std::vector<PerkPanelController*> shown = ShownButtons();
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(ProgressionScene::kPerkButtonCount));
  std::set<PerkData*> distinct;
  for (PerkPanelController* button : shown) {
    PerkData* perk = button->currentPerkData;
    ASSERT_NE(perk, nullptr);
    distinct.insert(perk);
    EXPECT_FALSE(perk->isSecondaryPerk) << perk->upgradeTitle;
    EXPECT_NE(perk->upgradeType, UpgradeType::Angle) << "multi-shot has not been taken";
    EXPECT_FALSE(perk->IsMax());
    EXPECT_EQ(button->titleText->GetText(), perk->upgradeTitle);
    EXPECT_EQ(button->descriptionText->GetText(), perk->description);
    // Nothing has been taken yet, so each perk is at level 0 and its button shows the level it
    // would reach, 0 + 1.
    EXPECT_EQ(button->maxText->GetText(), "level 1");
  }
  EXPECT_EQ(distinct.size(), shown.size());

  PerkPanelController* chosen = shown[1];
  // Noted before the tap, so the checks below do not depend on what the button holds after the
  // choice.
  PerkData* perk = chosen->currentPerkData;
  // The tap has to work at time scale 0: frames and UI input go on while game time stands still.
  TapOn(chosen->gameObject());

  EXPECT_EQ(store_->GetUpgradeLevel(perk->upgradeType), 1);
  EXPECT_EQ(upgrades_, std::vector<PerkData*>{perk});
  // False marks a perk taken from the panel, as opposed to one granted by an offer.
  EXPECT_EQ(fromOffer_, std::vector<bool>{false});
  EXPECT_TRUE(ActionManager::IsObtained.Invoke(perk->upgradeType));
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_TRUE(ShownButtons().empty());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  Frames(10);
  EXPECT_GT(engine::Time::GameTime(), before) << "play resumes";
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 0u);
}

TEST_F(PerkChoiceFlowTest, TapsOutsideTheButtonsTakeNothingWhileThePanelIsOpen) {
  Collect(World().FindObjectOfType<ExperienceManager>()->RequiredExperience());
  ASSERT_TRUE(Panel().IsOpen());
  engine::GameObject* heading = World().Find("Heading");
  ASSERT_NE(heading, nullptr);
  // The heading is not a perk button, so a full press and release on it must neither take a perk
  // nor end the pause.
  TapOn(*heading);
  EXPECT_TRUE(upgrades_.empty());
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

}  // namespace
