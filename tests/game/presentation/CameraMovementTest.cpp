/*
 * Tests two camera behaviours: following a target by a fixed fraction of the remaining distance
 * per physics step, and panning by touch within bounds, with a shake on top. The follow test runs
 * exactly one step so the result can be worked out by hand. The drag test feeds touches through
 * the input system, holds the finger down until the camera has reached its limits, and then lifts
 * it. The shake test counts active tweens to see that shakes do not stack.
 */
#include "presentation/CameraMovement.hpp"

#include <gtest/gtest.h>

#include "core/flow/ObjectManager.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/GameTestFixture.hpp"
#include "presentation/DynamicCameraMovement.hpp"

namespace {

using CameraMovementTest = game_testing::GameTest;

TEST_F(CameraMovementTest, FollowsTheTargetByAFractionPerStepKeepingXUnlessAsked) {
  for (bool followOnX : {false, true}) {
    engine::GameObject& target = engine::GameObject::Create("Target");
    target.transform().SetPosition({4.0f, 10.0f, 0.0f});
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    auto& follow = camera.AddComponent<CameraMovement>();
    follow.target = &target;
    follow.offset = {0.0f, -2.0f, -10.0f};
    follow.lerpTime = 0.5f;
    follow.followOnX = followOnX;

    engine::Time::SetFixedDeltaTime(1.0f / 50.0f);
    Eng().RunFrames(1, 1.0f / 50.0f);  // exactly one physics step
    const glm::vec3 p = camera.transform().Position();
    // The goal is target plus offset, (4, 8, -10). Half the way from the origin is (2, 4, -5), and
    // x stays at 0 unless followOnX is set.
    EXPECT_FLOAT_EQ(p.x, followOnX ? 2.0f : 0.0f);
    EXPECT_FLOAT_EQ(p.y, 4.0f);
    EXPECT_FLOAT_EQ(p.z, -5.0f);
    World().Destroy(camera);
    World().Destroy(target);
    // Lets the destroyed pair go before the next pass creates its own.
    Frames(1);
  }
}

TEST_F(CameraMovementTest, ADragPastTheBoundsStopsAtTheBoundOnEachAxis) {
  auto& input = Eng().AddSystem<engine::Input>();
  Eng().AddSystem<engine::UISystem>();
  engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
  cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  engine::GameObject::Create("Objects").AddComponent<ObjectManager>().OrthoCamera = &camera;
  auto& pan = cameraObject.AddComponent<DynamicCameraMovement>();
  pan.minMaxPositionX = {-2.0f, 2.0f};
  pan.minMaxPositionZ = {-12.0f, -8.0f};
  Frames(1);

  // Dragging left and down pulls the camera the other way, right and along +z, far beyond both
  // bounds.
  input.InjectTouch(engine::TouchPhase::Began, {900.0f, 1500.0f});
  Frames(1);
  // The finger travels by (-800, -1200) pixels, hence the negative diff on both axes. The vertical
  // part of the drag moves the camera along z and leaves its y alone.
  input.InjectTouch(engine::TouchPhase::Moved, {100.0f, 300.0f});
  Frames(1);
  EXPECT_LT(pan.diff().x, 0.0f);
  EXPECT_LT(pan.diff().y, 0.0f);
  // The touch has not ended yet, so the camera has two seconds to reach the bounds and must stay
  // there.
  Seconds(2.0);
  EXPECT_FLOAT_EQ(cameraObject.transform().Position().x, 2.0f);
  EXPECT_FLOAT_EQ(cameraObject.transform().Position().z, -8.0f);
  EXPECT_FLOAT_EQ(cameraObject.transform().Position().y, 0.0f);

  input.InjectTouch(engine::TouchPhase::Ended, {100.0f, 300.0f});
  Frames(2);
  // Lifting the finger clears the drag, so nothing is left over for the next one.
  EXPECT_EQ(pan.diff(), glm::vec3(0.0f));
}

TEST_F(CameraMovementTest, AShakeRunsOnceAtATimeAndComesBack) {
  engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
  cameraObject.transform().SetPosition({1.0f, 2.0f, -10.0f});
  auto& pan = cameraObject.AddComponent<DynamicCameraMovement>();
  // The start position lies inside both ranges, so keeping to the bounds cannot be what moves the
  // camera here.
  pan.minMaxPositionX = {-5.0f, 5.0f};
  pan.minMaxPositionZ = {-20.0f, 0.0f};
  pan.ShakeTheCamera();
  // The second call comes while the first shake is running and must not add another tween.
  pan.ShakeTheCamera();
  EXPECT_EQ(engine::TweenSystem::Instance().ActiveCount(), 1u);
  Seconds(0.5);
  EXPECT_EQ(engine::TweenSystem::Instance().ActiveCount(), 0u);
  EXPECT_NEAR(cameraObject.transform().Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(cameraObject.transform().Position().y, 2.0f, 1e-4f);
}

}  // namespace
