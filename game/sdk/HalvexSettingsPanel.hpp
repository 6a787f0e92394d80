#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class GameObject;
}  // namespace engine

// The settings pop-up and the operations its rows and buttons are bound to.
//
// ActivatePanel(true) adds a pause request (ActionManager::ChangeTimeScaleStatus), shows the
// full-screen close area and the pop-up and scales the pop-up in from nothing (0.3 s, out-back,
// real time); ActivatePanel(false) withdraws the request and hides both at once. While open the
// panel is on the dialog stack, so Escape or Back closes it. The component sits on an object that
// stays active; when enabled it captures the pop-up's scale and switches haptics after the
// stored "Vibration" (on unless 0).
//
// Delete my data asks first (`confirmPanel`); on DELETE every registered eraser runs
// (UserDataErasers) and the game scene is reloaded, so the player starts anew.
class HalvexSettingsPanel final : public engine::Component {
 public:
  static constexpr float kOpenSeconds = 0.3f;

  engine::Handle<engine::GameObject> closeButtonPanel;
  engine::Handle<engine::GameObject> panelTR;
  engine::Handle<engine::GameObject> confirmPanel;
  glm::vec3 innerPanelScale{1.0f};

  void ActivatePanel(bool active);
  void OpenPanel() { ActivatePanel(true); }
  void ClosePanel() { ActivatePanel(false); }
  bool IsOpen() const { return open_; }

  void PushNotificationButton();
  void SoundFXButton();
  void MusicButton();
  void VibrationButton();
  void RestartGame();
  void RateUsButton();
  // The usage-data consent row: flips the player's answer (no answer yet counts as no).
  void ShareUsageDataButton();

  void DeleteMyDataButton();
  void ConfirmDelete();
  void CancelDelete();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowConfirm(bool shown);

  bool open_ = false;
};
