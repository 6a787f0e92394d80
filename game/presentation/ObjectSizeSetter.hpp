#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "presentation/SizeSetterType.hpp"

class SystemControlManager;

// Gives an interface element or a scene object a position and a local scale per device class
// (tablet, then tall phone, then classic phone; see SystemControlManager). Runs on the first
// frame when setOnStart, or when SetSize() is called. For UI the position is the element's
// anchored position (x, y; z is not used by the layout); for World it is the world position.
class ObjectSizeSetter final : public engine::Component {
 public:
  SizeSetterType sizeSetterType = SizeSetterType::UI;
  glm::vec3 lowPhonePos{0.0f};
  glm::vec3 highPhonePos{0.0f};
  glm::vec3 iPadPos{0.0f};
  glm::vec3 lowPhoneScale{1.0f};
  glm::vec3 highPhoneScale{1.0f};
  glm::vec3 iPadScale{1.0f};
  bool setOnStart = true;

  void SetSize();

 protected:
  void Start() override;

 private:
  // Taken from the managers registry when used; the asset outlives the scene.
  const SystemControlManager* systemControlManager = nullptr;
};
