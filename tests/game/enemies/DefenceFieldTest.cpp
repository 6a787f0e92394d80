/*
 * Checks the playing field that DefenceField puts together, using its real parts instead of
 * hand-made ones. The barrel counter is driven by enemies that are killed or reach the base, the
 * walls by their normals and by a body flying into one. The last test lets barrels fall through
 * the built field on simulated time until they break on the base.
 */
#include "scenes/DefenceField.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/IWall.hpp"
#include "combat/Wall.hpp"
#include "core/hub/ActionManager.hpp"
#include "enemies/BarrelCounter.hpp"
#include "enemies/BaseManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/enemies/EnemyTestFixture.hpp"

namespace {

class DefenceFieldTest : public enemy_testing::EnemyTest {
 protected:
  void BuildField() {
    BuildScene();
    engine::GameObject& level = engine::GameObject::Create("Level");
    DefenceField::Build(level.transform());
  }

  // The counter on a canvas, past its first frame.
  BarrelCounter& BuildCounter() {
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    DefenceField::BuildBarrelCounter(canvas.transform());
    Frames(1);
    return *World().FindObjectOfType<BarrelCounter>();
  }

  static std::string Shown(const BarrelCounter& counter) { return counter.barrelCount->GetText(); }
};

TEST_F(DefenceFieldTest, TheCounterShowsTheEnemiesStillToComeDownToZero) {
  // The counter takes its total from the level's funnel; this one yields 4 enemies, matching the
  // four taken from the pool below.
  UseFunnel("4/0.1/2/40");
  BuildScene();
  BarrelCounter& counter = BuildCounter();
  EXPECT_EQ(counter.totalBarrelCount, 4);
  EXPECT_EQ(Shown(counter), "4");
  std::vector<EnemyBase*> enemies;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* object =
        ActionManager::GetItemFromPool.Invoke(PoolType::Enemy1, {0.0f, 0.0f, 0.0f}, nullptr);
    enemies.push_back(object->GetComponent<EnemyBase>());
    enemies.back()->Init(10);
  }
  // A hit of 20 on a health of 10 kills. Kills and arrivals at the base count alike, so the
  // display goes 4, 3, 2, 1, 0 whichever way an enemy goes.
  enemies[0]->GetHit(20.0f);
  EXPECT_EQ(Shown(counter), "3");
  enemies[1]->EnemyOnBase();
  enemies[2]->GetHit(20.0f);
  EXPECT_EQ(Shown(counter), "1");
  enemies[3]->EnemyOnBase();
  EXPECT_EQ(counter.currentBarrelCount, 0);
  EXPECT_EQ(Shown(counter), "0");
}

TEST_F(DefenceFieldTest, TheWallsNormalsPointIntoTheField) {
  BuildField();
  Frames(1);
  const std::vector<Wall*> walls = World().FindObjectsOfType<Wall>();
  ASSERT_EQ(walls.size(), 2u);
  for (const Wall* wall : walls) {
    const glm::vec3 normal = wall->GetNormal();
    // The normal has to point away from the wall's own side: a wall at positive x expects -1, one
    // at negative x expects 1.
    const float side = wall->transform().Position().x > 0.0f ? 1.0f : -1.0f;
    EXPECT_NEAR(normal.x, -side, 1e-5f) << wall->gameObject().Name();
    EXPECT_NEAR(normal.y, 0.0f, 1e-5f);
    EXPECT_NEAR(normal.z, 0.0f, 1e-5f);
    // A w of 1 is the rotation that turns nothing, so the normal cannot have been set up by
    // turning the wall object.
    EXPECT_NEAR(wall->transform().Rotation().w, 1.0f, 1e-5f) << "the wall itself stands upright";
  }
}

TEST_F(DefenceFieldTest, AWallTellsWhatBouncesOffItOnContact) {
  // Stands in for anything that bounces. The wall calls it through IWall, and it records each call
  // so that repeated contacts would show.
  struct Bouncer final : engine::Component, IWall {
    std::vector<Wall*> walls;
    void OnWallInteractEnter(Wall& wall) override { walls.push_back(&wall); }
  };
  BuildField();
  engine::GameObject& shot = engine::GameObject::Create("Shot");
  shot.transform().SetPosition({3.0f, 2.0f, 0.0f});
  auto& body = shot.AddComponent<engine::Rigidbody2D>();
  // Without gravity the shot keeps its height and flies level into the wall.
  body.SetGravityScale(0.0f);
  shot.AddComponent<engine::CircleCollider2D>(0.1f).SetTrigger(true);
  Bouncer& bouncer = shot.AddComponent<Bouncer>();
  // At 20 units a second for half a second the shot has up to 10 units to travel from x = 3,
  // enough to meet the right wall. As a trigger it is not thrown back by the contact.
  body.SetLinearVelocity({20.0f, 0.0f});
  Seconds(0.5);
  ASSERT_EQ(bouncer.walls.size(), 1u);
  EXPECT_GT(bouncer.walls[0]->transform().Position().x, 0.0f) << "the right wall";
  EXPECT_NEAR(bouncer.walls[0]->GetNormal().x, -1.0f, 1e-5f);
}

TEST_F(DefenceFieldTest, BarrelsThatMissTheRopeBreakOnTheBase) {
  BuildField();
  Frames(1);
  std::vector<std::string> events;
  ActionManager::OnEnemyDie.Add([&events](EnemyBase*) { events.push_back("die"); });
  ActionManager::OnEnemyDestroyed.Add([&events](EnemyBase*) { events.push_back("destroyed"); });
  // The game is not started, so the field's own spawner sends nothing.
  BaseManager* base = ActionManager::BaseManager.Invoke();
  // Stops here on null, because the base is dereferenced on the next line.
  ASSERT_NE(base, nullptr);
  const int full = base->currentHealth;
  // Both starting points lie to the right of the middle, where the barrels fall past the rope.
  for (const float x : {3.0f, 4.2f}) {
    engine::GameObject* object = ActionManager::GetItemFromPool.Invoke(
        PoolType::Enemy1, {x, DefenceField::kSpawnHeight, 0.0f}, nullptr);
    object->GetComponent<EnemyBase>()->Init(30);
  }
  Seconds(15.0);
  EXPECT_EQ(events, (std::vector<std::string>{"destroyed", "destroyed"}));
  // One point for each of the two barrels. The events above show that neither counted as a kill.
  EXPECT_EQ(base->currentHealth, full - 2);
  EXPECT_TRUE(World().FindObjectsOfType<EnemyBase>().empty());
}

}  // namespace
