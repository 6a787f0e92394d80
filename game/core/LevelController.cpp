/*
 * Raises GameInit from Start on the manager that Instance() finds or creates.
 */
#include "core/LevelController.hpp"

#include "core/GameManager.hpp"

void LevelController::Start() {
  GameManager::Instance()->GameInit.Invoke();
}
