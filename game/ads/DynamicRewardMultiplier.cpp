/*
 * Holds one cell's multiplier, mirrors it in the cell's text and runs the pulse that marks the
 * chosen cell.
 */
#include "ads/DynamicRewardMultiplier.hpp"

#include <string>

#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/ui/Text.hpp"

void DynamicRewardMultiplier::SetMultiplier(int multiplier) {
  multiplier_ = multiplier;
  if (auto* text = GetComponent<engine::Text>()) text->SetText("X" + std::to_string(multiplier));
}

void DynamicRewardMultiplier::AnimateDynamicReward() {
  pulse_.Kill();
  pulse_ = engine::Tweens::Scale(transform(), transform().LocalScale() * kPulseScale, kPulseSeconds)
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

// The pulse loops without end, so it has to be killed before the transform it scales goes away.
void DynamicRewardMultiplier::OnDestroy() {
  pulse_.Kill();
}
