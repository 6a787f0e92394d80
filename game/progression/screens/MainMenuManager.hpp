#pragma once

#include "engine/core/Component.hpp"

// The main menu's root: hides itself when the level starts (subscribes to GameManager::GameStart
// on its first frame).
class MainMenuManager final : public engine::Component {
 public:
  void OnGameStart();

 protected:
  void Start() override;
};
