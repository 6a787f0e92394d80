/*
 * Follows the health of the player's base from its first frame to the lost level. Enemies taken
 * from the pool are handed to the base, which loses health, tells its bar through OnGetHit and
 * raises GameFail when nothing is left. The fixture logs those events as text, so a test can
 * compare a whole sequence at once. BuildBase has to run before the other helpers, as it creates
 * the bar they look at.
 */
#include "enemies/BaseManager.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "enemies/BaseHealthBar.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/TextRenderer.hpp"
#include "game/enemies/EnemyTestFixture.hpp"

namespace {

class BaseManagerTest : public enemy_testing::EnemyTest {
 protected:
  // The base with its bar (a fill object and a text), past its first frame; every OnGetHit and
  // every level end is logged.
  BaseManager& BuildBase(int baseHealthLevel) {
    BuildScene(baseHealthLevel);
    engine::GameObject& object = engine::GameObject::Create("Base");
    engine::GameObject& barObject = engine::GameObject::Create("HealthBar", &object.transform());
    auto& bar = barObject.AddComponent<BaseHealthBar>();
    fill_ = &engine::GameObject::Create("Fill", &barObject.transform());
    // The height of 0.5 differs from the full width of 1, so an update that also scaled y would be
    // noticed.
    fill_->transform().SetLocalScale({1.0f, 0.5f, 1.0f});
    bar.bar = fill_;
    bar.healthText = &engine::GameObject::Create("Text", &barObject.transform())
                          .AddComponent<engine::TextRenderer>();
    BaseManager& base = object.AddComponent<BaseManager>();
    // Joined before the first frame runs, so the opening report of full health is the first entry
    // in hits_.
    base.OnGetHit.Add([this](int current, int max) {
      hits_.push_back(std::to_string(current) + "/" + std::to_string(max));
    });
    Game().GameWin.Add([this] { ends_.push_back("win"); });
    Game().GameFail.Add([this] { ends_.push_back("fail"); });
    Frames(1);
    return base;
  }

  // An enemy from the pool that reaches the base.
  void EnemyAtBase(BaseManager& base) {
    engine::GameObject* object =
        ActionManager::GetItemFromPool.Invoke(PoolType::Enemy1, {0.0f, 0.0f, 0.0f}, nullptr);
    // A failed ASSERT leaves only this helper, not the test that called it, and it requires the
    // helper to return void.
    ASSERT_NE(object, nullptr);
    EnemyBase* enemy = object->GetComponent<EnemyBase>();
    enemy->Init(40);
    // Hands the enemy over directly, so these tests need no falling and no collision.
    base.OnEnemyInteractEnter(*enemy);
    EXPECT_TRUE(enemy->isDead);
  }

  std::string BarText() const {
    // The text is a sibling of the fill, so the search goes up to the bar and down again by name.
    return fill_->transform()
        .Parent()
        ->Find("Text")
        ->gameObject()
        .GetComponent<engine::TextRenderer>()
        ->Text();
  }

  // Borrowed from the scene, which owns the object; null until BuildBase has run.
  engine::GameObject* fill_ = nullptr;
  std::vector<std::string> hits_;
  std::vector<std::string> ends_;
};

TEST_F(BaseManagerTest, HealthIsFiveTimesThePermanentLevelPlusFive) {
  const std::vector<std::pair<int, int>> cases = {{0, 5}, {1, 10}, {4, 25}};
  for (const auto& [level, health] : cases) EXPECT_EQ(BaseManager::HealthForLevel(level), health);

  BaseManager& base = BuildBase(4);
  EXPECT_EQ(base.maxHealth, 25);
  EXPECT_EQ(base.currentHealth, 25);
  EXPECT_EQ(hits_, std::vector<std::string>{"25/25"}) << "the bar is shown full on the first frame";
  EXPECT_FLOAT_EQ(fill_->transform().LocalScale().x, 1.0f);
  EXPECT_EQ(BarText(), "25");
  // The base answers this hub slot with itself, which is how other code finds it without holding a
  // reference.
  EXPECT_EQ(ActionManager::BaseManager.Invoke(), &base);
}

TEST_F(BaseManagerTest, TheFifthEnemyAtALevelZeroBaseFailsTheLevelOnce) {
  BaseManager& base = BuildBase(0);
  Game().GameStart.Invoke();
  for (int i = 0; i < 4; ++i) EnemyAtBase(base);
  // Each enemy costs one point: 5 - 4 = 1, and the fill's width is the share left, 1 / 5 = 0.2.
  EXPECT_EQ(base.currentHealth, 1);
  EXPECT_NEAR(fill_->transform().LocalScale().x, 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(fill_->transform().LocalScale().y, 0.5f) << "y and z are kept";
  EXPECT_TRUE(ends_.empty());

  EnemyAtBase(base);
  EXPECT_EQ(ends_, std::vector<std::string>{"fail"});
  EXPECT_TRUE(base.isGameFailed);
  EXPECT_FLOAT_EQ(fill_->transform().LocalScale().x, 0.0f);
  EXPECT_EQ(BarText(), "0");

  EnemyAtBase(base);  // the rest of the wave breaks here without changing anything
  EXPECT_EQ(base.currentHealth, 0);
  EXPECT_EQ(ends_, std::vector<std::string>{"fail"});
  // Six entries for six enemies, but the first is the opening report; the sixth enemy adds none.
  EXPECT_EQ(hits_, (std::vector<std::string>{"5/5", "4/5", "3/5", "2/5", "1/5", "0/5"}));
}

TEST_F(BaseManagerTest, NoFailureFollowsAWin) {
  BaseManager& base = BuildBase(0);
  Game().GameStart.Invoke();
  Game().GameWin.Invoke();
  // Health still falls to 0 after the win, but the failure is held back, so the log keeps only the
  // win raised above.
  for (int i = 0; i < 5; ++i) base.GetHit();
  EXPECT_EQ(base.currentHealth, 0);
  EXPECT_FALSE(base.isGameFailed);
  EXPECT_EQ(ends_, std::vector<std::string>{"win"});
}

TEST_F(BaseManagerTest, TheGameStartReadsTheLevelAgainWithoutTellingTheBar) {
  BaseManager& base = BuildBase(0);
  RaiseBaseHealthLevelTo(1);
  Game().GameStart.Invoke();
  EXPECT_EQ(base.maxHealth, 10);
  EXPECT_EQ(base.currentHealth, 10);
  // Health is now 5 * 1 + 5 = 10, yet no new report was sent, so the last one the bar received is
  // still 5/5.
  EXPECT_EQ(hits_, std::vector<std::string>{"5/5"});
}

TEST_F(BaseManagerTest, ABaseHealthUpgradeRefillsTheBaseToItsNewMaximum) {
  BaseManager& base = BuildBase(0);
  Game().GameStart.Invoke();
  EnemyAtBase(base);
  EnemyAtBase(base);
  ActionManager::PermaUpgrade.Invoke(PermaUpgradeType::Damage);
  ActionManager::PermaUpgrade.Invoke(PermaUpgradeType::CoinIncome);
  EXPECT_EQ(base.currentHealth, 3) << "other upgrades are ignored";
  // The level has to be raised before the event, because the base works out its new maximum when
  // the event arrives: 5 * 2 + 5 = 15. The damage taken before is gone as well.
  RaiseBaseHealthLevelTo(2);
  ActionManager::PermaUpgrade.Invoke(PermaUpgradeType::BaseHealth);
  EXPECT_EQ(base.maxHealth, 15);
  EXPECT_EQ(base.currentHealth, 15);
  EXPECT_EQ(hits_.back(), "15/15");
  EXPECT_EQ(BarText(), "15");
}

TEST_F(BaseManagerTest, AnEnemyAtTheBaseIsDestroyedButDoesNotDie) {
  BaseManager& base = BuildBase(0);
  int died = 0;
  int destroyed = 0;
  // The hub has two events for the end of an enemy. Reaching the base raises only the destroyed
  // one, so listeners that reward a kill stay quiet and no experience token leaves the pool.
  ActionManager::OnEnemyDie.Add([&died](EnemyBase*) { ++died; });
  ActionManager::OnEnemyDestroyed.Add([&destroyed](EnemyBase*) { ++destroyed; });
  Game().GameStart.Invoke();
  EnemyAtBase(base);
  EXPECT_EQ(died, 0);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Taken(PoolType::ExperienceToken), 0);
}

}  // namespace
