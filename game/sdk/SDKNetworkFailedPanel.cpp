/*
 * Turns a failed connectivity check into a visible panel, and a press of its button into a new
 * check. The failure event shows the panel; a press disables the button, starts the check and
 * leaves the outcome to a callback. The callback either hides the panel and raises the success
 * event or sends a toast, and then enables the button again.
 */
#include "sdk/SDKNetworkFailedPanel.hpp"

#include <string>

#include "engine/ui/Button.hpp"
#include "sdk/HalvexNetworkConnection.hpp"
#include "sdk/LanguageInitializer.hpp"
#include "sdk/SDKActions.hpp"

void SDKNetworkFailedPanel::Awake() {
  if (engine::Button* button = retryConnectionButton.Get()) {
    button->OnClick().Add(this, &SDKNetworkFailedPanel::OnRetryConnectionButtonClick);
  }
  SDKActions::OnSDKNetworkConnectionFailed.Add(this, &SDKNetworkFailedPanel::Show);
}

// The hub's event is static and outlives this component, so the handler added in Awake is taken
// off here.
void SDKNetworkFailedPanel::OnDestroy() {
  SDKActions::OnSDKNetworkConnectionFailed.Remove(this, &SDKNetworkFailedPanel::Show);
}

void SDKNetworkFailedPanel::Show() {
  SetShown(true);
}

bool SDKNetworkFailedPanel::IsShown() const {
  const engine::GameObject* panel = panelGO.Get();
  return panel != nullptr && panel->ActiveSelf();
}

// Each object is switched on its own, so a missing background does not keep the panel from
// showing; IsShown looks at panelGO alone.
void SDKNetworkFailedPanel::SetShown(bool shown) {
  if (engine::GameObject* dim = dimeBG.Get()) dim->SetActive(shown);
  if (engine::GameObject* panel = panelGO.Get()) panel->SetActive(shown);
}

void SDKNetworkFailedPanel::OnRetryConnectionButtonClick() {
  engine::Button* button = retryConnectionButton.Get();
  if (button != nullptr) {
    // A disabled button means that a check is still running, so a further call starts no second
    // one.
    if (!button->Interactable()) return;
    button->SetInteractable(false);
  }
  // The answer may arrive after the panel is destroyed, so the callback holds a handle instead of
  // `this` and gives up when it no longer resolves.
  engine::Handle<SDKNetworkFailedPanel> self(this);
  HalvexNetworkConnection::CheckInternetConnection([self](bool online) {
    SDKNetworkFailedPanel* panel = self.Get();
    if (panel == nullptr) return;
    if (online) {
      panel->SetShown(false);
      SDKActions::OnSDKNetworkConnectionSuccess.Invoke();
    } else {
      SDKActions::SDKToastMessage.Invoke(LanguageInitializer::Get(TextName::INTERNET_FAILED));
    }
    // Reached for both outcomes: after a failure the player can retry at once, and after a success
    // the button is ready should the panel be shown again.
    if (engine::Button* retry = panel->retryConnectionButton.Get()) retry->SetInteractable(true);
  });
}
