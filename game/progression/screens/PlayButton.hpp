#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/PointerHandler.hpp"

// The play button of the main menu, the only place that starts a level. When it is created it
// initialises the managers registry (which builds it in the game scene: level, GameManager,
// providers). The level starts at pointer-down on the button, not on release: the button hides
// its own object, stores the by-pass flag as false and raises GameManager::GameStart.
class PlayButton final : public engine::Component, public engine::PointerHandler {
 public:
  void ButtonClick();
  void OnPointerDown(const engine::PointerEvent& event) override;

 protected:
  void Awake() override;
};
