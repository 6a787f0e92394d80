#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
}

// The boot scene's usage-data question: a dimmed background and a small panel with the question,
// "Allow" and "Not now". Show opens it; a button stores the answer (UsageConsent), closes the
// dialog and hands the answer to the caller, once.
class ConsentDialog : public engine::Component {
 public:
  engine::GameObjectHandle dimeBG;
  engine::GameObjectHandle panelGO;
  engine::Handle<engine::Button> allowButton;
  engine::Handle<engine::Button> notNowButton;

  void Show(std::function<void(bool granted)> answered);
  bool IsOpen() const { return static_cast<bool>(answered_); }
  void Answer(bool granted);

 protected:
  void Awake() override;

 private:
  void SetOpen(bool open);

  std::function<void(bool)> answered_;
};
