#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Text;
}

// The game's toast, reached through ActionManager::ShowToastMessage: the text shows at its start
// place, rises 200 units in 0.5 s (linear) and hides 0.5 s after that, all on real time so it
// works while the game is paused. A new message replaces the one showing and starts over.
//
// The component sits on an object that stays active; `toastMessageGO` is the pill it shows and
// hides. Made anew with every load of the game scene (the hub is emptied before each).
class ToastMessage : public engine::Component {
 public:
  static constexpr float kRise = 200.0f;
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kHideAfterSeconds = 0.5f;

  engine::Handle<engine::Text> toastMessageText;
  engine::GameObjectHandle toastMessageGO;
  glm::vec3 defaultToastPos{0.0f};

  void Message(const std::string& toastInfo);
  bool IsShowing() const;

 protected:
  void Awake() override;

 private:
  engine::TweenHandle move_;
  engine::RoutineId hide_{};
};
