#include "presentation/PauseCard.hpp"

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "engine/core/GameObject.hpp"
#include "presentation/DialogStack.hpp"
#include "presentation/audio/MusicPlayer.hpp"

void PauseCard::Awake() {
  ActionManager::OnApplicationFocus.Add(this, &PauseCard::OnApplicationFocus);
}

void PauseCard::OnDestroy() {
  ActionManager::OnApplicationFocus.Remove(this, &PauseCard::OnApplicationFocus);
  if (pausedByFocus_) SetMuted(false);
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

void PauseCard::SetMuted(bool muted) {
  // Sound effects fall silent with game time (the pause request); the music pauses on its own
  // counted hold, which outlives a scene load, so every hold taken here is given back.
  if (muted) {
    MusicPlayer::PauseForAdvertisement();
  } else {
    MusicPlayer::ResumeAfterAdvertisement();
  }
}
