#pragma once

#include "enemies/IEnemyInit.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class TextRenderer;
}  // namespace engine

// The enemy's health number in world text: the spawn health as a plain number, then after every
// accepted hit the ceiling of the remaining health (12.2 shows 13; the killing hit may show 0 or
// less for the rest of its frame). The text is the first TextRenderer of this object or its
// descendants, found once when the component wakes.
class EnemyHealthText : public engine::Component, public IEnemyInit {
 public:
  engine::Handle<engine::TextRenderer> healthText;

  void OnEnemyInit(EnemyBase& enemy, float maxLevel) override;
  void OnGetHit(float currentHealth);

 protected:
  void Awake() override;

 private:
  void Show(const char* format, double value);
};
