/*
 * Subscribes to the hub on Awake and turns each message into one tween that moves the pill upwards
 * and, on completion, asks the base to hide it. The tween handle is the only state kept between
 * messages.
 */
#include "sdk/ToastMessage.hpp"

#include "core/hub/ActionManager.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"

void ToastMessage::Awake() {
  ToastBase::Awake();
  ActionManager::ShowToastMessage.Add(this, &ToastMessage::Message);
}

void ToastMessage::Message(const std::string& toastInfo) {
  // Stops the previous rise first; otherwise two tweens could write the same y.
  move_.Kill();
  engine::RectTransform* rect = ShowPill(toastInfo);
  if (rect == nullptr) return;
  // The callbacks run later, so they look both objects up through handles: once one is gone, Get()
  // gives null and the step does nothing.
  engine::Handle<engine::RectTransform> target(rect);
  engine::Handle<ToastMessage> self(this);
  move_ = engine::Tweens::ToFloat(
              [target] {
                const engine::RectTransform* r = target.Get();
                return r != nullptr ? r->AnchoredPosition().y : 0.0f;
              },
              [target](float y) {
                if (engine::RectTransform* r = target.Get()) {
                  r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                }
              },
              defaultToastPos.y + kRise, kMoveSeconds)
              .SetEase(engine::Ease::Linear)
              .SetTime(engine::TimeKind::Real)
              .SetTarget(*this)
              .OnComplete([self] {
                if (ToastMessage* owner = self.Get()) owner->HidePillAfter(kHideAfterSeconds);
              });
}
