/*
 * Turns the base's OnGetHit event into a bar scale and a number; it stores no health, so the
 * display stays as it was until the base raises the event.
 */
#include "enemies/BaseHealthBar.hpp"

#include <string>

#include <glm/vec3.hpp>

#include "enemies/BaseManager.hpp"
#include "engine/render/TextRenderer.hpp"

void BaseHealthBar::OnBaseInteractEnter(BaseManager& baseManager) {
  baseManager.OnGetHit.Add(this, &BaseHealthBar::SetHealth);
}

void BaseHealthBar::SetHealth(int currentHealth, int maxHealth) {
  if (engine::GameObject* fill = bar.Get()) {
    glm::vec3 scale = fill->transform().LocalScale();
    // The casts avoid integer division, which would empty the bar below full health: 3 of 5 gives
    // 0.6.
    scale.x = static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
    fill->transform().SetLocalScale(scale);
  }
  if (engine::TextRenderer* text = healthText.Get()) text->SetText(std::to_string(currentHealth));
}
