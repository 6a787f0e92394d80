/*
 * Deactivates its own object on GameStart; nothing here turns it back on.
 */
#include "progression/screens/MainMenuManager.hpp"

#include "core/flow/GameManager.hpp"

void MainMenuManager::Start() {
  GameManager::Instance()->GameStart.Add(this, &MainMenuManager::OnGameStart);
}

void MainMenuManager::OnGameStart() {
  gameObject().SetActive(false);
}
