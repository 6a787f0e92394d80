/*
 * Picks one of three position and scale pairs by device class and applies it to the object.
 */
#include "presentation/ObjectSizeSetter.hpp"

#include "core/registry/HalvexManagers.hpp"
#include "engine/ui/RectTransform.hpp"
#include "presentation/SystemControlManager.hpp"

void ObjectSizeSetter::Start() {
  if (setOnStart) SetSize();
}

void ObjectSizeSetter::SetSize() {
  systemControlManager = HalvexManagers::Instance()->SystemControlManager();
  // The low phone values stand when no device manager is available or neither test matches.
  glm::vec3 position = lowPhonePos;
  glm::vec3 scale = lowPhoneScale;
  // Tablets are tested first, so a device passing both tests gets the tablet values.
  if (systemControlManager != nullptr && systemControlManager->IsIpad()) {
    position = iPadPos;
    scale = iPadScale;
  } else if (systemControlManager != nullptr && systemControlManager->AboveIphone8()) {
    position = highPhonePos;
    scale = highPhoneScale;
  }
  if (sizeSetterType == SizeSetterType::UI) {
    engine::RectTransform::Ensure(gameObject()).SetAnchoredPosition({position.x, position.y});
  } else {
    transform().SetPosition(position);
  }
  transform().SetLocalScale(scale);
}
