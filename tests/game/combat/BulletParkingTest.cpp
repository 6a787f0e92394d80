/*
 * Checks that a bullet flying up past a set height is parked: its body leaves the simulation and
 * it stays where it is, yet it remains active until its four-second lifetime ends. Parking is only
 * right if nothing up there can be hit, so the last test loads the real game scene and measures
 * its colliders against the park line. The others use the small combat scene and follow single
 * bullets by time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/BulletBase.hpp"
#include "engine/core/StandardSystems.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/NullBackend.hpp"
#include "game/GameTestFixture.hpp"
#include "game/combat/CombatTestFixture.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/GameScenes.hpp"

namespace {

using combat_testing::CombatTest;
using combat_testing::kPooling;

class BulletParkingTest : public CombatTest {};

// The waits add up to 0.1 + 0.5 + 1.0 + 2.5 = 4.1 s, so the lifetime has to keep running while the
// body is switched off. A parked bullet that stopped its timer would never end and never free its
// copy.
TEST_F(BulletParkingTest, ABulletAboveTheFieldParksAndStillEndsAtItsLifetime) {
  for (const PoolType kind :
       {PoolType::StandardBullet, PoolType::PierceBullet, PoolType::RicochetBullet}) {
    SCOPED_TRACE(PoolTypeName(kind));
    Reopen();
    BuildScene();
    BulletBase& bullet = Launch(kind, {0.0f, 0.0f});
    const engine::GameObjectHandle object(bullet.gameObject());
    Seconds(0.1);  // six units up: still in the field
    EXPECT_FALSE(bullet.IsParked());
    EXPECT_TRUE(bullet.body->Simulated());
    Seconds(0.5);  // past the park line
    ASSERT_TRUE(bullet.IsParked());
    EXPECT_FALSE(bullet.body->Simulated());
    EXPECT_GT(bullet.transform().Position().y, CombatTemplates::kBulletParkHeight);
    const float parkedAt = bullet.transform().Position().y;
    Seconds(1.0);
    EXPECT_FLOAT_EQ(bullet.transform().Position().y, parkedAt) << "a parked bullet stays put";
    EXPECT_TRUE(bullet.isActive);
    Seconds(2.5);  // 4.1 s after the launch
    if (kind == PoolType::RicochetBullet || !kPooling) {
      EXPECT_FALSE(object.IsAlive());
    } else {
      ASSERT_TRUE(object.IsAlive());
      EXPECT_FALSE(bullet.isActive);
    }
  }
}

// At 60 units a second the bullet drops about 6 units in 0.1 s, to around 24. Asking for 4 leaves
// slack for frame steps.
TEST_F(BulletParkingTest, OnlyABulletHeadingUpParks) {
  BuildScene();
  BulletBase& down = Launch(PoolType::PierceBullet, {0.0f, 30.0f}, {0.0f, -1.0f});
  Seconds(0.1);
  EXPECT_FALSE(down.IsParked());
  EXPECT_LT(down.transform().Position().y, 30.0f - 4.0f);
}

// Parking switches the body's simulation off, so taking the copy again must switch it back on;
// otherwise the second flight would hang at its start, y = -5.
TEST_F(BulletParkingTest, AParkedCopyTakenAgainFliesAgain) {
  if (!kPooling) GTEST_SKIP() << "reuse is switched off by BS_DISABLE_POOLING";
  BuildScene(100.0f, false, 1);
  BulletBase& first = Launch(PoolType::PierceBullet, {0.0f, 0.0f});
  Seconds(0.6);
  ASSERT_TRUE(first.IsParked());
  first.DestroyBullet();
  BulletBase& again = Launch(PoolType::PierceBullet, {1.0f, -5.0f});
  ASSERT_EQ(&again, &first) << "a pool of one gives the same copy back";
  EXPECT_FALSE(again.IsParked());
  EXPECT_TRUE(again.body->Simulated());
  Seconds(0.1);
  EXPECT_GT(again.transform().Position().y, -5.0f + 4.0f);
}

// The real game scene: the park line must clear everything a bullet can meet.
class BulletParkingSceneTest : public game_testing::GameTest {};

TEST_F(BulletParkingSceneTest, NothingInTheGameSceneReachesAboveTheParkLine) {
  engine::Assets::SetRoot(BS_ASSETS_DIR);
  engine::StandardSystems::Install(Eng(), std::make_unique<engine::NullBackend>());
  GameScenes::Register(Eng(), DataDir());
  ASSERT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
  ASSERT_TRUE(RunBootToGameScene());
  Frames(2);
  int checked = 0;
  // Inactive objects are included, since they may be switched on later in play.
  for (engine::Collider2D* collider : World().FindObjectsOfType<engine::Collider2D>(true)) {
    // Bullets are the ones meant to cross the line, and a collider without fixtures has no shape
    // to hit.
    if (collider->Layer() == CombatTemplates::kBulletLayer) continue;
    if (collider->FixtureCount() == 0) continue;
    ++checked;
    EXPECT_LT(collider->Bounds().max.y, CombatTemplates::kBulletParkHeight)
        << collider->gameObject().Name();
  }
  // Without this count the test would also pass if the scene had loaded empty.
  EXPECT_GT(checked, 10) << "the scene's walls, floor, base and rope were looked at";
}

}  // namespace
