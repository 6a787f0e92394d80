#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "support/EngineFixture.hpp"

namespace {

using testing_support::EngineFixture;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, ParentingKeepsOrReplacesTheWorldPose) {
  auto& parent = engine::GameObject::Create("p");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = engine::GameObject::Create("c");
  child.transform().SetPosition({10, 2, 0});

  child.transform().SetParent(&parent.transform(), true);
  ExpectNear(child.transform().Position(), {10, 2, 0});
  ExpectNear(child.transform().LocalPosition(), {1, 0, 0});  // (0,2) rotated by -90, halved
  ExpectNear(child.transform().LossyScale(), {1, 1, 1});

  auto& other = engine::GameObject::Create("o");
  other.transform().SetLocalPosition({1, 0, 0});
  other.transform().SetParent(&parent.transform(), false);
  ExpectNear(other.transform().Position(), {10, 2, 0});

  parent.transform().SetPosition({0, 0, 0});
  ExpectNear(child.transform().Position(), {0, 2, 0});
  EXPECT_EQ(parent.transform().GetChild(0).gameObject().Name(), "c");
  other.transform().SetAsFirstSibling();
  EXPECT_EQ(parent.transform().GetChild(0).gameObject().Name(), "o");
}

TEST_F(TransformTest, AxesAndEulerAnglesAgree) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 right, up, forward;
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
      {{-90, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
  };
  auto& go = engine::GameObject::Create("g");
  for (const Case& c : cases) {
    go.transform().SetEulerAngles(c.euler);
    ExpectNear(go.transform().Right(), c.right);
    ExpectNear(go.transform().Up(), c.up);
    ExpectNear(go.transform().Forward(), c.forward);
    const glm::vec3 back = go.transform().EulerAngles();
    go.transform().SetEulerAngles(back);
    ExpectNear(go.transform().Forward(), c.forward);
  }
  go.transform().SetEulerAngles({0, 0, -30});
  ExpectNear(go.transform().EulerAngles(), {0, 0, 330}, 1e-3f);
}

TEST_F(TransformTest, LookAtIsWellDefinedStraightUp) {
  auto& go = engine::GameObject::Create("bullet");
  go.transform().SetPosition({1, 1, 0});
  go.transform().LookAt({1, 5, 0});  // forward parallel to the default world up
  ExpectNear(go.transform().Forward(), {0, 1, 0});
  const glm::vec3 up = go.transform().Up();
  EXPECT_FALSE(std::isnan(up.x) || std::isnan(up.y) || std::isnan(up.z));
  EXPECT_NEAR(glm::dot(up, go.transform().Forward()), 0.0f, 1e-5f);
  // Slightly off vertical stays close to the vertical answer.
  go.transform().LookAt({1.001f, 5, 0}, {0, 0, -1});
  ExpectNear(go.transform().Forward(), glm::normalize(glm::vec3(0.001f, 4, 0)));
  go.transform().LookAt({4, 1, 0});
  ExpectNear(go.transform().Forward(), {1, 0, 0});
  ExpectNear(go.transform().Up(), {0, 1, 0});
}

}  // namespace
