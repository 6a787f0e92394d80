/*
 * Tests the rope that catches enemies, first as a small rope assembled by hand and then as the one
 * in the DefenceField layout, loaded by real falling barrels. A frame has to run after assembly
 * before the rope, its collider and its trigger know each other. From there two paths are checked:
 * bone positions are copied into the edge collider on a game-time timer, and enemies entering the
 * trigger change a count that travels through OnEnemiesInRangeChange to the gravity scale of the
 * bones. The small rope uses static bones, so they stay exactly where a test puts them; the layout
 * rope is left to the physics.
 */
#include "enemies/RopeController.hpp"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "enemies/BoneController.hpp"
#include "enemies/EdgeColliderController.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/RopeTrigger.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/enemies/EnemyTestFixture.hpp"
#include "scenes/DefenceField.hpp"

namespace {

class RopeTest : public enemy_testing::EnemyTest {
 protected:
  // A small authored rope: turned a quarter turn clockwise at `at`, three static bones, its edge
  // collider and its trigger; past its first frame.
  RopeController& BuildRope(glm::vec2 at = {-1.0f, 2.0f}) {
    // The scene must exist before the rope, because Enemy() later draws from the pool through
    // ActionManager.
    BuildScene();
    engine::GameObject& object = engine::GameObject::Create("Rope");
    object.transform().SetPosition({at.x, at.y, 0.0f});
    object.transform().SetEulerAngles({0.0f, 0.0f, -90.0f});
    RopeController& rope = object.AddComponent<RopeController>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& bone = engine::GameObject::Create("Bone", &object.transform());
      // The position is set in world space after parenting, so the rope's quarter turn does not
      // affect it. With at.x = -1 the bones lie at x = -3, -1 and 1, all at the height of the
      // rope.
      bone.transform().SetPosition({at.x - 2.0f + 2.0f * static_cast<float>(i), at.y, 0.0f});
      auto& body = bone.AddComponent<engine::Rigidbody2D>();
      body.SetType(engine::Rigidbody2D::BodyType::Static);
      body.SetGravityScale(BoneController::kEmptyGravity);
      bone.AddComponent<BoneController>();
      rope.bones.emplace_back(bone);
    }
    engine::GameObject& edge = engine::GameObject::Create("Edge", &object.transform());
    // Cancels the rope's -90 degrees, which leaves the collider unturned in the world; its points
    // can then be compared with world positions by a plain shift.
    edge.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    edge.AddComponent<engine::EdgeCollider2D>(std::vector<glm::vec2>{});
    edge.AddComponent<EdgeColliderController>();
    engine::GameObject& range = engine::GameObject::Create("Range", &object.transform());
    range.AddComponent<engine::BoxCollider2D>(glm::vec2{4.0f, 1.0f}).SetTrigger(true);
    trigger_ = &range.AddComponent<RopeTrigger>();
    // Subscribed before the first frame, so a count reported during setup would also land in
    // reports_ and upset the exact sequence expected later.
    rope.OnEnemiesInRangeChange.Add([this](int count) { reports_.push_back(count); });
    Frames(1);
    return rope;
  }

  // Takes an enemy from the pool at x = 20, well away from the small rope, so that physics does
  // not bring it into range. The tests decide who enters by calling the trigger's handler
  // themselves.
  EnemyBase& Enemy() {
    engine::GameObject* object =
        ActionManager::GetItemFromPool.Invoke(PoolType::Enemy1, {20.0f, 0.0f, 0.0f}, nullptr);
    EnemyBase* enemy = object->GetComponent<EnemyBase>();
    enemy->Init(10);
    return *enemy;
  }

  // Maps the collider's own points through its transform. The result includes the collider's
  // offset, which Points() leaves out, and so gives the surface that enemies actually touch.
  static std::vector<glm::vec2> WorldEdge(const RopeController& rope) {
    const EdgeColliderController* edge = rope.edgeColliderController.Get();
    std::vector<glm::vec2> out;
    for (const glm::vec2& p : edge->edgeCollider->Points()) {
      const glm::vec3 w = edge->transform().TransformPoint({p.x, p.y, 0.0f});
      out.emplace_back(w.x, w.y);
    }
    return out;
  }

  // Set by BuildRope and null until then.
  RopeTrigger* trigger_ = nullptr;
  // Every count the rope has announced, in order, so a test can check that no extra report was
  // made as well as the final value.
  std::vector<int> reports_;
};

TEST_F(RopeTest, SetUpHandsTheRopeToItsBonesColliderAndTrigger) {
  RopeController& rope = BuildRope({-1.0f, 2.0f});
  const EdgeColliderController* edge = rope.edgeColliderController.Get();
  ASSERT_NE(edge, nullptr);
  ASSERT_NE(edge->edgeCollider.Get(), nullptr);
  const glm::vec3 local = edge->transform().LocalPosition();
  // Seen from the turned rope, a local (x, y) becomes a world offset of (y, -x). Local (1.9, 1) is
  // thus an offset of (1, -1.9), and from the rope at (-1, 2) that reaches (0, 0.1).
  EXPECT_FLOAT_EQ(local.x, 2.0f - 0.1f);
  EXPECT_FLOAT_EQ(local.y, 1.0f);
  EXPECT_EQ(trigger_->ropeController.Get(), &rope);
  EXPECT_TRUE(console_.Contains("Trigger Init"));
  for (const engine::GameObjectHandle& bone : rope.bones) {
    EXPECT_EQ(bone->GetComponent<BoneController>()->body.Get(),
              bone->GetComponent<engine::Rigidbody2D>());
  }
  // The turned rope puts its collider unturned at (0, 0.1): the points are the bones' positions,
  // lifted by the rope's half thickness.
  const glm::vec3 origin = edge->transform().Position();
  EXPECT_NEAR(origin.x, 0.0f, 1e-5f);
  EXPECT_NEAR(origin.y, 0.1f, 1e-5f);
  const std::vector<glm::vec2> points = edge->edgeCollider->Points();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_FLOAT_EQ(points[0].x, -3.0f);
  EXPECT_FLOAT_EQ(points[2].x, 1.0f);
  EXPECT_FLOAT_EQ(points[1].y, 2.0f);
  const std::vector<glm::vec2> world = WorldEdge(rope);
  // The point's own height of 2 plus the collider's 0.1 offset.
  EXPECT_NEAR(world[1].y, 2.1f, 1e-5f);
}

TEST_F(RopeTest, TheColliderFollowsTheBonesTenTimesASecondOfGameTime) {
  RopeController& rope = BuildRope();
  engine::GameObject& middle = *rope.bones[1].Get();
  middle.transform().SetPosition({-1.0f, 1.0f, 0.0f});
  // Half of the 0.1 s refresh interval: the bone has moved but the collider must still hold the
  // old height.
  Seconds(0.05);
  EXPECT_FLOAT_EQ(rope.edgeColliderController->edgeCollider->Points()[1].y, 2.0f);
  // Brings the total to 0.11 s, just past one interval.
  Seconds(0.06);
  EXPECT_FLOAT_EQ(rope.edgeColliderController->edgeCollider->Points()[1].y, 1.0f);

  engine::Time::SetTimeScale(0.0f);
  middle.transform().SetPosition({-1.0f, 0.0f, 0.0f});
  // Long enough for ten refreshes if the timer ran on real time.
  Seconds(1.0);
  EXPECT_FLOAT_EQ(rope.edgeColliderController->edgeCollider->Points()[1].y, 1.0f)
      << "not refreshed while the game is paused";
  engine::Time::SetTimeScale(1.0f);
  // Longer than a whole interval, so a refresh falls inside it wherever the timer stood when the
  // pause began.
  Seconds(0.12);
  EXPECT_NEAR(rope.edgeColliderController->edgeCollider->Points()[1].y, 0.0f, 1e-5f);
}

TEST_F(RopeTest, TheRangeCountsEachEnemyOnceUntilItDiesByDamage) {
  RopeController& rope = BuildRope();
  EnemyBase& a = Enemy();
  EnemyBase& b = Enemy();
  EnemyBase& c = Enemy();
  EnemyBase& d = Enemy();
  // The reports trace as follows: a gives 1, b gives 2, a again is ignored, c gives 3, the death
  // of d and c breaking on the base report nothing, and the death of b gives 2. That leaves a and
  // c in the list.
  trigger_->OnEnemyInteractEnter(a);
  trigger_->OnEnemyInteractEnter(b);
  trigger_->OnEnemyInteractEnter(a);
  trigger_->OnEnemyInteractEnter(c);
  d.GetHit(100.0f);  // never in range: its death changes nothing
  c.EnemyOnBase();   // breaking on the base keeps it counted
  b.GetHit(100.0f);
  EXPECT_EQ(reports_, (std::vector<int>{1, 2, 3, 2}));
  EXPECT_EQ(trigger_->enemiesInRange.size(), 2u);
  // Gives the destruction of c a frame to take effect; its entry must survive that too.
  Frames(1);
  EXPECT_EQ(trigger_->enemiesInRange.size(), 2u) << "a destroyed enemy stays counted";
  (void)rope;
}

TEST_F(RopeTest, BonesGrowHeavierWithTheCountInRange) {
  // Each enemy adds 0.2 to the empty rope's 0.5, so three give 0.5 + 3 * 0.2 = 1.1 and ten give
  // 2.5.
  const std::vector<std::pair<int, float>> cases = {{0, 0.5f}, {1, 0.7f}, {3, 1.1f}, {10, 2.5f}};
  RopeController& rope = BuildRope();
  for (const auto& [count, scale] : cases) {
    EXPECT_FLOAT_EQ(BoneController::GravityFor(count), scale);
    // Raises the event directly, which tests the bones' reaction without the trigger or any enemy.
    rope.OnEnemiesInRangeChange.Invoke(count);
    for (const engine::GameObjectHandle& bone : rope.bones) {
      EXPECT_FLOAT_EQ(bone->GetComponent<engine::Rigidbody2D>()->GravityScale(), scale) << count;
    }
  }
}

// The authored rope of the level layout, with barrels dropped onto it.
class FieldRopeTest : public enemy_testing::EnemyTest {
 protected:
  // The rope is looked up only after a frame has run on the built level. The fatal assertion makes
  // gtest skip the test body when no rope is found, so the tests may use rope_ without checking
  // it.
  void SetUp() override {
    EnemyTest::SetUp();
    BuildScene();
    engine::GameObject& level = engine::GameObject::Create("Level");
    DefenceField::Build(level.transform());
    Frames(1);
    rope_ = World().FindObjectOfType<RopeController>();
    ASSERT_NE(rope_, nullptr);
  }

  // Height of the lowest bone, used as the measure of sag. The start value of 100 lies above the
  // whole scene, so the first bone replaces it.
  float LowestBone() const {
    float lowest = 100.0f;
    for (const engine::GameObjectHandle& bone : rope_->bones) {
      lowest = std::min(lowest, bone->transform().Position().y);
    }
    return lowest;
  }

  RopeController* rope_ = nullptr;
};

TEST_F(FieldRopeTest, BarrelsRestAndPileOnTheRopeWhichSagsUnderThem) {
  // The rope needs time to swing out before its empty sag is taken as the baseline for the loaded
  // one.
  Seconds(4.0);
  const float emptySag = LowestBone();
  const glm::vec2 left = DefenceField::kRopeLeftEnd;
  const glm::vec2 right = DefenceField::kRopeRightEnd;
  EXPECT_LT(emptySag, std::min(left.y, right.y)) << "the rope hangs under gravity";

  constexpr int kBarrels = 6;
  for (int i = 0; i < kBarrels; ++i) {
    const int row = i / 3;  // three barrels a row
    // Columns stand at x = -3.6, -2.7 and -1.8, and the second row starts 1.2 higher. Barrel 4,
    // for example, is in row 1, column 1, and appears at (-2.7, 5.2).
    const float x = -3.6f + 0.9f * static_cast<float>(i % 3);
    engine::GameObject* object = ActionManager::GetItemFromPool.Invoke(
        PoolType::Enemy1, {x, 4.0f + 1.2f * static_cast<float>(row), 0.0f}, nullptr);
    object->GetComponent<EnemyBase>()->Init(20);
    // Lets each barrel start falling before the next one appears.
    Seconds(0.3);
  }
  // Settling time: the checks below on count, height and speed only make sense once the pile has
  // come to rest.
  Seconds(8.0);
  const RopeTrigger* trigger = World().FindObjectOfType<RopeTrigger>();
  EXPECT_EQ(trigger->enemiesInRange.size(), static_cast<std::size_t>(kBarrels));
  for (const engine::GameObjectHandle& bone : rope_->bones) {
    EXPECT_FLOAT_EQ(bone->GetComponent<engine::Rigidbody2D>()->GravityScale(),
                    BoneController::GravityFor(kBarrels));
  }
  const std::vector<EnemyBase*> barrels = World().FindObjectsOfType<EnemyBase>();
  ASSERT_EQ(barrels.size(), static_cast<std::size_t>(kBarrels)) << "none fell through to the base";
  float highest = -100.0f;
  for (const EnemyBase* barrel : barrels) {
    const glm::vec3 at = barrel->transform().Position();
    EXPECT_GT(at.y, LowestBone()) << "resting on the rope, not under it";
    EXPECT_GT(at.x, left.x);
    EXPECT_LT(at.x, right.x);
    // A small limit instead of zero, since bodies in a pile may still shift slightly.
    EXPECT_LT(std::abs(barrel->GetComponent<engine::Rigidbody2D>()->LinearVelocity().y), 0.2f);
    highest = std::max(highest, at.y);
  }
  // A barrel lying on the lowest bone has its centre roughly one radius above it. A centre more
  // than a full diameter plus 0.3 higher is taken as a sign of a second layer.
  EXPECT_GT(highest, LowestBone() + 2.0f * EnemyTemplates::kEnemyRadius + 0.3f)
      << "some barrels rest on others";
  EXPECT_LT(LowestBone(), emptySag - 0.2f) << "heavier bones sag further";
}

}  // namespace
