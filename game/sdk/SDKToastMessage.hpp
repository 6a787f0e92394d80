#pragma once

#include <string>

#include "sdk/ToastBase.hpp"

// The boot scene's toast, reached through SDKActions::SDKToastMessage (it takes that slot for
// itself): the text shows in place and hides 0.5 s of real time later. A new message replaces the
// one showing and starts the wait over.
class SDKToastMessage : public ToastBase {
 public:
  static constexpr float kHideAfterSeconds = 0.5f;

  void Message(const std::string& toastInfo);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
