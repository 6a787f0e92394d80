#pragma once

#include "core/types/RewardedType.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

class Companion;

// Receives the rewards sold for rewarded advertisements (ActionManager::ActivateRewarded) and
// brings the companion into play at each level start (GameManager::GameStart) once the stored
// companion level is at least 1. A level bought on the menu counts from the next level start.
// Scene component; subscribes on its first frame.
class RewardedListener final : public engine::Component {
 public:
  engine::Handle<Companion> companion;

  void OnRewarded(RewardedType type);
  void OnGameStart();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribedToGame_ = false;
};
