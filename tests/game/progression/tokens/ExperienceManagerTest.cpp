#include "progression/tokens/ExperienceManager.hpp"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/save/PrefManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/progression/ProgressionFixture.hpp"
#include "progression/tokens/ExperienceToken.hpp"
#include "sdk/RemoteManager.hpp"

namespace {

// An experience bar with its text and fill, a remote-values object carrying experience_mult,
// and tokens made in code (the bar only reads their amount).
class ExperienceManagerTest : public progression_testing::ProgressionTest {
 protected:
  ExperienceManager& Build(engine::AnimationCurve curve, float experienceMult = 1.0f) {
    engine::GameObject::Create("RemoteManager")
        .AddComponent<RemoteManager>()
        .SetExperienceMult(experienceMult);
    engine::GameObject& bar = engine::GameObject::Create("ExperienceBar");
    auto& manager = bar.AddComponent<ExperienceManager>();
    manager.experienceCurve = std::move(curve);
    manager.bar =
        &engine::GameObject::Create("Fill", &bar.transform()).AddComponent<engine::Image>();
    manager.currentExpTest =
        &engine::GameObject::Create("Text", &bar.transform()).AddComponent<engine::Text>();
    ActionManager::OnLevelUp.Add([this] { ++levelUps_; });
    Frames(1);
    return manager;
  }

  void Gain(int amount) {
    tokenObject_ = tokenObject_ ? tokenObject_ : &engine::GameObject::Create("Token");
    auto* token = tokenObject_->GetComponent<ExperienceToken>();
    if (token == nullptr) token = &tokenObject_->AddComponent<ExperienceToken>();
    token->amount = amount;
    ActionManager::ExperienceGain.Invoke(token);
  }

  std::string Text(ExperienceManager& manager) { return manager.currentExpTest->GetText(); }
  float FillOf(ExperienceManager& manager) { return manager.bar->FillAmount(); }

  // Requirement 120 to leave level 1 (read at 2), 200 to leave level 2, 300 after.
  static engine::AnimationCurve Steps() {
    return engine::AnimationCurve({{2, 120, 0, 0}, {3, 200, 0, 0}, {4, 300, 0, 0}});
  }

  int levelUps_ = 0;
  engine::GameObject* tokenObject_ = nullptr;
};

TEST_F(ExperienceManagerTest, TheFirstFrameStartsTheAttemptAtLevelOneWithAnEmptyBar) {
  PrefManager::SetCanonLevel(7);
  PrefManager::SetCanonExperience(55);
  ExperienceManager& manager = Build(Steps());
  EXPECT_EQ(PrefManager::GetCanonLevel(), 1);
  EXPECT_EQ(PrefManager::GetCanonExperience(), 0);
  EXPECT_EQ(Text(manager), "0/120");
  EXPECT_FLOAT_EQ(FillOf(manager), 0.0f);
  EXPECT_EQ(levelUps_, 0);
}

TEST_F(ExperienceManagerTest, GainsFillTheBarAndShowCollectedOverRequired) {
  ExperienceManager& manager = Build(Steps());
  Gain(20);
  Gain(15);
  EXPECT_EQ(Text(manager), "35/120");
  EXPECT_FLOAT_EQ(FillOf(manager), 35.0f / 120.0f);
  EXPECT_EQ(PrefManager::GetCanonExperience(), 35);
  EXPECT_EQ(levelUps_, 0);
}

TEST_F(ExperienceManagerTest, FiftyWhenThirtyWereMissingLevelsUpOnceAndDropsTheRest) {
  ExperienceManager& manager = Build(Steps());
  Gain(90);
  ASSERT_EQ(levelUps_, 0);
  Gain(50);
  EXPECT_EQ(levelUps_, 1);
  EXPECT_EQ(PrefManager::GetCanonLevel(), 2);
  EXPECT_EQ(PrefManager::GetCanonExperience(), 0);
  EXPECT_EQ(Text(manager), "0/200");
  EXPECT_FLOAT_EQ(FillOf(manager), 0.0f);
}

TEST_F(ExperienceManagerTest, EachLevelUpIsAnnouncedAfterTheNewLevelIsStored) {
  Build(Steps());
  int levelSeen = 0;
  ActionManager::OnLevelUp.Add([&levelSeen] { levelSeen = PrefManager::GetCanonLevel(); });
  Gain(120);
  EXPECT_EQ(levelSeen, 2);
  Gain(500);
  EXPECT_EQ(levelSeen, 3);
  EXPECT_EQ(levelUps_, 2) << "one level per gain, however large";
}

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct RequirementCase {
  const char* name;
  float curveValue;
  float experienceMult;
  int required;
  bool logged;
};

class RequirementTest : public ExperienceManagerTest,
                        public ::testing::WithParamInterface<RequirementCase> {};

TEST_P(RequirementTest, IsTheTruncatedCurveTimesTheRemoteMultiplierAndAtLeastOne) {
  const RequirementCase& c = GetParam();
  ExperienceManager& manager =
      Build(engine::AnimationCurve::Constant(0, 10, c.curveValue), c.experienceMult);
  EXPECT_EQ(manager.RequiredExperience(), c.required);
  EXPECT_EQ(Text(manager), "0/" + std::to_string(c.required));
  EXPECT_EQ(console_.Contains(engine::Console::Kind::Error, "ExperienceManager"), c.logged);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, RequirementTest,
    ::testing::Values(RequirementCase{"Plain", 100.0f, 1.0f, 100, false},
                      RequirementCase{"RemoteMultiplier", 101.0f, 1.5f, 151, false},
                      RequirementCase{"Truncated", 99.9f, 1.0f, 99, false},
                      RequirementCase{"Zero", 0.0f, 1.0f, 1, true},
                      RequirementCase{"BelowOneAfterTheMultiplier", 10.0f, 0.05f, 1, true},
                      RequirementCase{"Negative", -30.0f, 1.0f, 1, true},
                      // Past the int range the requirement saturates instead of being undefined.
                      RequirementCase{"HugeMultiplier", 100.0f, 1e30f, kMaxInt, false},
                      RequirementCase{"InfiniteCurve", kInfinity, 1.0f, kMaxInt, false},
                      RequirementCase{"HugeNegative", -100.0f, 1e30f, 1, true},
                      RequirementCase{"NaNMultiplier", 100.0f, kNaN, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExperienceManagerTest, ARequirementOfZeroNeverLoopsAndIsReportedOnce) {
  ExperienceManager& manager = Build(engine::AnimationCurve::Constant(0, 100, 0.0f));
  EXPECT_EQ(levelUps_, 0) << "drawing the empty bar must not level up";
  Gain(5);
  Gain(5);
  Gain(5);
  EXPECT_EQ(levelUps_, 3);
  EXPECT_EQ(PrefManager::GetCanonLevel(), 4);
  EXPECT_EQ(Text(manager), "0/1");
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 1u);
}

}  // namespace
