/*
 * Raises a multiplier on presses and lets it drain once they stop. A press kills the running
 * drain, adds its increment and restarts the click wait, whose expiry starts the next drain.
 * Presses, drain steps and the held maximum all go through SetSpeedMultiplier, so listeners hear
 * of every step.
 */
#include "combat/GameSpeedManager.hpp"

#include <algorithm>

#include "core/hub/ActionManager.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UISystem.hpp"

void GameSpeedManager::Awake() {
  ActionManager::SpeedMultiplier.Assign(this, &GameSpeedManager::SpeedMultiplier);
}

void GameSpeedManager::OnDestroy() {
  // The drain tween targets this component and dies with it.
  ActionManager::SpeedMultiplier.Remove(this, &GameSpeedManager::SpeedMultiplier);
}

void GameSpeedManager::Start() {
  ui_ = engine::Engine::Instance().GetSystem<engine::UISystem>();
  speedMultiplier_ = speedMultiplierBorder.x;
}

bool GameSpeedManager::PointerOverInterface() const {
  return ui_ != nullptr && ui_->IsPointerOverUI();
}

void GameSpeedManager::SetSpeedMultiplier(float value) {
  // std::clamp needs its low bound not above the high one, so the borders are sorted first;
  // listeners still receive them as authored.
  const float low = std::min(speedMultiplierBorder.x, speedMultiplierBorder.y);
  const float high = std::max(speedMultiplierBorder.x, speedMultiplierBorder.y);
  speedMultiplier_ = std::clamp(value, low, high);
  ActionManager::OnSpeedChanged.Invoke(speedMultiplier_, speedMultiplierBorder);
}

void GameSpeedManager::Update() {
  // Handled before the press below, so a toggle already governs a press made in the same frame.
  if (engine::Input::GetKeyDown(engine::Key::C)) {
    debugClick = !debugClick;
    if (debugClick) {
      engine::Tweens::Kill(SPEED_TWEEN_ID);
      // A pending wait would otherwise start a drain and pull the value off the maximum.
      CancelClickWait();
      SetSpeedMultiplier(LargestValue());
    } else {
      RestartClickWait();
    }
  }

  if (!debugClick && !isAutoClick && engine::Input::GetMouseButtonDown(0) &&
      !PointerOverInterface()) {
    IncreaseSpeedMultiplier();
    RestartClickWait();
  }
}

void GameSpeedManager::IncreaseSpeedMultiplier() {
  // The drain would overwrite the increment on its next step if it were left running.
  engine::Tweens::Kill(SPEED_TWEEN_ID);
  SetSpeedMultiplier(speedMultiplier_ + speedIncrementAmount);
}

void GameSpeedManager::DecreaseSpeedMultiplier() {
  // The duration follows the whole value, not the distance to the border: from 2.0 it takes 2.0 /
  // 0.4 = 5 s, from 1.6 it takes 4 s. The id lets a press kill the drain.
  engine::Tweens::ToFloat([this] { return speedMultiplier_; },
                          [this](float value) { SetSpeedMultiplier(value); },
                          speedMultiplierBorder.x, speedMultiplier_ / decreaseSpeed)
      .SetEase(engine::Ease::Linear)
      .SetId(SPEED_TWEEN_ID)
      .SetTarget(*this);
}

void GameSpeedManager::ActivateAutoClick() {
  isAutoClick = true;
  engine::Tweens::Kill(SPEED_TWEEN_ID);
  SetSpeedMultiplier(LargestValue());
  ActionManager::OnSpeedChanged.Invoke(speedMultiplier_, speedMultiplierBorder);
}

// The drain begins at once, without the clickWaitThreshold pause that follows a press.
void GameSpeedManager::FinishAutoClick() {
  isAutoClick = false;
  DecreaseSpeedMultiplier();
}

float GameSpeedManager::LargestValue() const {
  return std::max(speedMultiplierBorder.x, speedMultiplierBorder.y);
}

void GameSpeedManager::RestartClickWait() {
  // Only the latest press counts: with a 1 s threshold, presses at 0 s and 0.6 s start the drain
  // at 1.6 s.
  CancelClickWait();
  clickWaitRun = Invoke(clickWaitThreshold, [this] {
    // Cleared first, so a later CancelClickWait does not try to stop a wait that has already
    // fired.
    clickWaitRun = {};
    DecreaseSpeedMultiplier();
  });
}

void GameSpeedManager::CancelClickWait() {
  if (clickWaitRun) StopRoutine(clickWaitRun);
  clickWaitRun = {};
}
