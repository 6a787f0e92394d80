/*
 * Raises GameInit on the manager that Instance() finds or creates.
 */
#include "core/flow/LevelController.hpp"

#include "core/flow/GameManager.hpp"

void LevelController::Start() {
  GameManager::Instance()->GameInit.Invoke();
}
