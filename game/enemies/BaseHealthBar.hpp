#pragma once

#include "enemies/IBaseInit.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class TextRenderer;
}  // namespace engine

// The base's health display: the fill object's local x scale is current / maximum health (y and
// z kept) and a world text shows the current health in decimal. Hooked to the base's OnGetHit
// when the base wakes. Authored: the fill object and the text.
class BaseHealthBar : public engine::Component, public IBaseInit {
 public:
  // The object whose local x scale is the fill.
  engine::GameObjectHandle bar;
  engine::Handle<engine::TextRenderer> healthText;

  void OnBaseInteractEnter(BaseManager& baseManager) override;
  void SetHealth(int currentHealth, int maxHealth);
};
