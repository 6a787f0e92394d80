/*
 * Finds or creates the level's manager, connects its own handlers to its events and moves play on
 * by reloading the game scene. NextLevel updates the stored progress and then takes the same path
 * as RestartLevel.
 */
#include "core/GameManager.hpp"

#include <string>

#include "core/ActionManager.hpp"
#include "core/HalvUtil.hpp"
#include "core/PrefManager.hpp"
#include "engine/Console.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Handle.hpp"
#include "engine/World.hpp"

namespace {
engine::Handle<GameManager> instance;
}  // namespace

GameManager* GameManager::Instance() {
  // The handle yields null once its manager is destroyed, so after a reload the search below runs
  // again.
  if (GameManager* alive = instance.Get()) return alive;
  engine::World& world = engine::World::Current();
  if (GameManager* found = world.FindObjectOfType<GameManager>()) {
    instance = found;
    return found;
  }
  engine::GameObject& object = world.CreateObject("GameManager");
  GameManager& created = object.AddComponent<GameManager>();
  // Stored before WakeUp, so a nested Instance() call would get this manager.
  instance = &created;
  created.WakeUp();
  return &created;
}

void GameManager::ResetInstance() {
  instance.Reset();
}

void GameManager::WakeUp() {
  GameStart.Add(this, &GameManager::OnGameStart);
  GameWin.Add(this, &GameManager::OnGameFinish);
  GameFail.Add(this, &GameManager::OnGameFinish);
  FinishEnter.Add(this, &GameManager::OnFinishEnter);
}

void GameManager::NextLevel() {
  PrefManager::SetByPass(true);
  PrefManager::IncrementLevel();
  RestartLevel();
}

void GameManager::RestartLevel() {
  // The hub is emptied before GameRestart, so handlers of that event can no longer reach old hub
  // subscribers.
  ActionManager::ClearActionManagerData();
  GameRestart.Invoke();
  if (!engine::Engine::HasInstance() ||
      !engine::Engine::Instance().scenes().LoadScene(HalvUtil::MAIN_SCENE)) {
    engine::Console::Error("GameManager: the game scene " + std::string(HalvUtil::MAIN_SCENE) +
                           " cannot be loaded");
  }
}
