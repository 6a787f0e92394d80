#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Text;
}  // namespace engine

class EnemyBase;

// The interface counter of the enemies still to come: the level's totalBarrelCount at the start,
// one less for every enemy that leaves play (shot or broken on the base), 0 once the wave is gone.
// First frame: subscribes to ActionManager::OnEnemyDestroyed and shows the level's total.
class BarrelCounter : public engine::Component {
 public:
  int totalBarrelCount = 0;
  int currentBarrelCount = 0;
  engine::Handle<engine::Text> barrelCount;

  void OnEnemyDestroyed(EnemyBase* enemy);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Show();

  bool subscribed_ = false;
};
