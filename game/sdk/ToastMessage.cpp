#include "sdk/ToastMessage.hpp"

#include "core/hub/ActionManager.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

void ToastMessage::Awake() {
  if (engine::GameObject* toast = toastMessageGO.Get()) {
    const glm::vec2 at = engine::RectTransform::Ensure(*toast).AnchoredPosition();
    defaultToastPos = glm::vec3(at, 0.0f);
    toast->SetActive(false);
  }
  ActionManager::ShowToastMessage.Add(this, &ToastMessage::Message);
}

bool ToastMessage::IsShowing() const {
  const engine::GameObject* toast = toastMessageGO.Get();
  return toast != nullptr && toast->ActiveSelf();
}

void ToastMessage::Message(const std::string& toastInfo) {
  move_.Kill();
  StopRoutine(hide_);
  hide_ = {};
  engine::GameObject* toast = toastMessageGO.Get();
  if (toast == nullptr) return;
  if (engine::Text* text = toastMessageText.Get()) text->SetText(toastInfo);
  engine::RectTransform& rect = engine::RectTransform::Ensure(*toast);
  rect.SetAnchoredPosition(glm::vec2(defaultToastPos));
  toast->SetActive(true);
  engine::Handle<engine::RectTransform> target(&rect);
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
                ToastMessage* owner = self.Get();
                if (owner == nullptr) return;
                owner->hide_ = owner->Invoke(
                    kHideAfterSeconds,
                    [self] {
                      ToastMessage* me = self.Get();
                      if (me == nullptr) return;
                      if (engine::GameObject* pill = me->toastMessageGO.Get()) {
                        pill->SetActive(false);
                      }
                    },
                    engine::TimeKind::Real);
              });
}
