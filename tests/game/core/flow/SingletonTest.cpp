/*
 * Checks what ObjectManager::Instance() answers with no copy in the scene, with one, with two, and
 * after the only copy was destroyed. An early null does not stick, as a copy added later is found.
 * Two copies cancel each other out: both are destroyed and the answer is null.
 */
#include "core/flow/Singleton.hpp"

#include <gtest/gtest.h>

#include "core/flow/ObjectManager.hpp"
#include "engine/core/GameObject.hpp"
#include "game/GameTestFixture.hpp"

namespace {

using SingletonTest = game_testing::GameTest;

TEST_F(SingletonTest, NoCopyLeavesTheStoreEmptyAndOneCopyIsFound) {
  EXPECT_EQ(ObjectManager::Instance(), nullptr);
  engine::GameObject& object = engine::GameObject::Create("Objects");
  ObjectManager& only = object.AddComponent<ObjectManager>();
  EXPECT_EQ(ObjectManager::Instance(), &only);
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 0u);
}

TEST_F(SingletonTest, TwoCopiesAreBothDestroyedWithOneErrorLine) {
  engine::GameObject& first = engine::GameObject::Create("First");
  first.AddComponent<ObjectManager>();
  engine::GameObject& second = engine::GameObject::Create("Second");
  second.AddComponent<ObjectManager>();
  // Handles instead of the references, because they read as null once the objects are gone.
  const engine::GameObjectHandle a = &first, b = &second;

  EXPECT_EQ(ObjectManager::Instance(), nullptr);
  EXPECT_EQ(ObjectManager::Instance(), nullptr) << "copies being destroyed are not found again";
  // Two calls but one line, since the second call finds no copy to complain about.
  EXPECT_EQ(console_.Count(engine::Console::Kind::Error), 1u);
  EXPECT_TRUE(console_.Contains(
      engine::Console::Kind::Error,
      "You have more than one ObjectManager in the scene. You only need 1, it's a singleton!"));
  Frames(1);
  EXPECT_EQ(a.Get(), nullptr);
  EXPECT_EQ(b.Get(), nullptr);
  EXPECT_EQ(ObjectManager::Instance(), nullptr);
}

TEST_F(SingletonTest, TheStoreEmptiesWhenItsInstanceIsDestroyed) {
  engine::GameObject& object = engine::GameObject::Create("Objects");
  object.AddComponent<ObjectManager>();
  // Fills the store, so that the null at the end shows it being emptied.
  ASSERT_NE(ObjectManager::Instance(), nullptr);
  World().Destroy(object);
  Frames(1);
  EXPECT_EQ(ObjectManager::Instance(), nullptr);
}

}  // namespace
