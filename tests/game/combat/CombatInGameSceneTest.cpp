/*
 * Plays the cannon side in the registered game scene instead of a hand-built one. SetUp() boots
 * through to that scene, and the tests then press play, inject touches in screen pixels and run
 * frames. They look up live objects in the world and compare positions, drawing order, time scale
 * and bar fill. Expected values that depend on the camera or the perk catalogue are read at run
 * time, so tuning those does not break the tests.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "combat/CanonController.hpp"
#include "combat/Companion.hpp"
#include "combat/FireRateBar.hpp"
#include "combat/GameSpeedManager.hpp"
#include "combat/StandradBullet.hpp"
#include "combat/TimeScaleController.hpp"
#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "enemies/BaseHealthBar.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/StandardSystems.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/NullBackend.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/GameTestFixture.hpp"
#include "progression/perks/UpgradeManager.hpp"
#include "progression/screens/PlayButton.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/GameScenes.hpp"

namespace {

using engine::TouchPhase;

// The cannon side inside the real game scene, from the boot scene on, with the authored perk
// catalogue: the play button brings the cannon into play, a finger drags it, it fires at the
// authored FireRate interval, a pause request holds it and taps fill the speed bar.
class CombatInGameSceneTest : public game_testing::GameTest {
 protected:
  // The asset root and the systems are in place before any scene is registered or loaded. A failed
  // ASSERT in SetUp() makes GoogleTest skip the test body, so the tests can rely on the game scene
  // being loaded. NullBackend lets the rendering components run without a window.
  void SetUp() override {
    GameTest::SetUp();
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    engine::StandardSystems::Install(Eng(), std::make_unique<engine::NullBackend>());
    input_ = Eng().GetSystem<engine::Input>();
    GameScenes::Register(Eng(), DataDir());
    ASSERT_TRUE(Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex));
    ASSERT_TRUE(RunBootToGameScene());
    Frames(2);
  }

  std::vector<StandradBullet*> BulletsInFlight() {
    std::vector<StandradBullet*> out;
    for (StandradBullet* bullet : World().FindObjectsOfType<StandradBullet>()) {
      // A bullet component can exist in the world without being in flight, so the flag decides and
      // not the search result alone.
      if (bullet->isActive) out.push_back(bullet);
    }
    return out;
  }

  engine::Input* input_ = nullptr;
};

// The world rectangle a shape covers (its outline is drawn inside it).
struct Box {
  glm::vec2 min;
  glm::vec2 max;
  // The comparisons are strict, so boxes that merely share an edge do not overlap: x ranges 0 to 1
  // and 1 to 2 are still clear of each other.
  bool Overlaps(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

// Collects one box per shape under `root`, inactive children included. The absolute scale keeps
// min below max for mirrored shapes: a 2 x 1 shape at (3, 0) with scale (-0.5, 1) has half extents
// (0.5, 0.5) and covers x from 2.5 to 3.5. Rotation is not taken into account.
std::vector<Box> Boxes(const engine::GameObject& root) {
  std::vector<Box> out;
  for (auto* shape : root.GetComponentsInChildren<engine::ShapeRenderer>(true)) {
    const glm::vec3 at = shape->transform().Position();
    const glm::vec3 scale = shape->transform().LossyScale();
    const glm::vec2 half = 0.5f * shape->Size() * glm::vec2(std::abs(scale.x), std::abs(scale.y));
    out.push_back({glm::vec2(at) - half, glm::vec2(at) + half});
  }
  return out;
}

TEST_F(CombatInGameSceneTest, TheCompanionPatrolsClearOfTheBaseBarAndOverTheCannon) {
  auto* companion = World().FindObjectOfType<Companion>(true);
  ASSERT_NE(companion, nullptr);
  auto* health = World().FindObjectOfType<BaseHealthBar>(true);
  ASSERT_NE(health, nullptr);
  engine::Transform* bar = &health->transform();
  // Makes sure the badge is a child of the bar, since the boxes gathered below cover it only if it
  // is in that hierarchy.
  ASSERT_NE(bar->Find("Badge"), nullptr);
  const std::vector<Box> barBoxes = Boxes(bar->gameObject());
  const glm::vec3 start = companion->transform().Position();
  // `movementLimits` holds the left end of the patrol in x and the right end in y. The two ends
  // and the starting point are tried, with height and depth unchanged.
  for (const float x : {companion->movementLimits.x, start.x, companion->movementLimits.y}) {
    SCOPED_TRACE(x);
    companion->transform().SetPosition({x, start.y, start.z});
    for (const Box& part : Boxes(companion->gameObject())) {
      for (const Box& barPart : barBoxes) {
        EXPECT_FALSE(part.Overlaps(barPart))
            << "companion part at (" << part.min.x << ", " << part.min.y << ")-(" << part.max.x
            << ", " << part.max.y << ") meets the bar or its badge";
      }
    }
  }
  auto* canon = World().FindObjectOfType<CanonController>(true);
  ASSERT_NE(canon, nullptr);
  int canonTop = 0;
  for (auto* shape : canon->gameObject().GetComponentsInChildren<engine::ShapeRenderer>(true)) {
    // Takes the highest sorting order among the cannon's shapes, so a companion shape above this
    // value is above each of them.
    canonTop = std::max(canonTop, shape->SortingOrder());
  }
  for (auto* shape : companion->gameObject().GetComponentsInChildren<engine::ShapeRenderer>(true)) {
    EXPECT_GT(shape->SortingOrder(), canonTop) << "the cannon's parts must not hide it";
  }
}

TEST_F(CombatInGameSceneTest, PlayBringsTheCannonThatFollowsTheFingerAndFires) {
  // The hub hands out the cannon even while it is inactive, which is how the test can hold it
  // before play is pressed.
  CanonController* canon = ActionManager::Player.Invoke();
  ASSERT_NE(canon, nullptr);
  EXPECT_FALSE(canon->gameObject().ActiveSelf()) << "hidden on the menu";
  PlayButton* play = World().FindObjectOfType<PlayButton>();
  ASSERT_NE(play, nullptr);
  play->ButtonClick();
  ASSERT_TRUE(GameManager::Instance()->ExecuteGame());
  EXPECT_TRUE(canon->gameObject().ActiveSelf());
  Frames(2);

  const glm::vec3 start = canon->transform().Position();
  // A finger 40 px to the right is 40 / (pixels per unit) units (0.4 at 100 px per unit), and the
  // remote default speed divisor of 20 turns that into five times as much (2 units at 100).
  const engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const float expected = 5.0f * 40.0f / camera->PixelsPerUnit();
  const glm::vec2 finger{540.0f, 500.0f};
  input_->InjectTouch(TouchPhase::Began, finger);
  Frames(1);
  input_->InjectTouch(TouchPhase::Moved, finger + glm::vec2(40.0f, 0.0f));
  Frames(1);
  input_->InjectTouch(TouchPhase::Ended, finger + glm::vec2(40.0f, 0.0f));
  Frames(1);
  EXPECT_NEAR(canon->transform().Position().x - start.x, expected, 1e-3f);

  // The interval comes from the perk catalogue in use, so the wait below follows it. Waiting 0.1 s
  // longer than one interval ensures that at least one volley has left.
  const float interval = ActionManager::UpgradeManager.Invoke()->GetPower(UpgradeType::FireRate);
  ASSERT_GT(interval, 0.0f);
  Seconds(interval + 0.1);
  const std::vector<StandradBullet*> bullets = BulletsInFlight();
  // Stops here if there is no bullet, because front() on an empty vector is undefined.
  ASSERT_FALSE(bullets.empty());
  EXPECT_GT(bullets.front()->transform().Position().y, CombatTemplates::kCanonHeight);

  // A pause request stops game time, and with it the firing loop.
  ActionManager::ChangeTimeScaleStatus.Invoke(true);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  const glm::vec3 held = bullets.front()->transform().Position();
  Frames(30);
  // Exact equality is intended: with a time scale of 0 a bullet must not drift even by a rounding
  // error over the 30 frames.
  EXPECT_EQ(bullets.front()->transform().Position(), held);
  ActionManager::ChangeTimeScaleStatus.Invoke(false);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(CombatInGameSceneTest, TapsOnTheFieldFillTheSpeedBar) {
  World().FindObjectOfType<PlayButton>()->ButtonClick();
  Frames(2);
  FireRateBar* bar = World().FindObjectOfType<FireRateBar>();
  ASSERT_NE(bar, nullptr);
  // `fillImage` is a handle that can outlive its target, so it is checked before being
  // dereferenced.
  ASSERT_TRUE(bar->fillImage.IsAlive());
  EXPECT_FLOAT_EQ(bar->fillImage->FillAmount(), 0.0f);
  EXPECT_EQ(bar->fireRateParticleData.size(), 4u) << "two flames of two systems each";
  for (int i = 0; i < 5; ++i) {
    // Press and lift go into separate frames, so each pass of the loop is one complete tap.
    input_->InjectTouch(TouchPhase::Began, {300.0f, 1100.0f});
    Frames(1);
    input_->InjectTouch(TouchPhase::Ended, {300.0f, 1100.0f});
    Frames(1);
  }
  const GameSpeedManager* speed = World().FindObjectOfType<GameSpeedManager>();
  ASSERT_NE(speed, nullptr);
  // Five taps must give a multiplier of 1.5 and half a bar, so each tap is worth a tenth of the
  // bar. The tight tolerance also means that nothing noticeable may drain away during the ten
  // frames of tapping.
  EXPECT_NEAR(speed->SpeedMultiplier(), 1.5f, 1e-4f);
  EXPECT_NEAR(bar->fillImage->FillAmount(), 0.5f, 1e-4f);
}

}  // namespace
