#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class UISystem;
}  // namespace engine

// The tap-driven speed multiplier shown by the fire-rate bar (a display value: nothing else reads
// it; the cannon's interval comes from the FireRate perk alone).
//
// Installs the hub provider ActionManager::SpeedMultiplier on creation and starts, on its first
// frame, at the smaller border without announcing it. Every setting goes through SpeedMultiplier
// (set), which clamps to the borders and raises ActionManager::OnSpeedChanged. A press on the
// field (not over the interface) adds speedIncrementAmount and, clickWaitThreshold seconds after
// the last press, a linear drain tween ("speed_mult_tween") takes the value back to
// speedMultiplierBorder.x over speedMultiplier / decreaseSpeed seconds; a press during the drain
// kills it and adds to the value reached. The debug key C and the auto mode hold the value at
// the largest border. Timers and the drain run on game time.
class GameSpeedManager final : public engine::Component {
 public:
  static constexpr const char* SPEED_TWEEN_ID = "speed_mult_tween";

  float clickWaitThreshold = 1.0f;
  float speedIncrementAmount = 0.1f;
  // Smallest (x) and largest (y) value. Authored.
  glm::vec2 speedMultiplierBorder{1.0f, 2.0f};
  engine::RoutineId clickWaitRun;
  bool debugClick = false;
  bool isAutoClick = false;
  float decreaseSpeed = 0.4f;

  float SpeedMultiplier() const { return speedMultiplier_; }
  void SetSpeedMultiplier(float value);

  void IncreaseSpeedMultiplier();
  void DecreaseSpeedMultiplier();
  void ActivateAutoClick();
  void FinishAutoClick();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float LargestValue() const;
  void RestartClickWait();
  void CancelClickWait();

  bool PointerOverInterface() const;

  float speedMultiplier_ = 1.0f;
  // The engine's interface system (it outlives every component), taken on the first frame.
  const engine::UISystem* ui_ = nullptr;
};
