/*
 * Shows and hides one pill object and keeps at most one hide pending. Awake records the pill's
 * place and hides it; ShowPill then cancels the old hide before it shows a message, and
 * HidePillAfter schedules the next. ShowPill sets no timer, so a pill stays up until a derived
 * class calls HidePillAfter.
 */
#include "sdk/ToastBase.hpp"

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

void ToastBase::Awake() {
  if (engine::GameObject* toast = toastMessageGO.Get()) {
    // An anchored position is two-dimensional, so z is filled with 0 here and dropped again in
    // ShowPill.
    defaultToastPos = glm::vec3(engine::RectTransform::Ensure(*toast).AnchoredPosition(), 0.0f);
    toast->SetActive(false);
  }
}

bool ToastBase::IsShowing() const {
  const engine::GameObject* toast = toastMessageGO.Get();
  return toast != nullptr && toast->ActiveSelf();
}

engine::RectTransform* ToastBase::ShowPill(const std::string& text) {
  // A hide left over from the last message would cut the new one short: with a wait of 0.5 s, a
  // message arriving after 0.4 s would vanish 0.1 s later.
  StopRoutine(hide_);
  hide_ = {};
  engine::GameObject* toast = toastMessageGO.Get();
  if (toast == nullptr) return nullptr;
  if (engine::Text* label = toastMessageText.Get()) label->SetText(text);
  engine::RectTransform& rect = engine::RectTransform::Ensure(*toast);
  // Undoes any move made since the last message, so that offsets do not add up from one toast to
  // the next.
  rect.SetAnchoredPosition(glm::vec2(defaultToastPos));
  toast->SetActive(true);
  return &rect;
}

void ToastBase::HidePillAfter(float seconds) {
  // `hide_` holds a single id; overwriting it with a hide still pending would leave that one
  // running with no way to stop it.
  StopRoutine(hide_);
  // The wait can outlast the component, so the callback goes through a handle and does nothing
  // once the toast is gone.
  engine::Handle<ToastBase> self(this);
  hide_ = Invoke(
      seconds,
      [self] {
        ToastBase* me = self.Get();
        if (me == nullptr) return;
        if (engine::GameObject* pill = me->toastMessageGO.Get()) pill->SetActive(false);
      },
      engine::TimeKind::Real);
}
