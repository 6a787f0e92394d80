#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

// Opens and closes a pop-up panel with the standard scale-in: opening scales the panel from 0 to
// its authored scale in 0.3 s (out-back, real time) and then runs onComplete; closing hides it
// and runs onComplete at once. The optional dimmed background follows the panel's state.
class UIPanelBase : public engine::Component {
 public:
  engine::GameObjectHandle dimeBG;
  engine::GameObjectHandle panelGO;

  void ActivatePanel(bool active, std::function<void()> onComplete);

  // The panel's local scale when this component was created (after its size setter ran).
  const glm::vec3& defaultPanelScale() const { return defaultPanelScale_; }

 protected:
  void Awake() override;

 private:
  glm::vec3 defaultPanelScale_{1.0f};
};
