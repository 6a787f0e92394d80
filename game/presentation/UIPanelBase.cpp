/*
 * Records the panel's scale on waking and animates towards it on opening, handing the caller's
 * callback to the tween or running it directly when nothing is animated.
 */
#include "presentation/UIPanelBase.hpp"

#include <utility>

#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "presentation/ObjectSizeSetter.hpp"

void UIPanelBase::Awake() {
  engine::GameObject* panel = panelGO.Get();
  if (panel == nullptr) return;
  // Sizing must come first, or the scale recorded below would not be the one to open to.
  if (auto* setter = panel->GetComponent<ObjectSizeSetter>()) setter->SetSize();
  defaultPanelScale_ = panel->transform().LocalScale();
}

void UIPanelBase::ActivatePanel(bool active, std::function<void()> onComplete) {
  if (engine::GameObject* dim = dimeBG.Get()) dim->SetActive(active);
  engine::GameObject* panel = panelGO.Get();
  if (panel == nullptr) {
    // Without a panel the callback still runs, so a caller waiting on it can go on.
    if (onComplete) onComplete();
    return;
  }
  panel->SetActive(active);
  engine::Tweens::KillTarget(*panel);
  if (!active) {
    if (onComplete) onComplete();
    return;
  }
  engine::Tweens::Scale(panel->transform(), defaultPanelScale_, 0.3f)
      .From(0.0f)
      .SetEase(engine::Ease::OutBack)
      .SetTime(engine::TimeKind::Real)
      .OnComplete([callback = std::move(onComplete)] {
        if (callback) callback();
      });
}
