/*
 * Hides its own game object when GameStart fires; Start does the subscribing.
 */
#include "progression/MainMenuManager.hpp"

#include "core/GameManager.hpp"

void MainMenuManager::Start() {
  GameManager::Instance()->GameStart.Add(this, &MainMenuManager::OnGameStart);
}

void MainMenuManager::OnGameStart() {
  gameObject().SetActive(false);
}
