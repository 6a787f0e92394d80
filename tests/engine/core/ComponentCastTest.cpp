#include "engine/core/ComponentCast.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "support/EngineFixture.hpp"

namespace {

using testing_support::EngineFixture;

// Interfaces reached by cross casts, with data before them so that their parts do not start
// where the component does.
struct IFirst {
  virtual ~IFirst() = default;
  virtual int First() const = 0;
};
struct ISecond {
  virtual ~ISecond() = default;
  virtual int Second() const = 0;
};

class Plain : public engine::Component {};
class OnlyFirst : public engine::Component, public IFirst {
 public:
  int First() const override { return 1; }
};
class Both : public engine::Component, public IFirst, public ISecond {
 public:
  double padding[3] = {};
  int First() const override { return 10; }
  int Second() const override { return 20; }
};
class DerivedBoth final : public Both {
 public:
  int Second() const override { return 21; }
};

class ComponentCastTest : public EngineFixture {};

// Every typed look-up agrees with dynamic_cast on objects of every type, the first cast of a
// type and every later one alike, and across objects of one type.
TEST_F(ComponentCastTest, AgreesWithDynamicCastForEveryTypeAndEveryTime) {
  engine::GameObject& object = engine::GameObject::Create("Mixed");
  std::vector<engine::Component*> components = {
      &object.AddComponent<Plain>(), &object.AddComponent<OnlyFirst>(),
      &object.AddComponent<Both>(),  &object.AddComponent<DerivedBoth>(),
      &object.AddComponent<Both>(),  &object.AddComponent<DerivedBoth>(),
  };
  for (int round = 0; round < 3; ++round) {
    for (engine::Component* c : components) {
      SCOPED_TRACE(typeid(*c).name());
      EXPECT_EQ(engine::ComponentCast<IFirst>(c), dynamic_cast<IFirst*>(c));
      EXPECT_EQ(engine::ComponentCast<ISecond>(c), dynamic_cast<ISecond*>(c));
      EXPECT_EQ(engine::ComponentCast<Both>(c), dynamic_cast<Both*>(c));
      EXPECT_EQ(engine::ComponentCast<DerivedBoth>(c), dynamic_cast<DerivedBoth*>(c));
      EXPECT_EQ(engine::ComponentCast<const ISecond>(c), dynamic_cast<const ISecond*>(c));
    }
  }
  EXPECT_EQ(engine::ComponentCast<IFirst>(static_cast<engine::Component*>(nullptr)), nullptr);

  std::vector<int> seconds;
  object.ForEachComponent<ISecond>([&](ISecond& s) { seconds.push_back(s.Second()); });
  EXPECT_EQ(seconds, (std::vector<int>{20, 21, 20, 21}));
  ASSERT_NE(object.GetComponent<IFirst>(), nullptr);
  EXPECT_EQ(object.GetComponent<IFirst>()->First(), 1);
}

}  // namespace
