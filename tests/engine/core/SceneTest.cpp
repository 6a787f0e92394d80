/*
 * Checks how the scene manager swaps scenes: LoadSceneNow takes effect at once, while LoadScene
 * only queues the change until the frame ends. The fixture registers two scenes whose builder
 * functions create the objects that the tests later look up by name, type or handle. A refused
 * request must leave the active scene as it was.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/World.hpp"
#include "support/EngineFixture.hpp"

namespace {

using testing_support::EngineFixture;

int gBuilt = 0;

class Marker : public engine::Component {};

class SceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The counter is global and outlives a test, so without this reset the count would depend on
    // which tests ran before.
    gBuilt = 0;
    Eng().scenes().Register("Boot", 0, [] { engine::GameObject::Create("boot-thing"); });
    Eng().scenes().Register("Main", 1, [] {
      ++gBuilt;
      engine::GameObject::Create("level").AddComponent<Marker>();
    });
  }
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
  ASSERT_TRUE(Eng().scenes().LoadSceneNow("Boot"));
  auto& keeper = engine::GameObject::Create("keeper");
  auto& keeperChild = engine::GameObject::Create("keeper-child", &keeper.transform());
  World().DontDestroyOnLoad(keeperChild);  // applies to the whole root
  // A handle follows this one object, so it can tell that the object is gone even if another of
  // the same name were built.
  engine::GameObjectHandle bootThing(World().Find("boot-thing"));
  ASSERT_TRUE(bootThing.IsAlive());

  ASSERT_TRUE(Eng().scenes().LoadScene(1));
  EXPECT_EQ(Eng().scenes().ActiveScene()->Name(), "Boot");  // not before the frame ends
  Frames(1);
  EXPECT_EQ(Eng().scenes().ActiveScene()->Name(), "Main");
  EXPECT_FALSE(bootThing.IsAlive());
  EXPECT_NE(World().Find("keeper"), nullptr);
  EXPECT_NE(World().Find("keeper-child"), nullptr);

  // A reload builds a fresh copy of every scene object.
  engine::Handle<Marker> first(World().FindObjectOfType<Marker>());
  Eng().scenes().LoadScene("Main");
  Frames(1);
  EXPECT_FALSE(first.IsAlive());
  EXPECT_EQ(World().FindObjectsOfType<Marker>().size(), 1u);
  // One build from the load by index 1 and one from the reload by name.
  EXPECT_EQ(gBuilt, 2);
  EXPECT_NE(World().Find("keeper"), nullptr);
}

TEST_F(SceneTest, UnknownSceneLogsAndKeepsTheCurrentOne) {
  Eng().scenes().LoadSceneNow("Boot");
  EXPECT_FALSE(Eng().scenes().LoadScene("Nowhere"));
  EXPECT_FALSE(Eng().scenes().LoadScene(7));
  Frames(1);
  EXPECT_EQ(Eng().scenes().ActiveScene()->Name(), "Boot");
  // One error for the unknown name and one for the unknown index.
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 2u);
}

}  // namespace
