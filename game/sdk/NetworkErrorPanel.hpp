#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
}

// The game scene's no-internet panel. Opened by ActionManager::OnInternetConnectionFailed: the
// game stops (time scale 0, the previous scale kept) and the panel scales in (0.4 s, out-back,
// real time). Retry checks again: online closes it, restores exactly the time scale it found and
// raises ActionManager::OnInternetConnectionSuccess (the listener starts again); offline shows
// the game toast. Made anew with every load of the game scene (the hub is emptied before each).
class NetworkErrorPanel : public engine::Component {
 public:
  static constexpr const char* kFailedText = "Internet connection failed!";
  static constexpr float kOpenSeconds = 0.4f;

  engine::GameObjectHandle dimeBG;
  engine::GameObjectHandle panelGO;
  engine::Handle<engine::Button> retryConnectionButton;

  glm::vec3 panelDefaultScale{1.0f};
  float currentTimeScale = 1.0f;

  void ControlPanel(bool active);
  void OnRetryConnectionButtonClick();
  bool IsOpen() const { return open_; }

 protected:
  void Awake() override;

 private:
  void Open() { ControlPanel(true); }

  bool open_ = false;
};
