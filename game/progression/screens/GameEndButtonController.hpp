#pragma once

#include "engine/core/Component.hpp"

// On an end-panel button: on its first frame it adds its action to the click of the Button on
// the same object. Next goes to the next level, Retry plays the same level again; both reload
// the game scene.
class GameEndButtonController final : public engine::Component {
 public:
  enum class ButtonType { NextButton = 0, RetryButton = 1 };

  ButtonType type = ButtonType::NextButton;

  void OnClick();

 protected:
  void Start() override;
};
