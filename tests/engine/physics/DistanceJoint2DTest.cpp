#include "engine/physics/DistanceJoint2D.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Console.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsFixture.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace physics_test {
namespace {

using BodyType = engine::Rigidbody2D::BodyType;

// A weight two units under a static anchor, hung from it by a joint.
class DistanceJointTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    anchor_ = &Circle("anchor", {0, 0}, 0.2f, BodyType::Static);
    weight_ = &Circle("weight", {0, -2}, 0.2f, BodyType::Dynamic);
    joint_ = &weight_->AddComponent<engine::DistanceJoint2D>();
    joint_->connectedBody = anchor_->GetComponent<engine::Rigidbody2D>();
  }
  engine::GameObject* anchor_ = nullptr;
  engine::GameObject* weight_ = nullptr;
  engine::DistanceJoint2D* joint_ = nullptr;
};

TEST_F(DistanceJointTest, TheWeightSagsOnTheSpringAndStopsAtTheHardLimit) {
  struct Case {
    float frequencyHz;
    float lowest;   // the longest the link gets over three seconds: at least ...
    float highest;  // ... and at most
  };
  // A stiff spring sags by about g / (2 pi f)^2 (0.03 at 3 Hz); a soft one (1 at 0.5 Hz) would
  // stretch past the hard limit of 1.25 x 2, which holds it there. A free weight falls 44 units.
  float x = 0.0f;
  for (const Case& c : {Case{3.0f, 2.02f, 2.1f}, Case{0.5f, 2.4f, 2.55f}}) {
    x += 5.0f;  // each pair apart from the others
    auto& anchor = Circle("anchor", {x, 0}, 0.2f, BodyType::Static);
    auto& weight = Circle("weight", {x, -2}, 0.2f, BodyType::Dynamic);
    auto& joint = weight.AddComponent<engine::DistanceJoint2D>();
    joint.connectedBody = anchor.GetComponent<engine::Rigidbody2D>();
    joint.frequencyHz = c.frequencyHz;
    joint.dampingRatio = 0.1f;
    joint.maxShare = 1.25f;
    Steps(1);
    ASSERT_TRUE(joint.IsLinked());
    EXPECT_NEAR(joint.RestLength(), 2.0f, 1e-5f);
    float longest = 0.0f;
    for (int i = 0; i < 150; ++i) {
      Steps(1);
      longest = std::max(longest, glm::length(glm::vec2(weight.transform().Position()) -
                                              glm::vec2(anchor.transform().Position())));
    }
    EXPECT_GT(longest, c.lowest) << c.frequencyHz;
    EXPECT_LT(longest, c.highest) << c.frequencyHz;
  }
}

struct Removal {
  const char* name;
  enum What { JointComponent, WeightObject, AnchorObject } what;
};

class DistanceJointRemovalTest : public DistanceJointTest,
                                 public ::testing::WithParamInterface<Removal> {};

TEST_P(DistanceJointRemovalTest, TheLinkGoesWithTheComponentOrEitherBody) {
  Steps(2);
  ASSERT_TRUE(joint_->IsLinked());
  const engine::Handle<engine::DistanceJoint2D> joint(joint_);
  const engine::GameObjectHandle weight(weight_);
  switch (GetParam().what) {
    case Removal::JointComponent:
      World().Destroy(*joint_);
      break;
    case Removal::WeightObject:
      World().Destroy(*weight_);
      break;
    case Removal::AnchorObject:
      World().Destroy(*anchor_);
      break;
  }
  Steps(1);
  if (const engine::DistanceJoint2D* left = joint.Get()) {
    EXPECT_FALSE(left->IsLinked());
  }
  // A weight left behind falls freely: nothing holds it any more.
  if (engine::GameObject* free = weight.Get()) {
    Steps(100);
    EXPECT_LT(free->transform().Position().y, -6.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Removals, DistanceJointRemovalTest,
                         ::testing::Values(Removal{"component", Removal::JointComponent},
                                           Removal{"weight", Removal::WeightObject},
                                           Removal{"anchor", Removal::AnchorObject}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DistanceJointTest, WithoutAPairOfBodiesItWarnsAndStaysUnlinked) {
  engine::Console::Capture console;
  auto& lone = Circle("lone", {3, 0}, 0.2f, BodyType::Dynamic);
  engine::DistanceJoint2D& unpaired = lone.AddComponent<engine::DistanceJoint2D>();
  Steps(1);
  EXPECT_FALSE(unpaired.IsLinked());
  EXPECT_EQ(console.Count(engine::Console::Kind::Warning), 1u);
  EXPECT_TRUE(joint_->IsLinked());
}

}  // namespace
}  // namespace physics_test
