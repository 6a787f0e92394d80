#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

class EnemyBase;
class ExperienceToken;

// The one-time hint that gems and coins are collected by driving the cannon under them. It
// appears when the first barrel of a new player's play breaks (the first drops fall) and goes away
// once the player has collected something and the hint has been up for kMinSeconds, or after
// kMaxSeconds in any case; then "pickup_hint_shown" is stored and the hint never shows again.
// Times are game time, so the hint waits while play is paused. It takes no input.
class PickupHint final : public engine::Component {
 public:
  static constexpr double kMinSeconds = 2.5;
  static constexpr double kMaxSeconds = 8.0;

  // The hint's scene object, inactive until shown. Authored.
  engine::GameObjectHandle hint;

  bool IsShowing() const { return shownAt_ >= 0.0; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnFirstDrop(EnemyBase* enemy);
  void OnCollected(ExperienceToken* token);
  void OnMoneyChanged();
  void Finish();
  void Unsubscribe();

  double shownAt_ = -1.0;
  bool collected_ = false;
};
