/*
 * Shows and hides the no-internet panel and freezes game time while it is up. The failure event
 * opens it, and the retry button starts a new check whose callback closes it or leaves it open.
 * Both paths meet in ControlPanel, where open_ decides whether the time scale may be saved or
 * restored.
 */
#include "sdk/NetworkErrorPanel.hpp"

#include "core/hub/ActionManager.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "sdk/HalvexNetworkConnection.hpp"
#include "sdk/LanguageInitializer.hpp"

void NetworkErrorPanel::Awake() {
  if (const engine::GameObject* panel = panelGO.Get()) {
    panelDefaultScale = panel->transform().LocalScale();
  }
  if (engine::Button* button = retryConnectionButton.Get()) {
    button->OnClick().Add(this, &NetworkErrorPanel::OnRetryConnectionButtonClick);
  }
  ActionManager::OnInternetConnectionFailed.Add(this, &NetworkErrorPanel::Open);
}

void NetworkErrorPanel::ControlPanel(bool active) {
  if (engine::GameObject* dim = dimeBG.Get()) dim->SetActive(active);
  engine::GameObject* panel = panelGO.Get();
  if (panel != nullptr) {
    panel->SetActive(active);
    engine::Tweens::KillTarget(*panel);
  }
  if (active) {
    // A second failure while open must not save the stopped clock as the one to restore.
    if (!open_) currentTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    if (panel != nullptr) {
      panel->transform().SetLocalScale(glm::vec3(0.0f));
      // Real time is needed because the time scale was just set to 0; on scaled time the panel
      // would stay at size zero.
      engine::Tweens::Scale(panel->transform(), panelDefaultScale, kOpenSeconds)
          .SetEase(engine::Ease::OutBack)
          .SetTime(engine::TimeKind::Real);
    }
  } else if (open_) {
    if (panel != nullptr) panel->transform().SetLocalScale(panelDefaultScale);
    // Reached only when open_ was set, so closing a panel that is already closed leaves the clock
    // alone.
    engine::Time::SetTimeScale(currentTimeScale);
  }
  open_ = active;
}

void NetworkErrorPanel::OnRetryConnectionButtonClick() {
  if (engine::Button* button = retryConnectionButton.Get()) button->SetInteractable(false);
  // The callback holds a handle, not `this`, and gives up if the component is gone when the answer
  // comes.
  engine::Handle<NetworkErrorPanel> self(this);
  HalvexNetworkConnection::CheckInternetConnection([self](bool online) {
    NetworkErrorPanel* panel = self.Get();
    if (panel == nullptr) return;
    if (online) {
      // Closing first puts the time scale back before the success listeners run.
      panel->ControlPanel(false);
      ActionManager::OnInternetConnectionSuccess.Invoke();
    } else {
      ActionManager::ShowToastMessage.Invoke(LanguageInitializer::Get(TextName::INTERNET_FAILED));
    }
    if (engine::Button* retry = panel->retryConnectionButton.Get()) retry->SetInteractable(true);
  });
}
