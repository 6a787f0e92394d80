#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

// The state and lifecycle events of one level inside the game scene; one per scene load.
//
// Instance() finds the scene's GameManager, or creates one on an object named "GameManager" and
// wakes it. Waking subscribes the manager's own flag handlers first, so they run before any other
// handler of the same event: once GameWin or GameFail has been raised, ExecuteGame() is already
// false for every later handler, and neither end event can be raised again in this scene load.
//
// The events are raised by their owners: GameInit by the level object on its first frame,
// GameStart by the play button, GameWin by the spawner, GameFail by the base, GameRestart right
// before the scene reload of RestartLevel. FinishEnter is declared for the level template and not
// raised by the game.
//
// The manager is destroyed with the scene; the reload creates a fresh one whose flags are false
// and whose events hold only its own handlers. Main thread only.
class GameManager final : public engine::Component {
 public:
  static GameManager* Instance();
  // Forgets the stored instance (tests).
  static void ResetInstance();

  bool IsGameStarted() const { return isGameStarted_; }
  bool IsGameFinish() const { return isGameFinish_; }
  bool IsFinishEnter() const { return isFinishEnter_; }
  // True while the level is being played: started and not yet won or lost.
  bool ExecuteGame() const { return isGameStarted_ && !isGameFinish_; }

  engine::Event<void()> GameInit;
  engine::Event<void()> GameStart;
  engine::Event<void()> FinishEnter;
  engine::Event<void()> GameWin;
  engine::Event<void()> GameFail;
  engine::Event<void()> GameRestart;

  // Marks the next start as a by-pass, adds one to the stored level (dropping the win mark) and
  // restarts.
  void NextLevel();
  // Empties the hub, raises GameRestart and requests the reload of the game scene, which happens
  // at the end of the frame.
  void RestartLevel();

  // Subscribes the manager's own flag handlers; done once by Instance() when it creates the
  // manager.
  void WakeUp();

 private:
  void OnGameStart() { isGameStarted_ = true; }
  void OnGameFinish() { isGameFinish_ = true; }
  void OnFinishEnter() { isFinishEnter_ = true; }
  // Finishes the level and keeps the win should the game be closed before NEXT (see
  // PrefManager::CarryWonLevel).
  void OnGameWon();

  bool isGameStarted_ = false;
  bool isGameFinish_ = false;
  bool isFinishEnter_ = false;
};
