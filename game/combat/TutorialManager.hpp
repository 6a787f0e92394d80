#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

class GameManager;

// The one-time swipe hint. On its first frame it installs the hub provider
// ActionManager::IsTutorialShown (the preference "Tutorial_Shown" equals 1). When the hint has
// been shown before, its own object is destroyed; otherwise the hint appears at GameStart and
// goes away at the first press made at least 0.2 s (game time) later, which stores
// "Tutorial_Shown" = 1 for good. The hint does not stop the game: the same press moves the cannon.
class TutorialManager final : public engine::Component {
 public:
  static constexpr float kInputDelay = 0.2f;

  // The hint's scene object. Authored.
  engine::GameObjectHandle swipeTutorial;
  bool isSwipeTutActive = false;
  bool canGetInput = false;

  void ShowSwipeTutorial();
  void FinishSwipeTutorial();

  static bool IsTutorialShown();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Handle<GameManager> gameManager_;
};
