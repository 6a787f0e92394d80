/*
 * Checks the transform hierarchy against poses worked out by hand: parenting, Euler angles and
 * axes, LookAt, and world values that are kept between reads. The last test builds a chain of
 * three transforms, reads it so that values are kept, changes one link and compares the next read
 * with a result composed afresh from the local rotations. Comparisons of vectors go through a
 * helper with an absolute tolerance per component, since the rotations are not exact in floats.
 */
#include <functional>
#include <string>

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

  // With true the world pose stays and the local one is recomputed: under a parent scaled by 2 the
  // child needs a local scale of 0.5 to keep its world scale of 1.
  child.transform().SetParent(&parent.transform(), true);
  ExpectNear(child.transform().Position(), {10, 2, 0});
  ExpectNear(child.transform().LocalPosition(), {1, 0, 0});  // (0,2) rotated by -90, halved
  ExpectNear(child.transform().LossyScale(), {1, 1, 1});

  auto& other = engine::GameObject::Create("o");
  other.transform().SetLocalPosition({1, 0, 0});
  // With false the local values stay and the world pose follows: (1,0,0) doubled is (2,0,0),
  // turned by 90 degrees about z is (0,2,0), and moved by the parent's (10,0,0) is (10,2,0).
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
  // The rows fix the conventions: forward is +z at rest, a turn of 90 about y brings it to +x, and
  // a turn of -90 about x brings it to +y.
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
    // The angles read back are not compared with those set, because one rotation can have several
    // Euler triples, above all at a pitch of -90. Setting them again must give the same forward
    // axis.
    const glm::vec3 back = go.transform().EulerAngles();
    go.transform().SetEulerAngles(back);
    ExpectNear(go.transform().Forward(), c.forward);
  }
  go.transform().SetEulerAngles({0, 0, -30});
  // Angles are reported as positive turns, so -30 comes back as 330. The tolerance is wider
  // because the values are in degrees.
  ExpectNear(go.transform().EulerAngles(), {0, 0, 330}, 1e-3f);
}

TEST_F(TransformTest, LookAtIsWellDefinedStraightUp) {
  auto& go = engine::GameObject::Create("bullet");
  go.transform().SetPosition({1, 1, 0});
  go.transform().LookAt({1, 5, 0});  // forward parallel to the default world up
  ExpectNear(go.transform().Forward(), {0, 1, 0});
  const glm::vec3 up = go.transform().Up();
  // A cross product of two parallel vectors is zero, and normalising it would give NaN; this
  // catches an up axis built that way.
  EXPECT_FALSE(std::isnan(up.x) || std::isnan(up.y) || std::isnan(up.z));
  EXPECT_NEAR(glm::dot(up, go.transform().Forward()), 0.0f, 1e-5f);
  // Slightly off vertical stays close to the vertical answer.
  go.transform().LookAt({1.001f, 5, 0}, {0, 0, -1});
  // The expected direction is target minus position: (1.001, 5, 0) less (1, 1, 0) is (0.001, 4,
  // 0).
  ExpectNear(go.transform().Forward(), glm::normalize(glm::vec3(0.001f, 4, 0)));
  go.transform().LookAt({4, 1, 0});
  ExpectNear(go.transform().Forward(), {1, 0, 0});
  ExpectNear(go.transform().Up(), {0, 1, 0});
}

// World values are kept between reads; whatever changes up the chain shows in the next read.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeUpTheChain) {
  struct Case {
    std::string name;
    std::function<void(engine::Transform& top, engine::Transform& middle, engine::Transform& leaf)>
        change;
  };
  // The changes cover each level of the chain and both kinds of reparenting, since a kept value
  // can go stale through any of them.
  const Case cases[] = {
      {"top_turns",
       [](auto& top, auto&, auto&) {
         top.SetEulerAngles({0, 0, 35});
       }},
      {"top_moves_and_grows",
       [](auto& top, auto&, auto&) {
         top.SetPosition({-3, 4, 0});
         top.SetLocalScale({2, 0.5f, 1});
       }},
      {"middle_turns_in_its_parent",
       [](auto&, auto& middle, auto&) {
         middle.SetLocalRotation(engine::QuatFromEuler({0, 0, -70}));
       }},
      {"middle_leaves_its_parent",
       [](auto&, auto& middle, auto&) { middle.SetParent(nullptr, false); }},
      {"leaf_turns_itself",
       [](auto&, auto&, auto& leaf) {
         leaf.Rotate({0, 0, 15});
       }},
      {"leaf_moves_over", [](auto& top, auto&, auto& leaf) { leaf.SetParent(&top, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& top = engine::GameObject::Create("top").transform();
    top.SetPosition({1, 2, 0});
    top.SetEulerAngles({0, 0, 90});
    auto& middle = engine::GameObject::Create("middle", &top).transform();
    middle.SetLocalPosition({0, 3, 0});
    middle.SetLocalEulerAngles({0, 0, 20});
    auto& leaf = engine::GameObject::Create("leaf", &middle).transform();
    leaf.SetLocalPosition({2, 0, 0});
    leaf.SetLocalEulerAngles({0, 0, -45});
    // Read everything once, so that every value is kept.
    const glm::vec3 far{7, -2, 0};
    (void)leaf.Rotation();
    (void)middle.Rotation();
    (void)leaf.InverseTransformPoint(far);
    (void)middle.InverseTransformPoint(far);
    c.change(top, middle, leaf);

    for (const engine::Transform* t : {&middle, &leaf}) {
      // A world rotation is the product of the local ones with the parents on the left, so the
      // walk up the chain multiplies each parent in from the left. Scale and position play no part
      // in it.
      glm::quat expected = t->LocalRotation();
      for (const engine::Transform* p = t->Parent(); p != nullptr; p = p->Parent()) {
        expected = p->LocalRotation() * expected;
      }
      const glm::quat got = t->Rotation();
      // A quaternion and its negative are the same rotation, so the absolute dot product is
      // compared with 1.
      EXPECT_NEAR(std::abs(glm::dot(got, glm::normalize(expected))), 1.0f, 1e-5f)
          << t->gameObject().Name();
      // The round trip uses the kept transform in both directions, so it fails if only one of them
      // was refreshed after the change.
      ExpectNear(t->TransformPoint(t->InverseTransformPoint(far)), far);
      // This ties the inverse to the current position: a transform's own position is the origin of
      // its local space.
      ExpectNear(t->InverseTransformPoint(t->Position()), {0, 0, 0});
    }
  }
}

}  // namespace
