/*
 * Boots the game headless on a null render backend and checks the built levels by their objects,
 * physics and panel colours, not by pixels. SetUp registers the scenes and runs the boot scene
 * through to the game scene, so a test starts on a loaded world. One test builds each level
 * template on its own and compares the measurements. The others drop pooled tokens and barrels
 * onto the field or end a level, then let simulated time pass and read where things came to rest
 * or what lit up.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "combat/Wall.hpp"
#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/types/PoolType.hpp"
#include "enemies/BaseManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/EnemySpawner.hpp"
#include "enemies/RopeController.hpp"
#include "enemies/RopeTrigger.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/StandardSystems.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/NullBackend.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameTestFixture.hpp"
#include "progression/screens/PlayButton.hpp"
#include "scenes/DefenceField.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/LevelTemplates.hpp"
#include "scenes/StarRating.hpp"

namespace {

// Counts every contact its object is told of.
class ContactProbe : public engine::Component {
 public:
  // Entering and leaving both count, so one touch that begins and ends adds two. The tests only
  // ask whether the number is zero.
  void OnTriggerEnter2D(engine::Collider2D&) override { ++contacts; }
  void OnTriggerExit2D(engine::Collider2D&) override { ++contacts; }
  void OnCollisionEnter2D(engine::Collider2D&) override { ++contacts; }
  void OnCollisionExit2D(engine::Collider2D&) override { ++contacts; }
  int contacts = 0;
};

// The real game scene in a headless engine: the level templates, the physics layers the scene
// sets and the end panel's stars.
class LevelLookTest : public game_testing::GameTest {
 protected:
  // The asset root and the systems are in place before the boot scene loads. A failed ASSERT in
  // SetUp makes GoogleTest skip the test body, so no test runs on a half-booted game.
  void SetUp() override {
    GameTest::SetUp();
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    engine::StandardSystems::Install(Eng(), std::make_unique<engine::NullBackend>());
    GameScenes::Register(Eng(), DataDir());
    ASSERT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
    ASSERT_TRUE(RunBootToGameScene());
    Frames(2);
  }

  // An ASSERT in here returns from Play alone; the calling test still carries on after the
  // failure.
  void Play() {
    PlayButton* play = World().FindObjectOfType<PlayButton>();
    ASSERT_NE(play, nullptr);
    play->ButtonClick();
    Frames(2);
  }

  // What sets one level's field apart: the rope's ends and the spawn points' x.
  struct Field {
    std::pair<glm::vec2, glm::vec2> rope;
    // Kept in the spawner's own order, which matters when two levels are compared.
    std::vector<float> spawnXs;
    int walls = 0;
    int bases = 0;
  };

  // Returns plain numbers and no pointers into the level, so the result outlives the level's
  // destruction. It uses EXPECT because ASSERT needs a function returning void.
  Field Inspect(engine::GameObject& level) {
    Field field;
    const auto* rope = level.GetComponentInChildren<RopeController>();
    EXPECT_NE(rope, nullptr);
    if (rope != nullptr && rope->bones.size() >= 2) {
      const glm::vec3 a = rope->bones.front()->transform().Position();
      const glm::vec3 b = rope->bones.back()->transform().Position();
      field.rope = {{a.x, a.y}, {b.x, b.y}};
    }
    // A level without a spawner leaves the list empty, which the test then reports.
    if (const auto* spawner = level.GetComponentInChildren<EnemySpawner>()) {
      for (const engine::GameObjectHandle& point : spawner->spawnPoints) {
        field.spawnXs.push_back(point->transform().Position().x);
      }
    }
    field.walls = static_cast<int>(level.GetComponentsInChildren<Wall>().size());
    field.bases = static_cast<int>(level.GetComponentsInChildren<BaseManager>().size());
    return field;
  }
};

TEST_F(LevelLookTest, EveryLevelTemplateHasAFieldOfItsOwn) {
  std::vector<Field> fields;
  for (int number = 1; number <= LevelTemplates::kCount; ++number) {
    engine::GameObject* level = Eng().prefabs().Get(LevelTemplates::Name(number)).Instantiate();
    ASSERT_NE(level, nullptr) << number;
    fields.push_back(Inspect(*level));
    World().Destroy(*level);
    Frames(1);
  }
  // These compare floats exactly, so the first template has to use the default ends unchanged.
  EXPECT_EQ(fields.front().rope.first, DefenceField::kRopeLeftEnd) << "the first is the default";
  EXPECT_EQ(fields.front().rope.second, DefenceField::kRopeRightEnd);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].walls, 2) << "level " << i + 1;
    EXPECT_EQ(fields[i].bases, 1) << "level " << i + 1;
    EXPECT_FALSE(fields[i].spawnXs.empty()) << "level " << i + 1;
    for (const float x : fields[i].spawnXs) EXPECT_LT(std::abs(x), DefenceField::kFieldHalfWidth);
    // Starting j below i compares each pair once: the third level meets the first and the second.
    // The spawn lists are compared in order, so the same points listed differently would pass as
    // different.
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_NE(fields[i].rope, fields[j].rope) << "levels " << j + 1 << " and " << i + 1;
      EXPECT_NE(fields[i].spawnXs, fields[j].spawnXs) << "levels " << j + 1 << " and " << i + 1;
    }
  }
}

TEST_F(LevelLookTest, PickupsFallPastTheRopeToTheFloor) {
  Play();
  // Over the middle of the first level's rope, clear of the cannon in the middle of the field.
  const glm::vec3 above{-2.5f, 4.0f, 0.0f};
  for (const PoolType type : {PoolType::ExperienceToken, PoolType::CoinToken}) {
    engine::GameObject* token = ActionManager::GetItemFromPool.Invoke(type, above, nullptr);
    ASSERT_NE(token, nullptr);
    // Held through a handle over the three seconds, so the next assert can tell a token that went
    // away from one still falling.
    const engine::GameObjectHandle handle(token);
    Seconds(3.0);
    ASSERT_NE(handle.Get(), nullptr) << "not collected on the way";
    // From the start at 4.0 this asks for a drop of more than 12.5 units.
    EXPECT_LT(handle->transform().Position().y, -8.5f) << "resting on the floor, not the rope";
  }
}

TEST_F(LevelLookTest, TheRopesBonesMeetNothingWhileBarrelsPileOnTheRope) {
  // A bone's bead gives it mass only: barrels resting on the rope meet its line and its range,
  // never a bone, and neither do the rope's own parts.
  RopeController* rope = World().FindObjectOfType<RopeController>();
  ASSERT_NE(rope, nullptr);
  // More than two, so that there is at least one bone between the two ends.
  ASSERT_GT(rope->bones.size(), 2u);
  std::vector<ContactProbe*> probes;
  for (const engine::GameObjectHandle& bone : rope->bones) {
    EXPECT_EQ(bone->Layer(), DefenceField::kRopeBoneLayer);
    // The probes go on before the barrels are dropped, so contacts made during the pile-up are
    // counted.
    probes.push_back(&bone->AddComponent<ContactProbe>());
  }
  const glm::vec3 left = rope->bones.front()->transform().Position();
  const glm::vec3 right = rope->bones.back()->transform().Position();
  constexpr int kBarrels = 4;
  for (int i = 0; i < kBarrels; ++i) {
    // Spreads the barrels evenly and off the rope's ends: with four, t is 0.2, 0.4, 0.6 and 0.8.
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
  // Without this the zero contacts below would prove nothing, as they would also hold if no barrel
  // came near the rope.
  EXPECT_GT(range->enemiesInRange.size(), 0u) << "barrels reached the rope";
  for (std::size_t i = 0; i < probes.size(); ++i) {
    EXPECT_EQ(probes[i]->contacts, 0) << "bone " << i;
  }
}

TEST_F(LevelLookTest, TheWinPanelLightsOneStarPerShareOfTheBaseLeft) {
  Play();
  auto* rating = World().FindObjectOfType<StarRating>();
  // The base is hit until twice its health is below its maximum: with a maximum of 10 the loop
  // goes on at 5 and stops at 4. Exactly half is therefore not enough to end it.
  BaseManager* base = ActionManager::BaseManager.Invoke();
  ASSERT_NE(rating, nullptr);
  ASSERT_NE(base, nullptr);
  while (2 * base->currentHealth >= base->maxHealth) base->GetHit();
  GameManager::Instance()->GameWin.Invoke();
  Frames(1);
  std::vector<bool> lit;
  for (const auto& star : rating->stars) {
    ASSERT_NE(star.Get(), nullptr);
    // A star counts as lit only when its colour equals the panel's lit colour exactly. The
    // comparison below also fixes the number of stars at three and their order.
    lit.push_back(star->GetColor() == rating->lit);
  }
  EXPECT_EQ(lit, (std::vector<bool>{true, false, false})) << "less than half the base left";
}

}  // namespace
