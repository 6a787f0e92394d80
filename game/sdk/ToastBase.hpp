#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// What the boot toast and the game toast share: a pill (`toastMessageGO`, with its text) that
// shows a message at its authored place and hides again on real time, so that it works while
// game time is stopped. The component sits on an object that stays active; the pill is hidden
// from Awake on. Main thread only.
class ToastBase : public engine::Component {
 public:
  engine::Handle<engine::Text> toastMessageText;
  engine::GameObjectHandle toastMessageGO;
  // The pill's authored anchored position, taken in Awake.
  glm::vec3 defaultToastPos{0.0f};

  bool IsShowing() const;

 protected:
  void Awake() override;

  // Drops a pending hide, sets the text, puts the pill back at its authored place and shows it.
  // The pill's rect, or nullptr when there is no pill.
  engine::RectTransform* ShowPill(const std::string& text);
  // Hides the pill `seconds` of real time from now.
  void HidePillAfter(float seconds);

 private:
  engine::RoutineId hide_{};
};
