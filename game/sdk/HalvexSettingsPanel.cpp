/*
 * Opens and closes the settings pop-up and carries out its buttons. ActivatePanel keeps the pause
 * request, the shown objects, the opening tween and the dialog stack in step with open_, and
 * ShowConfirm does the same for the confirmation under its own tag. The switch rows flip a stored
 * preference, while restarting and deleting end in a reload of the level.
 */
#include "sdk/HalvexSettingsPanel.hpp"

#include <string>

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/HalvUtil.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/ExternalUrl.hpp"
#include "engine/platform/Haptics.hpp"
#include "presentation/DialogStack.hpp"
#include "sdk/LanguageInitializer.hpp"
#include "sdk/RemoteManager.hpp"
#include "sdk/UsageConsent.hpp"
#include "sdk/UserDataErasers.hpp"

void HalvexSettingsPanel::OnEnable() {
  // This scale is the end value of the opening tween, so it has to be read before ActivatePanel
  // shrinks the pop-up to zero.
  if (engine::GameObject* popup = panelTR.Get()) {
    innerPanelScale = popup->transform().LocalScale();
  }
  engine::Haptics::SetEnabled(PrefManager::GetVibration() != 0);
}

namespace {

// The confirmation's entry on the dialog stack, above the panel's own.
constexpr int kConfirmTag = 1;

}  // namespace

void HalvexSettingsPanel::OnDestroy() {
  // The stack entries hold callbacks that capture this, so none of them may outlive the component.
  DialogStack::PopAll(*this);
}

void HalvexSettingsPanel::ActivatePanel(bool active) {
  // Only a change of state sends a pause request or its release, so a second press of the gear
  // (or a close of a closed panel) cannot leave the game stopped or release another dialog's
  // stop.
  if (active == open_) return;
  open_ = active;
  ActionManager::ChangeTimeScaleStatus.Invoke(active);
  if (engine::GameObject* area = closeButtonPanel.Get()) area->SetActive(active);
  engine::GameObject* popup = panelTR.Get();
  if (popup != nullptr) {
    popup->SetActive(active);
    // A tween left from an earlier opening would go on writing the scale alongside the new one.
    engine::Tweens::KillTarget(*popup);
  }
  if (!active) {
    // The confirmation lies above the panel on the stack, so it is taken off first.
    ShowConfirm(false);
    DialogStack::Pop(*this);
    return;
  }
  DialogStack::Push(*this, [this] { ActivatePanel(false); });
  if (popup != nullptr) {
    popup->transform().SetLocalScale(glm::vec3(0.0f));
    // Real time keeps the tween moving although the pause request sent above holds game time.
    engine::Tweens::Scale(popup->transform(), innerPanelScale, kOpenSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetTime(engine::TimeKind::Real);
  }
}

void HalvexSettingsPanel::PushNotificationButton() {
  PrefManager::SetPushNotification(!PrefManager::IsPushNotificationActive());
}

void HalvexSettingsPanel::SoundFXButton() {
  PrefManager::SetSoundFXActive(!PrefManager::IsSoundFXActive());
}

void HalvexSettingsPanel::MusicButton() {
  PrefManager::SetMusicActive(!PrefManager::IsMusicActive());
}

void HalvexSettingsPanel::VibrationButton() {
  if (PrefManager::GetVibration() == 1) {
    PrefManager::SetVibration(0);
    engine::Haptics::SetEnabled(false);
  } else {
    PrefManager::SetVibration(1);
    engine::Haptics::SetEnabled(true);
    // Comes after SetEnabled(true), so the player feels the setting that was just turned on;
    // turning it off gives no pulse.
    engine::Haptics::Play(engine::HapticPreset::Selection);
  }
}

void HalvexSettingsPanel::ShareUsageDataButton() {
  UsageConsent::Set(!UsageConsent::Get().value_or(false));
}

void HalvexSettingsPanel::RestartGame() {
  // The reload leaves this panel's pause request behind with the old scene; the new scene's
  // builder runs game time again.
  if (GameManager* game = GameManager::Instance()) game->RestartLevel();
}

void HalvexSettingsPanel::RateUsButton() {
  const std::string link = RemoteManager::Instance().RateUsLink();
  if (engine::ExternalUrl::Open(link)) return;
  engine::Console::Error("Rate us: the store page could not be opened (" + link + ")");
  ActionManager::ShowToastMessage.Invoke(LanguageInitializer::Get(TextName::TRY_AGAIN_LATER));
}

void HalvexSettingsPanel::ShowConfirm(bool shown) {
  engine::GameObject* confirm = confirmPanel.Get();
  // The object's own active flag serves as the state, so a repeated call neither pushes a second
  // entry nor pops one that is not there.
  if (confirm == nullptr || confirm->ActiveSelf() == shown) return;
  confirm->SetActive(shown);
  if (shown) {
    DialogStack::Push(
        *this, [this] { ShowConfirm(false); }, kConfirmTag);
  } else {
    DialogStack::Pop(*this, kConfirmTag);
  }
}

void HalvexSettingsPanel::DeleteMyDataButton() {
  ShowConfirm(true);
}

void HalvexSettingsPanel::CancelDelete() {
  ShowConfirm(false);
}

void HalvexSettingsPanel::ConfirmDelete() {
  ShowConfirm(false);
  // Erasing comes before the reload, so the new scene does not start from the old data.
  UserDataErasers::EraseAll();
  // The haptics switch is engine state, so it is set by hand to on, the value that applies when no
  // vibration choice is stored.
  engine::Haptics::SetEnabled(true);
  if (GameManager* game = GameManager::Instance()) game->RestartLevel();
}
