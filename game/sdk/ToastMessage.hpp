#pragma once

#include <string>

#include "engine/anim/TweenHandle.hpp"
#include "sdk/ToastBase.hpp"

// The game's toast, reached through ActionManager::ShowToastMessage: the text shows at its start
// place, rises 200 units in 0.5 s (linear) and hides 0.5 s after that, all on real time so it
// works while the game is paused. A new message replaces the one showing and starts over. Made
// anew with every load of the game scene (the hub is emptied before each).
class ToastMessage : public ToastBase {
 public:
  static constexpr float kRise = 200.0f;
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kHideAfterSeconds = 0.5f;

  void Message(const std::string& toastInfo);

 protected:
  void Awake() override;

 private:
  engine::TweenHandle move_;
};
