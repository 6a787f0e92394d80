/*
 * Checks how touches move the cannon and turn its wheels. Touches are injected in screen pixels
 * converted from world points, frames are run, and the cannon's x or the wheels' angles are
 * compared with the expected values. One variant only drags relative to the finger, while the
 * second also jumps to the pressed point by a ray cast. Speed and variant come from the
 * RemoteManager and are read as the cannon starts, so they have to be in place before it is built.
 */
#include "combat/CanonMovementController.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/CanonController.hpp"
#include "combat/RayCastManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/PlaneCollider3D.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/combat/CombatTestFixture.hpp"

namespace {

using combat_testing::CombatTest;
using engine::TouchPhase;
using glm::vec2;

class CanonMovementTest : public CombatTest {
 protected:
  // The cannon is inactive until GameStart, so two frames run after it to let the newly shown
  // cannon settle in before the first touch.
  CanonController& StartedCanon(float speed, float x = 0.0f, bool movementV2 = false) {
    BuildScene(speed, movementV2);
    CanonController& canon = BuildCanon({x, CombatTemplates::kCanonHeight, 0.0f});
    StartGame();
    Frames(2);
    return canon;
  }

  // Presses at world x `from` on the cannon's row, drags horizontally by `by` in one frame,
  // holds still for a frame and lifts.
  void Drag(float from, float by) {
    // The finger keeps one height for the whole gesture, so the events differ in x alone.
    const float y = CombatTemplates::kCanonHeight + 2.0f;
    Touch(TouchPhase::Began, Screen({from, y}));
    Touch(TouchPhase::Moved, Screen({from + by, y}));
    Frames(1);
    Touch(TouchPhase::Ended, Screen({from + by, y}));
  }

  static float X(const CanonController& canon) { return canon.transform().Position().x; }
};

TEST_F(CanonMovementTest, DragMovesByTheFingerMotionOverTheSpeedDivisorWithinTheBorders) {
  struct Case {
    std::string name;
    float speed;
    float start;
    float drag;
    float expected;
  };
  const float border = CombatTemplates::kXBorder;
  // The expected x is start + drag * 100 / speed, limited to the borders. At speed 200 a drag of
  // 0.5 gives 0.5 * 100 / 200 = 0.25. The border cases overshoot on purpose: 4.5 + 1.0 = 5.5 and
  // -4.0 - 3.0 = -7.0.
  const std::vector<Case> cases = {
      {"speed 100: one to one", 100.0f, 0.0f, 0.5f, 0.5f},
      {"speed 200: half", 200.0f, 0.0f, 0.5f, 0.25f},
      {"speed 50: double", 50.0f, 0.0f, -0.5f, -1.0f},
      {"past the right border stops exactly on it", 100.0f, 4.5f, 1.0f, border},
      {"past the left border stops exactly on it", 100.0f, -4.0f, -3.0f, -border},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    CanonController& canon = StartedCanon(c.speed, c.start);
    Drag(c.start, c.drag);
    EXPECT_NEAR(X(canon), c.expected, 1e-4f);
    EXPECT_FLOAT_EQ(canon.transform().Position().y, CombatTemplates::kCanonHeight);
  }
}

TEST_F(CanonMovementTest, SpeedIsTheVariantsRemoteValueReadWhenTheCannonStarts) {
  for (const bool v2 : {false, true}) {
    SCOPED_TRACE(v2 ? "variant 2" : "variant 1");
    Reopen();
    BuildScene(100.0f, v2);
    auto* remote = engine::World::Current().FindObjectOfType<RemoteManager>();
    // BuildScene() gave both variants the same speed, so they get different values here to show
    // which one the cannon picks.
    remote->SetCannonSpeed(40.0f);
    remote->SetCannonSpeedV2(80.0f);
    // BuildCanon() runs the cannon's first frame, so the speed has been read by the time it
    // returns.
    CanonController& canon = BuildCanon();
    remote->SetCannonSpeed(1.0f);  // read once: later changes are not seen
    remote->SetCannonSpeedV2(1.0f);
    EXPECT_FLOAT_EQ(canon.canonMovementController->speed, v2 ? 80.0f : 40.0f);
    EXPECT_EQ(canon.canonMovementController->isMovementv2, v2);
  }
}

TEST_F(CanonMovementTest, NothingMovesBeforeGameStart) {
  BuildScene(100.0f);
  CanonController& canon = BuildCanon();
  Frames(1);
  Drag(0.0f, 1.0f);
  EXPECT_FLOAT_EQ(X(canon), 0.0f);
  EXPECT_FALSE(canon.gameObject().ActiveSelf());
}

TEST_F(CanonMovementTest, ADragOverTheInterfaceDoesNotMoveTheCannon) {
  for (const bool panelShown : {true, false}) {
    SCOPED_TRACE(panelShown ? "panel under the finger" : "no panel");
    Reopen();
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = engine::GameObject::Create("Panel", &canvas.transform());
    auto& rect = engine::RectTransform::Ensure(panel);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Covers the screen's bottom part, where the drag happens.
    rect.SetAnchoredPosition({0.0f, -760.0f});
    // The panel's middle lies 760 below the screen's middle, so a height of 400 spans -960 to -560
    // and reaches the lower edge of the 1920-high screen.
    rect.SetSizeDelta({1080.0f, 400.0f});
    panel.AddComponent<engine::Image>();
    // The hidden panel is the control case: the same drag must move the cannon, which shows that
    // the panel blocks it and not some other part of the setup.
    panel.SetActive(panelShown);
    CanonController& canon = StartedCanon(100.0f);
    Drag(0.0f, 0.5f);
    EXPECT_NEAR(X(canon), panelShown ? 0.0f : 0.5f, 1e-4f);
  }
}

TEST_F(CanonMovementTest, VariantTwoJumpsToTheFingerUnclampedThenDragsRelativelyClamped) {
  struct Case {
    std::string name;
    bool plane;
    float press;
    float drag;
    float afterPress;
    float afterDrag;
  };
  const float border = CombatTemplates::kXBorder;
  // At speed 100 drags are one to one, so 2.0 + 0.5 ends at 2.5. In the third case the finger
  // moves by 0, yet handling the Moved event still applies the limit and pulls the cannon from 5.2
  // back to the border.
  const std::vector<Case> cases = {
      {"jump right of the cannon, then drag", true, 2.0f, 0.5f, 2.0f, 2.5f},
      {"drag past the border is clamped", true, 2.0f, 5.0f, 2.0f, border},
      {"the jump is not clamped, the drag that follows is", true, 5.2f, 0.0f, 5.2f, border},
      {"a ray that hits nothing jumps to 0", false, 2.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    if (c.plane) {
      engine::GameObject::Create("Ground").AddComponent<engine::PlaneCollider3D>(
          engine::PlaneCollider3D::NormalAxis::Forward);
    }
    engine::GameObject::Create("RayCastManager").AddComponent<RayCastManager>();
    // Starting at x = 1 makes the jump to 0 in the last case distinguishable from a cannon that
    // did not move.
    CanonController& canon = StartedCanon(100.0f, 1.0f, true);
    const float y = CombatTemplates::kCanonHeight + 3.0f;
    Touch(TouchPhase::Began, Screen({c.press, y}));
    EXPECT_NEAR(X(canon), c.afterPress, 1e-3f);
    Touch(TouchPhase::Moved, Screen({c.press + c.drag, y}));
    Frames(1);
    Touch(TouchPhase::Ended, Screen({c.press + c.drag, y}));
    EXPECT_NEAR(X(canon), c.afterDrag, 1e-3f);
  }
}

TEST_F(CanonMovementTest, WheelsTurnWithTheFingersMotionAndStopWithIt) {
  BuildScene(100.0f);
  CanonController& canon = BuildCanon();
  StartGame();
  CanonMovementController& movement = *canon.canonMovementController;
  ASSERT_EQ(movement.tires.size(), 2u);
  auto angle = [&](std::size_t i) { return movement.tires[i]->transform().LocalEulerAngles().z; };
  // One physics step per frame, so every step sees the diff of the frame before it.
  constexpr float kStep = 0.02f;
  Frames(2, kStep);
  const float y = CombatTemplates::kCanonHeight + 2.0f;
  // Touch() would run a frame of the default length, so touches are queued directly here and each
  // frame is given kStep.
  input_->InjectTouch(TouchPhase::Began, Screen({0.0f, y}));
  Frames(1, kStep);
  input_->InjectTouch(TouchPhase::Moved, Screen({0.2f, y}));
  Frames(1, kStep);
  // The new diff is known at the end of this frame, but the frame's physics step had already run
  // with the old one, so the wheels are still at 0.
  EXPECT_NEAR(movement.diff.x, 0.2f, 1e-4f);
  EXPECT_NEAR(angle(0), 0.0f, 1e-3f);
  Frames(1, kStep);  // the step turns the wheels; the still finger zeroes the diff
  const float turned = 0.2f * kStep * CanonMovementController::kWheelDegreesPerUnit;
  EXPECT_NEAR(angle(0), turned, 1e-2f);
  EXPECT_NEAR(angle(1), turned, 1e-2f);
  // The wheels keep their angle over five frames with a still finger, because the diff is zero and
  // each step adds nothing.
  Frames(5, kStep);
  EXPECT_NEAR(angle(0), turned, 1e-2f);

  input_->InjectTouch(TouchPhase::Moved, Screen({0.1f, y}));
  // The first frame records a diff of -0.1 and the physics step of the second turns the wheels
  // back by 0.1 * 0.02 * 1750 = 3.5 degrees.
  Frames(2, kStep);
  EXPECT_NEAR(angle(0), 0.0f + turned - 0.1f * kStep * 1750.0f, 1e-2f);
  input_->InjectTouch(TouchPhase::Ended, Screen({0.1f, y}));
  Frames(3, kStep);
  EXPECT_NEAR(movement.diff.x, 0.0f, 1e-6f);
  EXPECT_NEAR(angle(0), turned - 0.1f * kStep * 1750.0f, 1e-2f);
}

}  // namespace
