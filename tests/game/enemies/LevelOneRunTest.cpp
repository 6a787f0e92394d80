#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "enemies/BaseManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/EnemySpawner.hpp"
#include "enemies/RopeTrigger.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/StandardSystems.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/NullBackend.hpp"
#include "game/GameTestFixture.hpp"
#include "game/enemies/EnemyTestFixture.hpp"
#include "progression/screens/PlayButton.hpp"
#include "scenes/GameScenes.hpp"
#include "sdk/HalvRemoteConfig.hpp"

namespace {

using enemy_testing::ScriptedBullet;

// Level 1 of the real game in a headless engine, from the boot scene on, with a short wave from
// the remote funnel. A scripted gunner stands in for aiming: every 0.1 s of game time it hits
// the lowest live barrel below `reach` with a scripted bullet through the enemy's bullet contact.
// Whatever the real cannon adds only helps; the level ends by the real rules either way.
class LevelOneRunTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    HalvRemoteConfig::ResetInstance();
    engine::Random::InitState(7);
    engine::Random::UseSeededUniqueIds(7);
  }
  void TearDown() override {
    HalvRemoteConfig::ResetInstance();
    engine::Random::Reset();
    GameTest::TearDown();
  }

  void StartLevel(const std::string& funnel) {
    // No cannon level-ups: their perk panel would stop game time in the middle of the run.
    ASSERT_TRUE(HalvRemoteConfig::Instance().LoadOverridesFromJson(
        R"({"experience_mult": 1000000, "level_settings_funnel": ")" + funnel + R"("})"));
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    engine::StandardSystems::Install(Eng(), std::make_unique<engine::NullBackend>());
    GameScenes::Register(Eng(), DataDir());
    ASSERT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
    ASSERT_TRUE(RunBootToGameScene());
    Frames(2);
    ActionManager::OnEnemyDie.Add([this](EnemyBase*) { ++died_; });
    ActionManager::OnEnemyDestroyed.Add([this](EnemyBase*) { ++destroyed_; });
    GameManager::Instance()->GameWin.Add([this] { ends_.push_back("win"); });
    GameManager::Instance()->GameFail.Add([this] { ends_.push_back("fail"); });
    PlayButton* play = World().FindObjectOfType<PlayButton>();
    ASSERT_NE(play, nullptr);
    play->ButtonClick();
    ASSERT_TRUE(GameManager::Instance()->ExecuteGame());
    bullet_ = &engine::GameObject::Create("ScriptedBullet").AddComponent<ScriptedBullet>();
  }

  // Plays until the level ends or `seconds` of game time have passed.
  void Play(double seconds, float reach, float damage) {
    bullet_->damage = damage;
    const double until = engine::Time::GameTime() + seconds;
    const double realLimit = engine::Time::RealTime() + 2.0 * seconds;
    double nextShot = engine::Time::GameTime();
    while (engine::Time::GameTime() < until && ends_.empty()) {
      ASSERT_LT(engine::Time::RealTime(), realLimit) << "game time stopped";
      Frames(1);
      if (reach <= -100.0f || engine::Time::GameTime() < nextShot) continue;
      nextShot += 0.1;
      EnemyBase* target = nullptr;
      for (EnemyBase* enemy : World().FindObjectsOfType<EnemyBase>()) {
        const float y = enemy->transform().Position().y;
        if (enemy->isDead || y > reach) continue;
        if (target == nullptr || y < target->transform().Position().y) target = enemy;
      }
      if (target != nullptr) target->OnBulletInteractEnter(*bullet_);
    }
  }

  ScriptedBullet* bullet_ = nullptr;
  int died_ = 0;
  int destroyed_ = 0;
  std::vector<std::string> ends_;
};

TEST_F(LevelOneRunTest, AWaveShotDownCompletelyWinsTheLevel) {
  StartLevel("20/0.3/2/40");
  const EnemySpawner* spawner = World().FindObjectOfType<EnemySpawner>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->levelSettings.totalBarrelCount, 20);
  Play(60.0, 5.0f, 8.0f);

  EXPECT_EQ(ends_, std::vector<std::string>{"win"});
  EXPECT_FALSE(GameManager::Instance()->ExecuteGame());
  EXPECT_EQ(destroyed_, 20);
  EXPECT_EQ(spawner->currentEnemyCount, 20);
  EXPECT_GE(died_, 15) << "most of the wave was shot down, not broken on the base";
  EXPECT_GE(bullet_->interactions, died_);
  const BaseManager* base = ActionManager::BaseManager.Invoke();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->currentHealth, base->maxHealth - (destroyed_ - died_));
  EXPECT_FALSE(base->isGameFailed);
  Frames(2);
  EXPECT_NE(World().Find("WinPanel"), nullptr);
  EXPECT_EQ(World().Find("FailPanel"), nullptr);
  EXPECT_TRUE(World().FindObjectsOfType<EnemyBase>().empty());
}

TEST_F(LevelOneRunTest, AnUndefendedWaveBreaksTheBaseAndFailsTheLevel) {
  // Barrels far too tough for any cannon: those that miss the rope reach the base.
  StartLevel("30/0.3/100000/100001");
  Play(60.0, -1000.0f, 0.0f);

  EXPECT_EQ(ends_, std::vector<std::string>{"fail"});
  const BaseManager* base = ActionManager::BaseManager.Invoke();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->maxHealth, 5) << "permanent BaseHealth level 0";
  EXPECT_EQ(base->currentHealth, 0);
  EXPECT_TRUE(base->isGameFailed);
  EXPECT_EQ(died_, 0);
  EXPECT_EQ(destroyed_, 5) << "the fifth barrel at the base failed the level";
  const RopeTrigger* rope = World().FindObjectOfType<RopeTrigger>();
  ASSERT_NE(rope, nullptr);
  EXPECT_GT(rope->enemiesInRange.size(), 0u) << "some barrels came to rest on the rope";

  // The rest of the wave keeps coming after the failure and breaks on the base for nothing.
  Seconds(20.0);
  EXPECT_EQ(base->currentHealth, 0);
  EXPECT_EQ(ends_, std::vector<std::string>{"fail"});
  EXPECT_EQ(World().FindObjectOfType<EnemySpawner>()->currentEnemyCount, destroyed_);
  EXPECT_GT(destroyed_, 5);
  EXPECT_NE(World().Find("FailPanel"), nullptr);
}

}  // namespace
