#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
}

// The boot scene's "No internet connection" panel: shown when the first connectivity check
// fails; each Retry checks again. Online: the panel hides and the boot goes on
// (SDKActions::OnSDKNetworkConnectionSuccess). Still offline: the boot toast says so. The button
// is not interactable while a check runs, and always is again after it.
class SDKNetworkFailedPanel : public engine::Component {
 public:
  static constexpr const char* kFailedText = "Internet connection failed!";

  engine::GameObjectHandle dimeBG;
  engine::GameObjectHandle panelGO;
  engine::Handle<engine::Button> retryConnectionButton;

  void OnRetryConnectionButtonClick();
  bool IsShown() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show();
  void SetShown(bool shown);
};
