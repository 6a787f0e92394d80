/*
 * Turns a Back press into one action, trying the candidates in order and stopping at the first
 * that applies: something above the game, the top dialog, then settings or the quit window
 * depending on the game's state.
 */
#include "presentation/BackButtonHandler.hpp"

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "engine/input/Input.hpp"
#include "presentation/DialogStack.hpp"
#include "presentation/QuitDialog.hpp"

void BackButtonHandler::Awake() {
  ActionManager::OnApplicationFocus.Add(this, &BackButtonHandler::OnApplicationFocus);
}

void BackButtonHandler::OnDestroy() {
  ActionManager::OnApplicationFocus.Remove(this, &BackButtonHandler::OnApplicationFocus);
}

void BackButtonHandler::Update() {
  if (!hasFocus_ || !engine::Input::GetKeyDown(engine::Key::Escape)) return;
  if (isBackTakenAbove && isBackTakenAbove()) return;
  OnBack();
}

void BackButtonHandler::OnBack() {
  if (DialogStack::CloseTop()) return;
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  if (game->ExecuteGame()) {
    // A pending choice uses up the press, so settings cannot open over it.
    if (isChoicePending && isChoicePending()) return;
    if (openSettings) openSettings();
    return;
  }
  if (!game->IsGameStarted()) {
    if (QuitDialog* window = quit.Get()) window->Open();
  }
}
