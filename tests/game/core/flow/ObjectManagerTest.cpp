/*
 * Checks that an ObjectManager adds its handler to the PopGhostText slot during its first frame,
 * not when the component is added, and that a pop borrows a pooled copy and gives it back. Both
 * tests therefore run a frame before they invoke the slot. The first leaves the scene without a
 * PoolManager, the second adds one.
 */
#include "core/flow/ObjectManager.hpp"

#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "core/pools/PoolManager.hpp"
#include "engine/core/GameObject.hpp"
#include "game/GameTestFixture.hpp"

namespace {

using ObjectManagerTest = game_testing::GameTest;

TEST_F(ObjectManagerTest, InstallsThePopOnItsFirstFrameAndToleratesAMissingPool) {
  engine::GameObject::Create("Objects").AddComponent<ObjectManager>();
  EXPECT_TRUE(ActionManager::PopGhostText.Empty());
  Frames(1);
  ASSERT_EQ(ActionManager::PopGhostText.Count(), 1u);
  ActionManager::PopGhostText.Invoke("-12.5", {0, 0, 0}, 0.75f);  // no pool manager at all
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 0u);
}

TEST_F(ObjectManagerTest, APopTakesItsCopyFromTheGhostTextPool) {
  if (!PoolManager::kReusesCopies) GTEST_SKIP() << "reuse is switched off by BS_DISABLE_POOLING";
  Eng().prefabs().Register("Ghost", [](engine::Transform* parent) -> engine::GameObject& {
    return engine::GameObject::Create("Ghost", parent);
  });
  engine::GameObject& pools = engine::GameObject::Create("Pools");
  PoolManager& manager = pools.AddComponent<PoolManager>(
      std::vector<Pool>{Pool{PoolType::GhostText, Eng().prefabs().Get("Ghost"), 2}});
  engine::GameObject::Create("Objects").AddComponent<ObjectManager>();
  Frames(1);
  // Both copies must be idle before the pop, so that the same count at the end proves a return.
  ASSERT_EQ(manager.IdleCount(PoolType::GhostText), 2u);

  int returned = 0;
  // Sits beside the pool's own handler, so the return is counted while the pool still takes the
  // copy.
  ActionManager::ReturnItemToPool.Add(
      [&returned](engine::GameObject*, PoolType type) { returned += type == PoolType::GhostText; });
  ActionManager::PopGhostText.Invoke("-3.0", {1, 2, 0}, 0.75f);
  // The copy pops and gives itself back when its motion ends (at once while the template has no
  // ghost text component); the pool never loses it.
  Seconds(2.0);
  EXPECT_EQ(returned, 1);
  EXPECT_EQ(manager.IdleCount(PoolType::GhostText), 2u);
}

}  // namespace
