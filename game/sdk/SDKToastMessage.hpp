#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Text;
}

// The boot scene's toast, reached through SDKActions::SDKToastMessage (it takes that slot for
// itself): the text shows in place and hides 0.5 s of real time later. A new message replaces the
// one showing and starts the wait over. The component sits on an object that stays active;
// `toastMessageGO` is the pill it shows and hides.
class SDKToastMessage : public engine::Component {
 public:
  static constexpr float kHideAfterSeconds = 0.5f;

  engine::Handle<engine::Text> toastMessageText;
  engine::GameObjectHandle toastMessageGO;
  glm::vec3 defaultToastPos{0.0f};

  void Message(const std::string& toastInfo);
  bool IsShowing() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::RoutineId hide_{};
};
