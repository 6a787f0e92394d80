/*
 * Connects the boot toast event to the shared pill: a message shows it and, if there is a pill,
 * schedules its hiding.
 */
#include "sdk/SDKToastMessage.hpp"

#include "sdk/SDKActions.hpp"

void SDKToastMessage::Awake() {
  ToastBase::Awake();
  SDKActions::SDKToastMessage.Assign(this, &SDKToastMessage::Message);
}

void SDKToastMessage::OnDestroy() {
  SDKActions::SDKToastMessage.Remove(this, &SDKToastMessage::Message);
}

void SDKToastMessage::Message(const std::string& toastInfo) {
  if (ShowPill(toastInfo) != nullptr) HidePillAfter(kHideAfterSeconds);
}
