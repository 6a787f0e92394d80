/*
 * Exercises the companion from its entry into play to its shipped balance: firing rate, patrol,
 * bullet damage and rewards. The level lives in PrefManager and the settings look it up when
 * asked, so a test stores a level first and queries or starts the game afterwards. Build places
 * the companion with a listener that points at it, and the start of the game is the moment the
 * listener brings it in. The last fixture replaces the hand-made curves with the asset files.
 */
#include "combat/Companion.hpp"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "combat/CompanionBullet.hpp"
#include "combat/CompanionSettings.hpp"
#include "combat/RewardedListener.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Assets.hpp"
#include "game/combat/CombatTestFixture.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/GameScenes.hpp"

namespace {

using combat_testing::TargetDouble;

// The real companion template at the bottom of the field, with settings whose curves give
// damage 10 x level and a cooldown of 2 s at level 1 and 1.5 s at level 2, and the listener
// that brings it into play.
class CompanionTest : public combat_testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    BuildScene();
    settings_ = std::make_shared<CompanionSettings>();
    // Both keys carry slope 10, which is also the slope of the line joining them, so the curve is
    // straight between them: level 7 gives 70.
    settings_->damageAnimCurve = engine::AnimationCurve({{0, 0, 10, 10}, {10, 100, 10, 10}});
    // Levels 1 and 2 sit exactly on the keys, so the flat tangents do not affect the two values
    // the tests use.
    settings_->fireCooldownCurve = engine::AnimationCurve({{1, 2.0f, 0, 0}, {2, 1.5f, 0, 0}});
  }

  Companion& Build() {
    engine::GameObject* object = Eng().prefabs().Get(CombatTemplates::kCompanion).Instantiate();
    EXPECT_NE(object, nullptr);
    object->transform().SetPosition({0.0f, CombatTemplates::kCompanionHeight, 0.0f});
    auto* companion = object->GetComponent<Companion>();
    companion->companionSettings = settings_;
    auto& listener =
        engine::GameObject::Create("RewardedListener").AddComponent<RewardedListener>();
    listener.companion = companion;
    // The settings and the listener's reference are in place before this first frame, so code that
    // runs during it already finds them.
    Frames(1);
    return *companion;
  }

  std::shared_ptr<CompanionSettings> settings_;
};

// No level is stored here, so the test relies on a fresh save counting as level 0. Five seconds
// would be enough for two shots even at the slower 2 s cooldown.
TEST_F(CompanionTest, AtLevelZeroTheCompanionStaysOutOfPlay) {
  Companion& companion = Build();
  StartGame();
  Seconds(5.0);
  EXPECT_FALSE(companion.gameObject().ActiveSelf());
  EXPECT_EQ(TakenCount(PoolType::CompanionBullet), 0u);
}

// At level 2 the cooldown is 1.5 s, so shots fall due at 1.5, 3.0, 4.5 and 6.0 s of game time. The
// checks come at 1.45 s (none), 1.55 s (one), 4.55 s (three) and, after the stop, 6.05 s (four).
TEST_F(CompanionTest, OneShotPerCooldownOfGameTimeAndNoneWhileStopped) {
  PrefManager::SetCompanionLevel(2);
  Companion& companion = Build();
  StartGame();
  ASSERT_TRUE(companion.gameObject().ActiveSelf());
  Seconds(1.45);
  EXPECT_EQ(TakenCount(PoolType::CompanionBullet), 0u) << "the first shot waits one cooldown";
  Seconds(0.1);
  EXPECT_EQ(TakenCount(PoolType::CompanionBullet), 1u);
  Seconds(3.0);
  EXPECT_EQ(TakenCount(PoolType::CompanionBullet), 3u);
  engine::Time::SetTimeScale(0.0f);
  // Six seconds is four whole cooldowns, so a timer that ran on real time would show up here as
  // extra shots.
  Seconds(6.0);
  EXPECT_EQ(TakenCount(PoolType::CompanionBullet), 3u);
  engine::Time::SetTimeScale(1.0f);
  Seconds(1.5);
  EXPECT_EQ(TakenCount(PoolType::CompanionBullet), 4u);
  EXPECT_EQ(companion.ShotsFired(), 4);
}

TEST_F(CompanionTest, ItPatrolsBetweenItsLimitsInTwoSecondLegsTurningItsWheel) {
  PrefManager::SetCompanionLevel(1);
  Companion& companion = Build();
  // The limits are replaced before the start, so the first leg already runs towards 6.
  companion.movementLimits = {-6.0f, 6.0f};
  StartGame();
  Frames(1);
  const float wheelStart = companion.companionWheel->transform().LocalEulerAngles().z;
  // The first leg covers only the 6 units from the centre to the right limit in 2 s, so one second
  // in the companion is near 3.
  Seconds(1.0);
  EXPECT_NEAR(companion.transform().Position().x, 3.0f, 0.2f) << "half of the first leg";
  EXPECT_EQ(companion.dir, 1);
  EXPECT_NE(companion.companionWheel->transform().LocalEulerAngles().z, wheelStart);
  // Now 2.1 s in, just past the first turn. The next leg spans all 12 units in the same 2 s, which
  // puts the companion at the left limit after about 4 s.
  Seconds(1.1);
  EXPECT_EQ(companion.dir, -1);
  Seconds(1.9);
  EXPECT_NEAR(companion.transform().Position().x, -6.0f, 0.2f);
  EXPECT_NEAR(companion.transform().Position().y, CombatTemplates::kCompanionHeight, 1e-4f);
}

struct DamageCase {
  int companionLevel;
  int permanentDamageLevel;
};

class CompanionDamageTest : public CompanionTest,
                            public ::testing::WithParamInterface<DamageCase> {};

// The permanent damage level is varied along with the companion level to show that it does not
// enter the result: case {2, 5} must still deal 20.
TEST_P(CompanionDamageTest, ABulletDealsExactlyTheCurvesDamage) {
  PrefManager::SetCompanionLevel(GetParam().companionLevel);
  RaiseDamageLevelTo(GetParam().permanentDamageLevel);
  Build();
  engine::GameObject* object =
      ActionManager::GetItemFromPool.Invoke(PoolType::CompanionBullet, {0, 0, 0}, nullptr);
  ASSERT_NE(object, nullptr);
  auto* bullet = object->GetComponent<CompanionBullet>();
  ASSERT_NE(bullet, nullptr);
  bullet->companionSettings = settings_;
  // Pooling may be switched off, in which case the bullet is destroyed after its hit. The handle
  // can be asked later whether it still exists, where the raw pointer would dangle.
  const engine::Handle<CompanionBullet> shot(bullet);
  TargetDouble& target = MakeTarget({0.0f, 3.0f});
  // Aims straight up from the origin, so the flight passes through the target at height 3.
  object->transform().LookAt(glm::vec3(0.0f, 100.0f, 0.0f));
  bullet->Shoot();
  Seconds(0.5);
  ASSERT_EQ(target.hits.size(), 1u) << "stops at its first enemy";
  EXPECT_FLOAT_EQ(target.hits[0], settings_->GetDamage());
  EXPECT_FLOAT_EQ(target.hits[0], 10.0f * static_cast<float>(GetParam().companionLevel));
  // Back in its pool: parked there, or destroyed when pooling is switched off.
  if (const CompanionBullet* parked = shot.Get()) {
    EXPECT_FALSE(parked->isActive);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CompanionDamageTest,
                         ::testing::Values(DamageCase{1, 0}, DamageCase{2, 5}, DamageCase{7, 12}));

// Each reward adds one level to the stored value, 0 to 2 here, but the companion object stays
// inactive until the game starts.
TEST_F(CompanionTest, TwoRewardsRaiseTheLevelByTwoAndItJoinsTheNextStart) {
  Companion& companion = Build();
  ActionManager::ActivateRewarded.Invoke(RewardedType::Companion);
  ActionManager::ActivateRewarded.Invoke(RewardedType::Companion);
  EXPECT_EQ(PrefManager::GetCompanionLevel(), 2);
  EXPECT_FALSE(companion.gameObject().ActiveSelf()) << "nothing happens before the level starts";
  StartGame();
  EXPECT_TRUE(companion.gameObject().ActiveSelf());
}

// The shipped curves, through the asset loader: a first level that helps, a tenth that is strong.
class CompanionAssetTest : public combat_testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    previousRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    GameScenes::RegisterAssetTypes();
  }
  void TearDown() override {
    // The asset root outlives a single test, so it is put back for the tests that follow.
    engine::Assets::SetRoot(previousRoot_);
    CombatTest::TearDown();
  }
  std::filesystem::path previousRoot_;
};

TEST_F(CompanionAssetTest, TheFirstLevelHelpsAndTheTenthIsStrong) {
  auto settings = ScriptableAssets::Load<CompanionSettings>(CombatTemplates::kCompanionSettings);
  ASSERT_TRUE(settings);
  auto dps = [&settings](int level) {
    // GetDamage and GetFireCooldown take no level, so it has to be stored before they are called.
    // Each call leaves its level stored.
    PrefManager::SetCompanionLevel(level);
    return settings->GetDamage() / settings->GetFireCooldown();
  };
  PrefManager::SetCompanionLevel(1);
  EXPECT_GT(settings->GetDamage(), 0.0f);
  EXPECT_GT(settings->GetFireCooldown(), 0.0f);
  float previous = dps(1);
  for (int level = 2; level <= 10; ++level) {
    EXPECT_GT(dps(level), previous) << "level " << level << " must be stronger";
    previous = dps(level);
  }
  EXPECT_GE(dps(10), 5.0f * dps(1));
}

}  // namespace
