#include "sdk/SDKToastMessage.hpp"

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "sdk/SDKActions.hpp"

void SDKToastMessage::Awake() {
  if (engine::GameObject* toast = toastMessageGO.Get()) {
    defaultToastPos = glm::vec3(engine::RectTransform::Ensure(*toast).AnchoredPosition(), 0.0f);
    toast->SetActive(false);
  }
  SDKActions::SDKToastMessage.Assign(this, &SDKToastMessage::Message);
}

void SDKToastMessage::OnDestroy() {
  SDKActions::SDKToastMessage.Remove(this, &SDKToastMessage::Message);
}

bool SDKToastMessage::IsShowing() const {
  const engine::GameObject* toast = toastMessageGO.Get();
  return toast != nullptr && toast->ActiveSelf();
}

void SDKToastMessage::Message(const std::string& toastInfo) {
  StopRoutine(hide_);
  engine::GameObject* toast = toastMessageGO.Get();
  if (toast == nullptr) return;
  if (engine::Text* text = toastMessageText.Get()) text->SetText(toastInfo);
  engine::RectTransform::Ensure(*toast).SetAnchoredPosition(glm::vec2(defaultToastPos));
  toast->SetActive(true);
  engine::Handle<SDKToastMessage> self(this);
  hide_ = Invoke(
      kHideAfterSeconds,
      [self] {
        SDKToastMessage* me = self.Get();
        if (me == nullptr) return;
        if (engine::GameObject* pill = me->toastMessageGO.Get()) pill->SetActive(false);
      },
      engine::TimeKind::Real);
}
