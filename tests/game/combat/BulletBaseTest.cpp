/*
 * Checks how the three bullet kinds deal damage, use up their hit counts, turn, expire and get
 * reused. A case sets the power values first, then builds the scene and launches, because a bullet
 * picks up its count when it is taken from the pool. Some tests fly the bullet through real
 * collisions over game time; others call its reactions directly to check one step alone. With
 * pooling on, ended standard and piercing copies go back to the pool, while ricochet copies are
 * destroyed, so tests that may outlive a bullet hold an object handle.
 */
#include "combat/BulletBase.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/PierceBullet.hpp"
#include "combat/RicochetBullet.hpp"
#include "combat/StandradBullet.hpp"
#include "combat/Wall.hpp"
#include "core/save/GameData.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/combat/CombatTestFixture.hpp"

namespace {

using combat_testing::CombatTest;
using combat_testing::kPooling;
using combat_testing::TargetDouble;

class BulletTest : public CombatTest {
 protected:
  // Needs a bullet whose object still exists. After time has passed, check a handle with IsAlive
  // first, since an ended ricochet bullet is destroyed and the reference would dangle.
  static bool InFlight(const BulletBase& bullet) {
    return bullet.isActive && bullet.gameObject().ActiveInHierarchy();
  }
};

// The bonus grows by 0.13 a level: level 5 gives 1 + 5 x 0.13 = 1.65 and level 2 gives 1.26. A
// critical multiplies by CritDamage itself, so 10 x 2 x 1.65 = 33, and without one CritDamage
// plays no part: 10 x 1.65 = 16.5.
TEST_F(BulletTest, DamageIsAttackTimesCritTimesThePermanentDamageBonus) {
  struct Case {
    std::string name;
    float attack;
    float critChance;
    float critDamage;
    int damageLevel;
    float expected;
  };
  const std::vector<Case> cases = {
      {"the worked example: 10 x 2 x 1.65", 10.0f, 101.0f, 2.0f, 5, 33.0f},
      {"no critical chance", 10.0f, 0.0f, 2.0f, 5, 16.5f},
      {"no bonus at level 0", 10.0f, 0.0f, 2.0f, 0, 10.0f},
      {"critical above 100, level 2", 4.0f, 150.0f, 3.0f, 2, 4.0f * 3.0f * 1.26f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    powers_.Set(UpgradeType::AttackPower, c.attack);
    powers_.Set(UpgradeType::CritChance, c.critChance);
    powers_.Set(UpgradeType::CritDamage, c.critDamage);
    BuildScene();
    RaiseDamageLevelTo(c.damageLevel);
    for (const PoolType kind :
         {PoolType::StandardBullet, PoolType::PierceBullet, PoolType::RicochetBullet}) {
      BulletBase& bullet = Launch(kind, {0.0f, 0.0f});
      // Deterministic either way: the chance is 0 or above every draw.
      for (int i = 0; i < 50; ++i) EXPECT_NEAR(bullet.GetBulletDamage(), c.expected, 1e-4f);
    }
  }
}

// The second reading uses the same bullet with no relaunch, so a level cached at launch or in the
// game's own data manager would still give 10 instead of 23.
TEST_F(BulletTest, EveryHitReadsThePermanentLevelFromItsFile) {
  BuildScene();
  BulletBase& bullet = Launch(PoolType::StandardBullet, {0.0f, 0.0f});
  EXPECT_NEAR(bullet.GetBulletDamage(), 10.0f, 1e-4f);
  // Another writer changes the file between two hits.
  Halvex::DataManager other{engine::FileStore(DataDir())};
  other.WriteJson<GameData>(GameData{{{PermaUpgradeType::Damage, 10}}});
  EXPECT_NEAR(bullet.GetBulletDamage(), 10.0f * 2.3f, 1e-4f);
}

// The count is the number of enemies a bullet may damage, with the last one ending it. The power
// is a float cut down to a whole number, so 3.9 gives three hits, and a power of 0 still allows
// the first hit. A standard bullet ignores both powers.
TEST_F(BulletTest, EachKindEndsAfterItsCountOfEnemies) {
  struct Case {
    std::string name;
    PoolType kind;
    float count;  // Piercing or Ricochet power
    std::vector<std::size_t> hits;
  };
  const std::vector<Case> cases = {
      {"standard ends at the first", PoolType::StandardBullet, 3.0f, {1, 0, 0, 0}},
      {"piercing 3 damages three", PoolType::PierceBullet, 3.0f, {1, 1, 1, 0}},
      {"piercing 3.9 truncates to three", PoolType::PierceBullet, 3.9f, {1, 1, 1, 0}},
      {"piercing 0 ends at the first", PoolType::PierceBullet, 0.0f, {1, 0, 0, 0}},
      {"ricochet 1 ends at the first", PoolType::RicochetBullet, 1.0f, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    powers_.Set(UpgradeType::Piercing, c.count);
    powers_.Set(UpgradeType::Ricochet, c.count);
    BuildScene(100.0f, false, 1);
    std::vector<TargetDouble*> targets;
    // The targets stand in a line straight up the bullet's path, so they are met in index order
    // and `hits` can be compared by index.
    for (const float y : {2.0f, 4.0f, 6.0f, 8.0f}) targets.push_back(&MakeTarget({0.0f, y}));
    Frames(1);
    BulletBase& bullet = Launch(c.kind, {0.0f, 0.0f});
    const engine::GameObjectHandle object(bullet.gameObject());
    // At 60 units a second this covers 30 units, well past the last target at 8, so a target
    // without a hit was passed over and not merely unreached.
    Seconds(0.5);
    for (std::size_t i = 0; i < targets.size(); ++i) {
      EXPECT_EQ(targets[i]->hits.size(), c.hits[i]) << "target " << i;
      for (const float damage : targets[i]->hits) EXPECT_NEAR(damage, 10.0f, 1e-4f);
    }
    if (c.kind == PoolType::RicochetBullet) {
      EXPECT_FALSE(object.IsAlive()) << "a ricochet bullet's object is destroyed";
      EXPECT_EQ(pool_->IdleCount(c.kind), 0u);
    } else if (kPooling) {
      // The order matters: the handle must be alive before it is followed to read ActiveSelf.
      ASSERT_TRUE(object.IsAlive());
      EXPECT_FALSE(object->ActiveSelf());
      EXPECT_EQ(pool_->IdleCount(c.kind), 1u) << "back in its pool";
    } else {
      EXPECT_FALSE(object.IsAlive()) << "returned, and without pooling destroyed";
    }
  }
}

// Three enemies use up a count of 3: the first two each turn the bullet and leave it flying, the
// third ends it. The count then stays at 0 instead of going negative.
TEST_F(BulletTest, RicochetReaimsUpTheFieldAfterAnEnemyAndKeepsFlying) {
  powers_.Set(UpgradeType::Ricochet, 3.0f);
  BuildScene();
  auto& bullet = static_cast<RicochetBullet&>(Launch(PoolType::RicochetBullet, {1.0f, 2.0f}));
  EXPECT_EQ(bullet.ricochetCount, 3);

  engine::Random::InitState(99);
  // Draws the values the bullet is about to draw, then seeds again so it gets the same ones.
  // Upward comes before sideways; swapping the two draws here or in the bullet breaks the match.
  // The upward part is at least 0.5, so the new direction always leads up the field.
  const float up = engine::Random::Range(0.5f, 2.5f);
  const float side = engine::Random::Range(-5.0f, 5.0f);
  engine::Random::InitState(99);
  bullet.OnEnemyInteract();
  EXPECT_EQ(bullet.ricochetCount, 2);
  EXPECT_TRUE(InFlight(bullet));
  const glm::vec3 expected = glm::normalize(glm::vec3(side, up, 0.0f));
  const glm::vec3 forward = bullet.transform().Forward();
  EXPECT_NEAR(forward.x, expected.x, 1e-4f);
  EXPECT_NEAR(forward.y, expected.y, 1e-4f);
  EXPECT_NEAR(bullet.body->LinearVelocity().x, expected.x * 60.0f, 1e-3f);
  EXPECT_NEAR(bullet.body->LinearVelocity().y, expected.y * 60.0f, 1e-3f);

  bullet.OnEnemyInteract();
  EXPECT_TRUE(InFlight(bullet));
  bullet.OnEnemyInteract();
  EXPECT_FALSE(bullet.isActive);
  // Later reactions of an ended bullet change nothing.
  bullet.OnEnemyInteract();
  EXPECT_EQ(bullet.ricochetCount, 0);
}

// The part of the flight along the normal changes sign and the rest stays. For the left wall,
// (-0.6, 0.8) against (1, 0) has -0.6 along the normal, and taking twice that away gives (0.6,
// 0.8). Velocity must turn with the forward axis and keep its speed of 60.
TEST_F(BulletTest, ReflectionMirrorsTheFlightAboutTheNormal) {
  struct Case {
    std::string name;
    glm::vec3 normal;
    glm::vec2 in;
    glm::vec2 out;
  };
  const std::vector<Case> cases = {
      {"left wall", {1, 0, 0}, {-0.6f, 0.8f}, {0.6f, 0.8f}},
      {"right wall", {-1, 0, 0}, {0.6f, 0.8f}, {-0.6f, 0.8f}},
      {"a ceiling", {0, -1, 0}, {0.6f, 0.8f}, {0.6f, -0.8f}},
  };
  BuildScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& bullet =
        static_cast<RicochetBullet&>(Launch(PoolType::RicochetBullet, {0.0f, 0.0f}, c.in));
    const int count = bullet.ricochetCount;
    bullet.Reflect(c.normal);
    const glm::vec3 forward = bullet.transform().Forward();
    EXPECT_NEAR(forward.x, c.out.x, 1e-4f);
    EXPECT_NEAR(forward.y, c.out.y, 1e-4f);
    EXPECT_NEAR(bullet.body->LinearVelocity().x, c.out.x * 60.0f, 1e-3f);
    EXPECT_EQ(bullet.ricochetCount, count) << "a bounce uses up nothing";
  }
}

// The wall's parent faces +x, so the sign of the flight along that axis decides. At -0.6 the
// bullet is going into the wall and is mirrored; at 0.6 it is already leaving, and a second
// mirroring would send it back into the wall.
TEST_F(BulletTest, AWallTurnsARicochetBulletOnlyWhileItHeadsIntoTheWall) {
  struct Case {
    std::string name;
    glm::vec2 in;
    glm::vec2 out;
  };
  const std::vector<Case> cases = {
      {"heading into the wall", {-0.6f, 0.8f}, {0.6f, 0.8f}},
      {"already heading back into the field", {0.6f, 0.8f}, {0.6f, 0.8f}},
  };
  BuildScene();
  engine::GameObject& pivot = engine::GameObject::Create("LeftWallNormal");
  pivot.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  Wall& wall = engine::GameObject::Create("LeftWall", &pivot.transform()).AddComponent<Wall>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& bullet =
        static_cast<RicochetBullet&>(Launch(PoolType::RicochetBullet, {0.0f, 0.0f}, c.in));
    // Called directly, without a collider on the wall, so only the direction rule is tested here
    // and not the contact.
    bullet.OnWallInteractEnter(wall);
    EXPECT_NEAR(bullet.transform().Forward().x, c.out.x, 1e-4f);
    EXPECT_NEAR(bullet.transform().Forward().y, c.out.y, 1e-4f);
  }
}

TEST_F(BulletTest, OnlyRicochetBulletsBounceOffASideWall) {
  struct Case {
    std::string name;
    PoolType kind;
    bool bounces;
  };
  const std::vector<Case> cases = {
      {"ricochet", PoolType::RicochetBullet, true},
      {"standard", PoolType::StandardBullet, false},
      {"piercing", PoolType::PierceBullet, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    BuildScene();
    // The left wall, built the way the field builds it: its parent's forward axis points into
    // the field.
    engine::GameObject& pivot = engine::GameObject::Create("LeftWallNormal");
    pivot.transform().SetPosition({-5.7f, 0.0f, 0.0f});
    pivot.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine::GameObject& wall = engine::GameObject::Create("LeftWall", &pivot.transform());
    // Undoes the parent's quarter turn, so the box lies flat in the field's plane while the
    // parent's forward axis still serves as the normal.
    wall.transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    wall.AddComponent<engine::BoxCollider2D>(glm::vec2{0.6f, 24.0f});
    wall.AddComponent<Wall>();
    Frames(1);
    BulletBase& bullet = Launch(c.kind, {-3.0f, 0.0f}, glm::normalize(glm::vec2(-1.0f, 1.0f)));
    // The box is 0.6 wide around x = -5.7, so its inner face is at -5.4, 2.4 units from the
    // launch. The sideways speed is 60 x 0.707, about 42, so contact comes after roughly 0.06 s
    // and 0.2 s leaves time for the bounce to show.
    Seconds(0.2);
    const glm::vec3 forward = bullet.transform().Forward();
    EXPECT_NEAR(forward.x, (c.bounces ? 1.0f : -1.0f) * std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.y, std::sqrt(0.5f), 1e-4f);
    EXPECT_EQ(bullet.body->LinearVelocity().x > 0.0f, c.bounces);
  }
}

// Looks just before and just after the four seconds, at 3.9 and 4.1. The bounced bullet has its
// time restarted by Reflect at 3 s, so it is checked at 6.9 and 7.1 s after its launch; a timer
// left from the launch would have ended it at 4.
TEST_F(BulletTest, ABulletThatMeetsNothingEndsFourSecondsAfterItsLatestLaunch) {
  struct Case {
    std::string name;
    PoolType kind;
    double relaunchAt;  // 0: launched once
  };
  const std::vector<Case> cases = {
      {"standard", PoolType::StandardBullet, 0.0},
      {"piercing", PoolType::PierceBullet, 0.0},
      {"ricochet", PoolType::RicochetBullet, 0.0},
      {"ricochet bounced at 3 s", PoolType::RicochetBullet, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    BuildScene();
    BulletBase& bullet = Launch(c.kind, {0.0f, 0.0f});
    const engine::GameObjectHandle object(bullet.gameObject());
    if (c.relaunchAt > 0.0) {
      Seconds(c.relaunchAt);
      // The bullet flies straight up, so a sideways normal leaves its direction unchanged and only
      // the restarted lifetime matters.
      static_cast<RicochetBullet&>(bullet).Reflect({1.0f, 0.0f, 0.0f});
    }
    Seconds(3.9);
    ASSERT_TRUE(object.IsAlive());
    EXPECT_TRUE(InFlight(bullet));
    Seconds(0.2);
    if (c.kind == PoolType::RicochetBullet || !kPooling) {
      EXPECT_FALSE(object.IsAlive());
    } else {
      ASSERT_TRUE(object.IsAlive());
      EXPECT_FALSE(bullet.isActive);
      EXPECT_FALSE(object->ActiveSelf());
    }
  }
}

// The first use leaves a lowered count, a trail, a slanted direction, a velocity and a running
// life timer behind. Taking the copy again must clear them all, and must read the Piercing power
// afresh: 5, neither the 2 left over nor the earlier 3.
TEST_F(BulletTest, ACopyTakenAgainStartsFromNothingOfItsLastUse) {
  if (!kPooling) GTEST_SKIP() << "reuse is switched off by BS_DISABLE_POOLING";
  powers_.Set(UpgradeType::Piercing, 3.0f);
  BuildScene(100.0f, false, 1);
  auto& first = static_cast<PierceBullet&>(
      Launch(PoolType::PierceBullet, {2.0f, 0.0f}, glm::normalize(glm::vec2(1.0f, 1.0f))));
  Seconds(0.3);
  first.OnEnemyInteract();
  EXPECT_EQ(first.pierceCount, 2);
  ASSERT_GT(first.trailRenderer->PositionCount(), 0u);
  first.DestroyBullet();
  ASSERT_EQ(pool_->IdleCount(PoolType::PierceBullet), 1u);

  powers_.Set(UpgradeType::Piercing, 5.0f);
  // Takes the copy straight from the pool without shooting, because a launch would set direction
  // and velocity and hide anything left over from the last use.
  engine::GameObject* again =
      ActionManager::GetItemFromPool.Invoke(PoolType::PierceBullet, {0.0f, 0.0f, 0.0f}, nullptr);
  ASSERT_EQ(again, &first.gameObject()) << "a pool of one gives the same copy back";
  EXPECT_TRUE(first.isActive);
  EXPECT_EQ(first.pierceCount, 5);
  EXPECT_EQ(first.trailRenderer->PositionCount(), 0u);
  EXPECT_EQ(first.body->LinearVelocity(), glm::vec2(0.0f));
  EXPECT_NEAR(first.transform().Forward().y, 1.0f, 1e-5f);

  // The last use's life timer is gone: launched 2.5 s later, the copy lives its full 4 s.
  Seconds(2.5);
  first.Shoot();
  // The first launch was 0.3 + 2.5 = 2.8 s before this one, so its old timer would run out 1.2 s
  // into this flight. Still flying at 3.8 s and ended at 4.2 s shows that only the new timer
  // counts.
  Seconds(3.8);
  EXPECT_TRUE(InFlight(first));
  Seconds(0.4);
  EXPECT_FALSE(first.isActive);
}

// An ended ricochet copy never becomes idle, so a pool that starts with one has to make another
// for the next launch, and its recorded size rises from 1 to 2.
TEST_F(BulletTest, EndedRicochetCopiesAreReplacedByNewOnes) {
  if (!kPooling) GTEST_SKIP() << "reuse is switched off by BS_DISABLE_POOLING";
  BuildScene(100.0f, false, 1);
  BulletBase& first = Launch(PoolType::RicochetBullet, {0.0f, 0.0f});
  const int firstId = first.gameObject().GetInstanceID();
  first.DestroyBullet();
  // Lets the destruction of the first object finish before the second launch. The id was saved
  // earlier because `first` must not be used from here on.
  Frames(1);
  BulletBase& second = Launch(PoolType::RicochetBullet, {0.0f, 0.0f});
  EXPECT_NE(second.gameObject().GetInstanceID(), firstId);
  EXPECT_TRUE(InFlight(second));
  EXPECT_EQ(pool_->pools[2].size, 2);
}

}  // namespace
