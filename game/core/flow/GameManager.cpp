/*
 * Carries a level from its start through win or loss to the reload that begins the next one. The
 * manager listens to its own events to set its flags, and a win also goes to the save data and the
 * cross-promotion controller. NextLevel settles the stored progress first, because RestartLevel
 * requests the scene that will read it.
 */
#include "core/flow/GameManager.hpp"

#include <string>

#include "core/hub/ActionManager.hpp"
#include "core/save/HalvUtil.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"
#include "sdk/CrossPromoController.hpp"

namespace {
engine::Handle<GameManager> instance;
}  // namespace

GameManager* GameManager::Instance() {
  // A handle to a manager destroyed with its scene yields null, so the search below runs again.
  if (GameManager* alive = instance.Get()) return alive;
  engine::World& world = engine::World::Current();
  if (GameManager* found = world.FindObjectOfType<GameManager>()) {
    instance = found;
    return found;
  }
  engine::GameObject& object = world.CreateObject("GameManager");
  GameManager& created = object.AddComponent<GameManager>();
  instance = &created;
  created.WakeUp();
  return &created;
}

void GameManager::ResetInstance() {
  instance.Reset();
}

void GameManager::WakeUp() {
  GameStart.Add(this, &GameManager::OnGameStart);
  GameWin.Add(this, &GameManager::OnGameWon);
  GameFail.Add(this, &GameManager::OnGameFinish);
  FinishEnter.Add(this, &GameManager::OnFinishEnter);
}

void GameManager::NextLevel() {
  PrefManager::SetByPass(true);
  PrefManager::IncrementLevel();
  // The level just advanced, so a win mark left in place would no longer fit it.
  PrefManager::ClearLevelWon();
  RestartLevel();
}

void GameManager::OnGameWon() {
  // Sets the finish flag first, so ExecuteGame() is already false during the calls below.
  OnGameFinish();
  PrefManager::MarkLevelWon(PrefManager::GetLevel());
  CrossPromoController::LevelCompleted();
}

void GameManager::RestartLevel() {
  ActionManager::ClearActionManagerData();
  GameRestart.Invoke();
  // HasInstance() is tested first, so without an engine the call ends in the error message.
  if (!engine::Engine::HasInstance() ||
      !engine::Engine::Instance().scenes().LoadScene(HalvUtil::MAIN_SCENE)) {
    engine::Console::Error("GameManager: the game scene " + std::string(HalvUtil::MAIN_SCENE) +
                           " cannot be loaded");
  }
}
