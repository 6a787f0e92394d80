#pragma once

#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Component.hpp"

// One cell of the end panel's multiplier scale: its value and the pulse that marks it chosen.
// Sits on the cell's text object.
class DynamicRewardMultiplier final : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.05f;
  static constexpr float kPulseSeconds = 0.35f;

  int Multiplier() const { return multiplier_; }
  // The value, and the cell's text "X" + value when it has one.
  void SetMultiplier(int multiplier);
  // Pulses to 1.05 times the current scale and back, for ever, on game time.
  void AnimateDynamicReward();

 protected:
  void OnDestroy() override;

 private:
  int multiplier_ = 1;
  engine::TweenHandle pulse_;
};
