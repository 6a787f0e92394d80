/*
 * Routes a click on the end-panel button to GameManager, which restarts the level or moves on
 * according to the authored type.
 */
#include "progression/screens/GameEndButtonController.hpp"

#include "core/flow/GameManager.hpp"
#include "engine/core/Console.hpp"
#include "engine/ui/Button.hpp"

void GameEndButtonController::Start() {
  auto* button = GetComponent<engine::Button>();
  if (button == nullptr) {
    engine::Console::Error("GameEndButtonController on " + gameObject().Name() +
                           " has no Button to listen to");
    return;
  }
  button->OnClick().Add(this, &GameEndButtonController::OnClick);
}

void GameEndButtonController::OnClick() {
  GameManager* game = GameManager::Instance();
  // Only RetryButton restarts; any other value goes to the next level.
  if (type == ButtonType::RetryButton) {
    game->RestartLevel();
  } else {
    game->NextLevel();
  }
}
