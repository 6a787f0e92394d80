/*
 * Exercises an enemy from its spawn to its end: hits, damage numbers, drops, colour, flash and
 * trigger contacts. Enemies come out of the scene's pools through the action hub, and the
 * fixture's request counts tell how many tokens and ghost texts an action asked for. Global die
 * and destroyed events and the enemy's own damage reports go into one log, so a test can compare
 * their order as well as their number. Time moves only when a test steps frames or seconds, so
 * checks made straight after a hit see the state within the same frame.
 */
#include "enemies/EnemyBase.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "core/registry/MaterialManager.hpp"
#include "enemies/ColorManager.hpp"
#include "enemies/EnemyHealthText.hpp"
#include "enemies/EnemyMeshController.hpp"
#include "enemies/GhostText.hpp"
#include "enemies/IEnemy.hpp"
#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "game/enemies/EnemyTestFixture.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkDataHolder.hpp"
#include "progression/perks/UpgradeManager.hpp"

namespace {

using enemy_testing::ScriptedBullet;

// The colour a renderer's property block gives it (clear when the block has none).
engine::Color BaseColorOf(engine::ShapeRenderer& renderer) {
  // The colour is read from the renderer's own property block and not from its material, because
  // enemies share the material and differ only by block.
  engine::MaterialPropertyBlock block;
  renderer.GetPropertyBlock(block);
  return block.GetColor(engine::Material::kBaseColor).value_or(engine::Color::kClear);
}

// The scene's colour manager (nullptr when the registry has none).
const ColorManager* Colors() {
  return HalvexManagers::Instance()->Manager<ColorManager>(ManagerKind::ColorManager);
}

// Adds an event log to the enemy scene. Listeners are hooked up once the scene stands, and Spawn
// adds the damage reports of each enemy it makes.
class EnemyBaseTest : public enemy_testing::EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    BuildScene();
    ActionManager::OnEnemyDie.Add([this](EnemyBase*) { events_.push_back("die"); });
    ActionManager::OnEnemyDestroyed.Add([this](EnemyBase*) { events_.push_back("destroyed"); });
  }

  // An enemy of `health` from the pool, as the spawner makes one, with its damage reports logged.
  EnemyBase& Spawn(int health, glm::vec3 at = {0.0f, 2.0f, 0.0f}) {
    // The fixture's counting handler also hears this request but answers nullptr, so it records
    // the time of the request without supplying the object.
    engine::GameObject* object =
        ActionManager::GetItemFromPool.Invoke(PoolType::Enemy1, at, nullptr);
    EXPECT_NE(object, nullptr);
    EnemyBase* enemy = object->GetComponent<EnemyBase>();
    // Init comes before the damage listener is added, so the log starts empty of damage whatever
    // Init does.
    enemy->Init(health);
    // The reported number is the health left after the hit, not the size of the hit: 5 health hit
    // for 7.5 logs -2.5.
    enemy->OnGetDamage.Add([this](float h) { events_.push_back("damage " + std::to_string(h)); });
    return *enemy;
  }

  // The catalogue answers GoldDropChance with `power` (and every other perk with 1).
  void UseGoldDropChance(float power) {
    auto perk = std::make_shared<PerkData>();
    perk->upgradeType = UpgradeType::GoldDropChance;
    perk->powerCurve = engine::AnimationCurve({engine::Keyframe{0.0f, power}});
    auto holder = std::make_shared<PerkDataHolder>();
    holder->perkDatas = {perk};
    engine::GameObject::Create("UpgradeManager").AddComponent<UpgradeManager>(holder);
  }

  static std::string Label(const EnemyBase& enemy) {
    return enemy.gameObject().GetComponentInChildren<engine::TextRenderer>()->Text();
  }

  // Kept in order of arrival across all enemies of the test. Tests compare the whole vector, so an
  // extra or missing event fails them too.
  std::vector<std::string> events_;
};

TEST_F(EnemyBaseTest, SpawnSetsTheHealthAndShowsItAsAPlainNumber) {
  EnemyBase& enemy = Spawn(40);
  EXPECT_FLOAT_EQ(enemy.maxHealth, 40.0f);
  EXPECT_FLOAT_EQ(enemy.currentHealth, 40.0f);
  EXPECT_FALSE(enemy.isDead);
  EXPECT_EQ(Label(enemy), "40");
}

// 40 - 27.8 leaves 12.2, which the label rounds up to 13, while the ghost text shows the hit
// itself with one decimal.
TEST_F(EnemyBaseTest, AHitLowersHealthPopsItsDamageAndShowsTheCeiling) {
  EnemyBase& enemy = Spawn(40);
  enemy.GetHit(27.8f);
  EXPECT_NEAR(enemy.currentHealth, 12.2f, 1e-5f);
  EXPECT_EQ(Label(enemy), "13");
  ASSERT_EQ(Taken(PoolType::GhostText), 1);
  std::vector<GhostText*> ghosts = World().FindObjectsOfType<GhostText>();
  ASSERT_EQ(ghosts.size(), 1u);
  EXPECT_EQ(ghosts[0]->text->Text(), "-27.8");
  // Popped u in [0.55, 0.75] above and v in [-0.75, 0.75] beside the enemy.
  const glm::vec3 pop = ghosts[0]->transform().Position();
  // The enemy was spawned at height 2 and x 0, so the pop's offset is y - 2 upwards and x itself
  // sideways. The small slack covers float rounding at the ends of the ranges.
  EXPECT_GE(pop.y - 2.0f, 0.55f - 1e-5f);
  EXPECT_LE(pop.y - 2.0f, 0.75f + 1e-5f);
  EXPECT_LE(std::abs(pop.x), 0.75f + 1e-5f);
  // The expected text is built from the stored health and not from 12.2, since the float result
  // need not print the same six decimals.
  EXPECT_EQ(events_, std::vector<std::string>{"damage " + std::to_string(enemy.currentHealth)});
}

TEST_F(EnemyBaseTest, DamageNumbersHaveExactlyOneDecimal) {
  // The cases cover rounding up (12.46), a padded zero (3.0), a carry into the whole number (1.96)
  // and an amount that rounds to zero but keeps its minus sign (0.04).
  const std::vector<std::pair<float, std::string>> cases = {
      {12.46f, "-12.5"}, {3.0f, "-3.0"}, {0.04f, "-0.0"}, {1.96f, "-2.0"}, {250.14f, "-250.1"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(EnemyBase::DamageText(amount), text) << amount;
}

// The blow is larger than the health left, so health goes below zero instead of stopping there: 5
// - 7.5 = -2.5.
TEST_F(EnemyBaseTest, AKillingHitPopsReportsAndThenDiesWithItsDrops) {
  EnemyBase& enemy = Spawn(5);
  // The handle is taken before the kill because the enemy reference dangles once the frame has
  // ended, while the handle can still be asked whether its object lives.
  const engine::GameObjectHandle object(enemy.gameObject());
  enemy.GetHit(7.5f);
  EXPECT_TRUE(enemy.isDead);
  EXPECT_EQ(Label(enemy), "-2") << "ceiling of -2.5 for the rest of the frame";
  EXPECT_EQ(Taken(PoolType::GhostText), 1);
  EXPECT_EQ(events_,
            (std::vector<std::string>{"damage " + std::to_string(-2.5f), "die", "destroyed"}));
  // A spawn health of 5 has started only its first twenty, hence one token.
  EXPECT_EQ(Taken(PoolType::ExperienceToken), 1);
  Frames(1);
  EXPECT_FALSE(object.IsAlive()) << "destroyed at the end of the frame, not returned";
}

// The first bullet takes 10 down to -2. Had the second counted, health would be -14, with a second
// damage number and another round of death events. Both bullets are still told of the contact,
// since that call does not depend on the enemy being alive.
TEST_F(EnemyBaseTest, AHitOnADeadEnemyIsIgnored) {
  EnemyBase& enemy = Spawn(10);
  ScriptedBullet& first = engine::GameObject::Create("Bullet").AddComponent<ScriptedBullet>();
  ScriptedBullet& second = engine::GameObject::Create("Bullet").AddComponent<ScriptedBullet>();
  first.damage = 12.0f;
  second.damage = 12.0f;
  // Two bullets in the same physics step: the second still reacts to the contact.
  enemy.OnBulletInteractEnter(first);
  enemy.OnBulletInteractEnter(second);
  EXPECT_EQ(first.interactions, 1);
  EXPECT_EQ(second.interactions, 1);
  EXPECT_FLOAT_EQ(enemy.currentHealth, -2.0f);
  EXPECT_EQ(Taken(PoolType::GhostText), 1) << "no damage number for the second";
  EXPECT_EQ(Taken(PoolType::ExperienceToken), 1) << "no second death";
  EXPECT_EQ(events_,
            (std::vector<std::string>{"damage " + std::to_string(-2.0f), "die", "destroyed"}));
}

// The count is the whole twenties in the spawn health plus one: 19 gives 0 + 1, 20 gives 1 + 1 and
// 99 gives 4 + 1. The pairs on either side of 20, 40 and 100 pin where it steps.
TEST_F(EnemyBaseTest, ExperienceTokensDropByStartedTwentiesOfSpawnHealth) {
  const std::vector<std::pair<int, int>> cases = {{2, 1},  {19, 1}, {20, 2}, {39, 2},
                                                  {40, 3}, {99, 5}, {100, 6}};
  for (const auto& [health, tokens] : cases) {
    // Requests add up over the whole test, so each case compares against the count from just
    // before it.
    const int before = Taken(PoolType::ExperienceToken);
    EnemyBase& enemy = Spawn(health);
    // A hit equal to the health leaves exactly zero, which already kills.
    enemy.GetHit(static_cast<float>(health));
    EXPECT_EQ(Taken(PoolType::ExperienceToken) - before, tokens) << "spawn health " << health;
    EXPECT_EQ(EnemyBase::ExperienceTokenCount(static_cast<float>(health)), tokens);
  }
  // A hit that leaves the enemy alive drops nothing.
  const int before = Taken(PoolType::ExperienceToken);
  // Half a point of health remains, so this also shows that an enemy with less than one health is
  // alive.
  Spawn(40).GetHit(39.5f);
  EXPECT_EQ(Taken(PoolType::ExperienceToken), before);
}

// The drop is left to chance in between, so only the two ends are tested, where all 20 kills must
// agree: none drops a coin at 0 and each drops one at 100.5.
TEST_F(EnemyBaseTest, CoinsDropByTheGoldDropChancePower) {
  const std::vector<std::pair<float, int>> cases = {{0.0f, 0}, {100.5f, 20}};
  for (const auto& [power, coins] : cases) {
    // The previous case's manager has to go first, or two would be there to answer for the perk.
    // It is removed at once because no frame runs between the cases to carry out a deferred
    // destruction.
    for (UpgradeManager* old : World().FindObjectsOfType<UpgradeManager>()) {
      World().DestroyImmediate(old->gameObject());
    }
    UseGoldDropChance(power);
    const int before = Taken(PoolType::CoinToken);
    for (int i = 0; i < 20; ++i) Spawn(3).GetHit(5.0f);
    EXPECT_EQ(Taken(PoolType::CoinToken) - before, coins) << "power " << power;
  }
}

// Reaching the base marks the enemy dead and announces only that it was destroyed. Health stays at
// 40, as no damage was dealt, and there is no die event on which drops could follow.
TEST_F(EnemyBaseTest, BreakingOnTheBaseLeavesPlayWithoutDeathOrDrops) {
  EnemyBase& enemy = Spawn(40);
  enemy.EnemyOnBase();
  EXPECT_TRUE(enemy.isDead);
  EXPECT_EQ(events_, std::vector<std::string>{"destroyed"});
  EXPECT_EQ(Taken(PoolType::ExperienceToken), 0);
  EXPECT_EQ(Taken(PoolType::CoinToken), 0);
  // No frame has passed, so the object still exists and the hit reaches an enemy that is already
  // marked dead.
  enemy.GetHit(10.0f);
  EXPECT_EQ(Taken(PoolType::GhostText), 0);
  EXPECT_FLOAT_EQ(enemy.currentHealth, 40.0f);
}

// Health maps to its share of the span between the borders: 21 lies at (21 - 2) / 38 = 0.5. Values
// below 2 or above 40 take the nearest end colour. The manager here is a local one with its own
// red to blue gradient, apart from the scene's.
TEST_F(EnemyBaseTest, TheColourFollowsHealthThroughTheGradientBetweenTheBorders) {
  ColorManager colors;
  colors.enemyLevelGradient = engine::Gradient({{engine::Color{1.0f, 0.0f, 0.0f, 1.0f}, 0.0f},
                                                {engine::Color{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f}},
                                               {});
  colors.levelBorders = {2.0f, 40.0f};
  const engine::Color start = colors.enemyLevelGradient.Evaluate(0.0f);
  const engine::Color middle = colors.enemyLevelGradient.Evaluate(0.5f);
  const engine::Color end = colors.enemyLevelGradient.Evaluate(1.0f);
  const std::vector<std::pair<float, engine::Color>> cases = {
      {2.0f, start}, {21.0f, middle}, {40.0f, end}, {-5.0f, start}, {1.0f, start}, {400.0f, end}};
  for (const auto& [health, color] : cases) {
    const engine::Color got = colors.GetEnemyColor(health);
    // Green is 0 in both gradient keys, so red and blue are enough to tell the colours apart.
    EXPECT_NEAR(got.r, color.r, 1e-5f) << health;
    EXPECT_NEAR(got.b, color.b, 1e-5f) << health;
  }
}

// The second hit lands 0.05 s into the flash and moves its end. The flash still shows 0.1 s after
// the first hit and is over 0.1 s after the second, when the colour is that of 40 - 19 - 2 = 19
// health.
TEST_F(EnemyBaseTest, HitsFlashTheSharedFlashMaterialThenRecolourByHealth) {
  EnemyBase& enemy = Spawn(40);
  auto* renderer = enemy.gameObject().GetComponentInChildren<engine::ShapeRenderer>();
  // Held from before the first hit, so the test can tell that the very same material comes back
  // after the flash.
  const std::shared_ptr<engine::Material> shared = renderer->SharedMaterial();
  ASSERT_NE(shared, nullptr);
  const ColorManager* colors = Colors();
  ASSERT_NE(colors, nullptr);
  const auto baseColor = [renderer] { return BaseColorOf(*renderer); };
  EXPECT_EQ(baseColor(), colors->GetEnemyColor(40.0f));

  enemy.GetHit(19.0f);
  const MaterialManager* materials = HalvexManagers::Instance()->MaterialManager();
  ASSERT_NE(materials, nullptr);
  EXPECT_EQ(renderer->SharedMaterial(), materials->flashMaterial);
  EXPECT_EQ(baseColor(), colors->GetEnemyColor(40.0f)) << "recoloured when the flash ends";
  Seconds(0.05);
  enemy.GetHit(2.0f);  // restarts the flash
  Seconds(0.05);
  EXPECT_EQ(renderer->SharedMaterial(), materials->flashMaterial);
  Seconds(0.05);
  EXPECT_EQ(renderer->SharedMaterial(), shared);
  EXPECT_EQ(baseColor(), colors->GetEnemyColor(19.0f));
  EXPECT_EQ(shared->BaseColor(), engine::Color::kWhite) << "the shared material is never changed";
}

// The hits span far more time than one flash, so a flash that ran from the first hit alone would
// have ended in the loop. The colour from before the first hit stays in the block until the flash
// is over.
TEST_F(EnemyBaseTest, EveryHitDuringAFlashMovesItsEndAndTheLastHealthShowsAfterIt) {
  EnemyBase& enemy = Spawn(100);
  auto* renderer = enemy.gameObject().GetComponentInChildren<engine::ShapeRenderer>();
  const std::shared_ptr<engine::Material> shared = renderer->SharedMaterial();
  const ColorManager* colors = Colors();
  ASSERT_NE(colors, nullptr);
  const auto baseColor = [renderer] { return BaseColorOf(*renderer); };
  // Five hits 0.04 s apart: together far longer than one flash, each within the last one's.
  for (int i = 0; i < 5; ++i) {
    enemy.GetHit(10.0f);
    EXPECT_NE(renderer->SharedMaterial(), shared) << "hit " << i;
    Seconds(0.04);
    EXPECT_NE(renderer->SharedMaterial(), shared) << "after hit " << i;
    EXPECT_EQ(baseColor(), colors->GetEnemyColor(100.0f)) << "after hit " << i;
  }
  // Together with the last 0.04 s of the loop this is 0.09 s after the fifth hit, enough for the
  // flash to end.
  Seconds(0.05);
  EXPECT_EQ(renderer->SharedMaterial(), shared);
  EXPECT_EQ(baseColor(), colors->GetEnemyColor(50.0f));

  enemy.GetHit(20.0f);  // after the flash ended: a new one
  EXPECT_NE(renderer->SharedMaterial(), shared);
  Seconds(0.1);
  EXPECT_EQ(renderer->SharedMaterial(), shared);
  // 100 less five hits of 10 and one of 20 is 30, which lies (30 - 2) / 38, about 0.74, of the way
  // between the scene's colour borders.
  EXPECT_EQ(baseColor(), colors->GetEnemyColor(30.0f));
}

// The flash counts game time: a full second passes at time scale 0 without ending it, and 0.1 s at
// normal scale does.
TEST_F(EnemyBaseTest, APausedGameHoldsTheFlash) {
  EnemyBase& enemy = Spawn(40);
  auto* renderer = enemy.gameObject().GetComponentInChildren<engine::ShapeRenderer>();
  const std::shared_ptr<engine::Material> shared = renderer->SharedMaterial();
  enemy.GetHit(1.0f);
  engine::Time::SetTimeScale(0.0f);
  Seconds(1.0);
  EXPECT_NE(renderer->SharedMaterial(), shared);
  engine::Time::SetTimeScale(1.0f);
  Seconds(0.1);
  EXPECT_EQ(renderer->SharedMaterial(), shared);
}

// The text starts at scale 0.4, reaches 0.75 * 1.3 = 0.975 by 0.3 s, and has risen 0.75 and been
// given back by 0.55 s.
TEST_F(EnemyBaseTest, AGhostTextSwellsRisesAndGoesBackToItsPool) {
  Spawn(40).GetHit(1.0f);
  GhostText* ghost = World().FindObjectsOfType<GhostText>().at(0);
  // The handle serves both builds below, since without pooling the ghost pointer is no longer
  // valid at the end.
  const engine::GameObjectHandle object(ghost->gameObject());
  const glm::vec3 start = ghost->transform().Position();
  EXPECT_FLOAT_EQ(ghost->transform().LocalScale().x, 0.4f);
  Seconds(0.3);
  EXPECT_NEAR(ghost->transform().LocalScale().x, 0.75f * 1.3f, 1e-4f);
  const float risen = ghost->transform().Position().y - start.y;
  EXPECT_GT(risen, 0.5f) << "most of the rise is done";
  Seconds(0.25);
#if defined(BS_DISABLE_POOLING) && BS_DISABLE_POOLING
  EXPECT_FALSE(object.IsAlive()) << "given back, which destroys it without pooling";
#else
  ASSERT_TRUE(object.IsAlive());
  EXPECT_FALSE(object->ActiveSelf()) << "back in its pool";
  EXPECT_NEAR(ghost->transform().Position().y - start.y, 0.75f, 1e-4f);
  // A full idle count shows that the one text taken has returned.
  EXPECT_EQ(pool_->IdleCount(PoolType::GhostText),
            static_cast<std::size_t>(EnemyTemplates::kGhostTextPoolSize));
#endif
}

TEST_F(EnemyBaseTest, TheEnemyTellsWhatItsTriggerTouches) {
  // Stands in for the base: it counts the contact and, by calling EnemyOnBase, marks the enemy
  // dead, which is what silences any further contact.
  struct Catcher final : engine::Component, IEnemy {
    int caught = 0;
    void OnEnemyInteractEnter(EnemyBase& enemy) override {
      ++caught;
      enemy.EnemyOnBase();
    }
  };
  engine::GameObject& floor = engine::GameObject::Create("Floor");
  floor.transform().SetPosition({0.0f, -1.0f, 0.0f});
  floor.AddComponent<engine::BoxCollider2D>(glm::vec2{6.0f, 0.5f}).SetTrigger(true);
  Catcher& catcher = floor.AddComponent<Catcher>();
  Spawn(10, {0.0f, 1.0f, 0.0f});
  Seconds(3.0);
  EXPECT_EQ(catcher.caught, 1) << "the body and its trigger touch, but a dead enemy tells no more";
  EXPECT_EQ(events_, std::vector<std::string>{"destroyed"});

  // Two contacts reported in the same step (its body and its trigger): only the first counts.
  EnemyBase& second = Spawn(10, {4.0f, 6.0f, 0.0f});
  auto* floorCollider = floor.GetComponent<engine::BoxCollider2D>();
  second.OnTriggerEnter2D(*floorCollider);
  second.OnTriggerEnter2D(*floorCollider);
  EXPECT_EQ(catcher.caught, 2);
}

}  // namespace
