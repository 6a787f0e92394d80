/*
 * Covers PoolManager, which fills a queue of inactive copies for each Pool as it wakes and serves
 * them through the hub's GetItemFromPool and ReturnItemToPool slots. A spawn takes the copy at the
 * front or makes one more, and a return parks the copy under its holder at the back of the queue.
 * A recording component notes the state of the copy at each pool call, which lets the tests check
 * the order of steps inside the manager. With reuse switched off, spawns build and returns destroy
 * instead. The closing test covers the callback lists of PoolableObject.
 */
#include "core/pools/PoolManager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/hub/ActionManager.hpp"
#include "core/pools/IPooledObject.hpp"
#include "core/pools/PoolableObject.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"
#include "support/EngineFixture.hpp"
#include "util/Log.hpp"

namespace {

using Kind = engine::Console::Kind;

constexpr bool kPooling = PoolManager::kReusesCopies;

// Expands in the test body, since the skip has to return from the test itself.
#define SKIP_WITHOUT_POOLING() \
  if (!kPooling) GTEST_SKIP() << "reuse is switched off by BS_DISABLE_POOLING"

// What the pool did to copies of the test template, in order.
struct PoolEvents {
  int created = 0;
  // A snapshot from the moment of the call, because the pool goes on to change the copy's state
  // afterwards.
  struct Hook {
    std::string what;
    bool active;
    glm::vec3 position;
    // Null for a copy at the root of the scene. The tests only compare this pointer and do not
    // follow it.
    engine::Transform* parent;
  };
  std::vector<Hook> hooks;
};

// Holds a reference to the fixture's events, so these must outlive the copies.
class PooledRecorder : public engine::Component, public IPooledObject {
 public:
  explicit PooledRecorder(PoolEvents& events) : events_(events) {}
  void OnObjectInstantiate() override { Record("instantiate"); }
  void OnObjectGetFromPool() override { Record("get"); }
  void OnObjectReturnToPool() override { Record("return"); }

 private:
  void Record(const char* what) {
    // ActiveInHierarchy also takes the parents into account, so a copy under an inactive parent is
    // recorded as inactive.
    events_.hooks.push_back(
        {what, gameObject().ActiveInHierarchy(), transform().Position(), transform().Parent()});
  }
  PoolEvents& events_;
};

class PoolManagerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ActionManager::ClearActionManagerData();
    // The log switch is global, so its state is kept and put back in TearDown. Tests may therefore
    // turn it off without restoring it themselves.
    wasLogEnabled_ = Halvex::Log::IsEnabled();
    Halvex::Log::SetEnabled(true);
    // Captures the fixture, so that each build is counted and all copies report to the same
    // events.
    Eng().prefabs().Register("Bullet", [this](engine::Transform* parent) -> engine::GameObject& {
      ++events.created;
      engine::GameObject& object = engine::GameObject::Create("Bullet", parent);
      object.AddComponent<PooledRecorder>(events);
      return object;
    });
  }
  void TearDown() override {
    Halvex::Log::SetEnabled(wasLogEnabled_);
    ActionManager::ClearActionManagerData();
    EngineFixture::TearDown();
  }

  // The manager wakes inside AddComponent, so its pools are filled and its hub handlers in place
  // on return. A size of 0 is allowed and gives a pool that makes its first copy when one is asked
  // for.
  PoolManager& CreateManager(int size, PoolType type = PoolType::StandardBullet) {
    std::vector<Pool> pools{Pool{type, Eng().prefabs().Get("Bullet"), size}};
    managerObject = &engine::GameObject::Create("PoolManager");
    return managerObject->AddComponent<PoolManager>(std::move(pools));
  }

  // Through the hub, as every taker does.
  static engine::GameObject* Spawn(PoolType type = PoolType::StandardBullet,
                                   glm::vec3 position = glm::vec3(0.0f),
                                   engine::Transform* parent = nullptr) {
    return ActionManager::GetItemFromPool.Invoke(type, position, parent);
  }
  static void Return(engine::GameObject* object, PoolType type = PoolType::StandardBullet) {
    ActionManager::ReturnItemToPool.Invoke(object, type);
  }

  PoolEvents events;
  engine::GameObject* managerObject = nullptr;

 private:
  bool wasLogEnabled_ = false;
};

TEST_F(PoolManagerTest, WakingFillsEachPoolUnderAHolderNamedAfterItsType) {
  SKIP_WITHOUT_POOLING();
  std::vector<Pool> pools{Pool{PoolType::GhostText, Eng().prefabs().Get("Bullet"), 2},
                          Pool{PoolType::CoinToken, Eng().prefabs().Get("Bullet"), 1}};
  engine::GameObject& owner = engine::GameObject::Create("PoolManager");
  owner.AddComponent<PoolManager>(std::move(pools));

  // One holder for each entry, in the order of the list.
  ASSERT_EQ(owner.transform().ChildCount(), 2u);
  const engine::Transform& ghosts = owner.transform().GetChild(0);
  const engine::Transform& coins = owner.transform().GetChild(1);
  EXPECT_EQ(ghosts.gameObject().Name(), "GhostText");
  EXPECT_EQ(coins.gameObject().Name(), "CoinToken");
  EXPECT_EQ(ghosts.ChildCount(), 2u);
  EXPECT_EQ(coins.ChildCount(), 1u);
  for (const engine::Transform* copy : ghosts.Children()) {
    EXPECT_FALSE(copy->gameObject().ActiveSelf());
  }
  // 2 + 1 copies, and the three hooks below show that each was told about its creation once.
  EXPECT_EQ(events.created, 3);
  ASSERT_EQ(events.hooks.size(), 3u);
  for (const auto& hook : events.hooks) {
    EXPECT_EQ(hook.what, "instantiate");
    EXPECT_FALSE(hook.active) << "pre-filled copies are told once they are inactive";
  }
}

TEST_F(PoolManagerTest, AnEmptyPoolGrowsByOneAndReusesEveryCopyFirstInFirstOut) {
  SKIP_WITHOUT_POOLING();
  PoolManager& manager = CreateManager(3);
  ASSERT_EQ(events.created, 3);

  std::vector<engine::GameObject*> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(Spawn());
  // The fourth spawn finds the queue of three empty, so one copy is made and the size kept in the
  // pool goes from 3 to 4.
  EXPECT_EQ(events.created, 4);
  EXPECT_EQ(manager.pools[0].size, 4);
  // A set drops duplicates, so four members mean that no copy was lent out twice.
  EXPECT_EQ(std::set<engine::GameObject*>(taken.begin(), taken.end()).size(), 4u);

  // Deliberately unlike the order of the spawns, so that the match below points to the order of
  // the returns.
  const std::vector<engine::GameObject*> returnOrder = {taken[2], taken[0], taken[3], taken[1]};
  for (engine::GameObject* copy : returnOrder) Return(copy);
  EXPECT_EQ(manager.IdleCount(PoolType::StandardBullet), 4u);

  std::vector<engine::GameObject*> again;
  for (int i = 0; i < 4; ++i) again.push_back(Spawn());
  EXPECT_EQ(again, returnOrder) << "copies come back in the order they were returned";
  EXPECT_EQ(events.created, 4) << "a settled pool creates nothing";
  EXPECT_EQ(manager.pools[0].size, 4);
}

TEST_F(PoolManagerTest, ASpawnedCopyIsActivePlacedParentedAndRenamed) {
  CreateManager(1);
  engine::GameObject& holder = engine::GameObject::Create("enemy");
  holder.transform().SetPosition({10.0f, 0.0f, 0.0f});

  engine::GameObject* first =
      Spawn(PoolType::StandardBullet, {1.0f, 2.0f, 3.0f}, &holder.transform());
  // The pool was filled with one copy, so with reuse on this second spawn has to make its own.
  // Both ways must leave a copy in the same state.
  engine::GameObject* grown = Spawn(PoolType::StandardBullet, {4.0f, 5.0f, 0.0f});

  for (engine::GameObject* copy : {first, grown}) {
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    // The instance ID tells copies of one type apart by name.
    EXPECT_EQ(copy->Name(), "StandardBullet :" + std::to_string(copy->GetInstanceID()));
  }
  EXPECT_EQ(first->transform().Parent(), &holder.transform());
  // This is a world position: under a holder at (10, 0, 0) the copy's local position is (-9, 2,
  // 3).
  EXPECT_EQ(first->transform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(grown->transform().Parent(), nullptr);
  EXPECT_EQ(grown->transform().Position(), glm::vec3(4.0f, 5.0f, 0.0f));

  // Leaves out the other hooks, so that the indices below follow the two spawns.
  std::vector<PoolEvents::Hook> gets;
  for (const auto& hook : events.hooks) {
    if (hook.what == "get") gets.push_back(hook);
  }
  ASSERT_EQ(gets.size(), 2u);
  // The get call comes after the copy was activated, placed and parented, so a component may rely
  // on all three in it.
  EXPECT_TRUE(gets[0].active);
  EXPECT_EQ(gets[0].position, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(gets[0].parent, &holder.transform());
  EXPECT_EQ(gets[1].parent, nullptr);
}

TEST_F(PoolManagerTest, AReturnedCopyIsToldWhileActiveThenWaitsInactiveUnderItsHolder) {
  SKIP_WITHOUT_POOLING();
  CreateManager(1);
  engine::GameObject* copy = Spawn();
  Return(copy);

  ASSERT_FALSE(events.hooks.empty());
  EXPECT_EQ(events.hooks.back().what, "return");
  // The call comes before deactivation, so a component can still act as part of an active object
  // while it cleans up.
  EXPECT_TRUE(events.hooks.back().active);
  EXPECT_FALSE(copy->ActiveSelf());
  // The copy was spawned without a parent, so the manager itself has to move it back under the
  // holder.
  ASSERT_NE(copy->transform().Parent(), nullptr);
  EXPECT_EQ(copy->transform().Parent()->gameObject().Name(), "StandardBullet");
  EXPECT_EQ(copy->transform().Parent()->Parent(), &managerObject->transform());
}

TEST_F(PoolManagerTest, ReturningTheSameCopyTwiceLogsOnceAndQueuesItOnce) {
  SKIP_WITHOUT_POOLING();
  PoolManager& manager = CreateManager(0);
  engine::GameObject* copy = Spawn();
  ASSERT_NE(copy, nullptr);
  const std::string name = copy->Name();
  // Drops earlier output, so that the lines counted below come from the two returns.
  console_.Clear();

  Return(copy);
  Return(copy);

  const auto lines = console_.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, Kind::Error);
  // Built with the logger's own formatter, so the test does not depend on how colour and style are
  // written.
  EXPECT_EQ(lines[0].text, Halvex::Log::Format("Pool Contains :" + name, Halvex::Colors::red,
                                               Halvex::Style::bold));
  // With two entries for one copy, two later spawns would share the same object.
  EXPECT_EQ(manager.IdleCount(PoolType::StandardBullet), 1u);
  EXPECT_EQ(Spawn(), copy);
  EXPECT_NE(Spawn(), copy) << "the copy must not be handed out twice";
}

TEST_F(PoolManagerTest, ReturnErrorsAreSilentInTheShippedConfiguration) {
  SKIP_WITHOUT_POOLING();
  CreateManager(0);
  engine::GameObject* copy = Spawn();
  // The message about a double return goes through Halvex::Log and so obeys this switch, unlike
  // the one about a missing pool, which is written either way.
  Halvex::Log::SetEnabled(false);
  console_.Clear();
  Return(copy);
  Return(copy);
  EXPECT_EQ(console_.Count(), 0u);
}

TEST_F(PoolManagerTest, SpawningATypeWithoutAPoolLogsTheErrorAndGivesNothing) {
  CreateManager(2);
  console_.Clear();
  Halvex::Log::SetEnabled(false);  // the missing pool goes to the console all the same

  EXPECT_EQ(Spawn(PoolType::GhostText), nullptr);

  const auto lines = console_.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, Kind::Error);
  // Compared to the letter, so a change of wording in the manager has to be made here too.
  EXPECT_EQ(lines[0].text, "Pool with tag GhostTextdoesnt exist");
}

TEST_F(PoolManagerTest, ACopyReturnedUnderATypeWithoutAPoolIsDeactivatedAndNotQueued) {
  SKIP_WITHOUT_POOLING();
  PoolManager& manager = CreateManager(1);
  engine::GameObject* copy = Spawn();
  Halvex::Log::SetEnabled(false);  // a missing pool reaches the player's log all the same
  console_.Clear();
  // The copy came from the bullet pool but is handed back under another type. It is still
  // deactivated, so it does not stay in play.
  Return(copy, PoolType::CoinToken);
  ASSERT_EQ(console_.Count(), 1u);
  EXPECT_EQ(console_.Lines()[0].kind, Kind::Error);
  EXPECT_EQ(console_.Lines()[0].text,
            "PoolManager: no pool of CoinToken; " + copy->Name() + " is not queued");
  EXPECT_FALSE(copy->ActiveSelf());
  // The copy does not find its way back to the pool it came from either, so that queue stays empty
  // and the next spawn has to build a new one.
  EXPECT_EQ(manager.IdleCount(PoolType::StandardBullet), 0u);
  EXPECT_EQ(manager.IdleCount(PoolType::CoinToken), 0u);
  EXPECT_NE(Spawn(), copy);
}

TEST_F(PoolManagerTest, WithoutPoolingEverySpawnIsFreshAndEveryReturnDestroys) {
  if (kPooling) GTEST_SKIP() << "only with BS_DISABLE_POOLING";
  PoolManager& manager = CreateManager(3);
  EXPECT_EQ(events.created, 0) << "nothing is made in advance";

  // A handle, because the return destroys the object and a raw pointer would dangle after the
  // frame.
  engine::GameObjectHandle first(Spawn());
  ASSERT_TRUE(first.IsAlive());
  Return(first.Get());
  console_.Clear();
  // Both returns fall in one frame, before the destruction has been carried out.
  Return(first.Get());
  EXPECT_EQ(console_.Count(Kind::Error), 1u) << "a second return in the same frame";
  Frames(1);
  EXPECT_FALSE(first.IsAlive());

  engine::GameObjectHandle second(Spawn());
  // One build for each spawn and none ahead of time. The size stays at 3 as configured, since
  // nothing grows without reuse.
  EXPECT_EQ(events.created, 2);
  EXPECT_EQ(manager.pools[0].size, 3);
  EXPECT_NE(first, second);
}

TEST_F(PoolManagerTest, ADestroyedManagerLeavesTheHub) {
  CreateManager(1);
  // The slots are static and outlive the manager, so it has to take its handlers out as it goes,
  // or later spawns would call into a dead object.
  World().Destroy(*managerObject);
  Frames(1);
  EXPECT_TRUE(ActionManager::GetItemFromPool.Empty());
  EXPECT_TRUE(ActionManager::ReturnItemToPool.Empty());
}

TEST(PoolableObjectTest, EachPoolCallRaisesItsOwnCallbackList) {
  engine::Engine engine;
  auto& poolable = engine::GameObject::Create("token").AddComponent<Halvex::PoolableObject>();
  std::vector<std::string> calls;
  poolable.onObjectCreated.Add([&] { calls.push_back("created"); });
  poolable.onObjectGetFromPool.Add([&] { calls.push_back("get"); });
  poolable.onObjectReturnToPool.Add([&] { calls.push_back("return"); });

  // Called through the interface, which is all that the pool needs to know of a component.
  IPooledObject& pooled = poolable;
  pooled.OnObjectInstantiate();
  pooled.OnObjectGetFromPool();
  pooled.OnObjectReturnToPool();
  EXPECT_EQ(calls, (std::vector<std::string>{"created", "get", "return"}));

  poolable.onObjectGetFromPool.Clear();
  pooled.OnObjectGetFromPool();  // an absent list is skipped
  // Still the three calls from before, as the cleared list added none.
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
