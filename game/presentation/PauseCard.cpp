#include "presentation/PauseCard.hpp"

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "engine/core/GameObject.hpp"
#include "presentation/DialogStack.hpp"

void PauseCard::Awake() {
  ActionManager::OnApplicationFocus.Add(this, &PauseCard::OnApplicationFocus);
}

void PauseCard::OnDestroy() {
  ActionManager::OnApplicationFocus.Remove(this, &PauseCard::OnApplicationFocus);
  DialogStack::PopAll(*this);
}

bool PauseCard::IsShown() const {
  const engine::GameObject* shown = card.Get();
  return shown != nullptr && shown->ActiveSelf();
}

void PauseCard::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) {
    if (pausedByFocus_) return;
    GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->ExecuteGame()) return;
    pausedByFocus_ = true;
    ActionManager::ChangeTimeScaleStatus.Invoke(true);
    SetMuted(true);
    return;
  }
  if (!pausedByFocus_ || IsShown()) return;
  if (engine::GameObject* shown = card.Get()) shown->SetActive(true);
  DialogStack::Push(*this, [this] { Resume(); });
}

void PauseCard::Resume() {
  if (engine::GameObject* shown = card.Get()) shown->SetActive(false);
  DialogStack::PopAll(*this);
  if (!pausedByFocus_) return;
  pausedByFocus_ = false;
  ActionManager::ChangeTimeScaleStatus.Invoke(false);
  SetMuted(false);
}

void PauseCard::SetMuted(bool /*muted*/) {
  // Hook: the audio manager's mute (kept apart from the stored volumes) is called from here.
}
