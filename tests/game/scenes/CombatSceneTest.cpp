#include "scenes/CombatScene.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/RopeController.hpp"
#include "enemies/RopeTrigger.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/StandardSystems.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/NullBackend.hpp"
#include "game/GameTestFixture.hpp"
#include "scenes/DefenceField.hpp"
#include "scenes/GameScenes.hpp"

namespace {

// Counts every contact its object is told of.
class ContactProbe : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D&) override { ++contacts; }
  void OnTriggerExit2D(engine::Collider2D&) override { ++contacts; }
  void OnCollisionEnter2D(engine::Collider2D&) override { ++contacts; }
  void OnCollisionExit2D(engine::Collider2D&) override { ++contacts; }
  int contacts = 0;
};

// The game scene with the engine's standard systems (its physics among them), waiting on the
// main menu.
class CombatSceneTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    engine::StandardSystems::Install(Eng(), std::make_unique<engine::NullBackend>());
    GameScenes::Register(Eng(), DataDir());
    ASSERT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
    ASSERT_TRUE(RunBootToGameScene());
    Frames(1);
  }
};

// A bone's bead gives it mass only: the barrels resting on the rope meet its line and its range,
// never a bone, and neither do the rope's own parts.
TEST_F(CombatSceneTest, TheRopesBonesMeetNothingWhileBarrelsPileOnTheRope) {
  RopeController* rope = World().FindObjectOfType<RopeController>();
  ASSERT_NE(rope, nullptr);
  ASSERT_GT(rope->bones.size(), 2u);
  std::vector<ContactProbe*> probes;
  for (const engine::GameObjectHandle& bone : rope->bones) {
    EXPECT_EQ(bone->Layer(), DefenceField::kRopeBoneLayer);
    probes.push_back(&bone->AddComponent<ContactProbe>());
  }
  const glm::vec3 left = rope->bones.front()->transform().Position();
  const glm::vec3 right = rope->bones.back()->transform().Position();
  constexpr int kBarrels = 4;
  for (int i = 0; i < kBarrels; ++i) {
    const float t = (static_cast<float>(i) + 1.0f) / (kBarrels + 1.0f);
    const float x = left.x + t * (right.x - left.x);
    engine::GameObject* object = ActionManager::GetItemFromPool.Invoke(
        PoolType::Enemy1, {x, std::max(left.y, right.y) + 1.5f, 0.0f}, nullptr);
    ASSERT_NE(object, nullptr);
    object->GetComponent<EnemyBase>()->Init(1000);
  }
  Seconds(3.0);

  const RopeTrigger* range = World().FindObjectOfType<RopeTrigger>();
  ASSERT_NE(range, nullptr);
  EXPECT_GT(range->enemiesInRange.size(), 0u) << "barrels reached the rope";
  for (std::size_t i = 0; i < probes.size(); ++i) {
    EXPECT_EQ(probes[i]->contacts, 0) << "bone " << i;
  }
}

}  // namespace
