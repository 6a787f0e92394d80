/*
 * Turns rewards into stored progress and stored progress into an active companion. The two
 * handlers meet only in the saved companion level: one raises it, the other reads it when a level
 * starts.
 */
#include "combat/RewardedListener.hpp"

#include "combat/Companion.hpp"
#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"

void RewardedListener::Start() {
  ActionManager::ActivateRewarded.Add(this, &RewardedListener::OnRewarded);
  if (GameManager* game = GameManager::Instance()) {
    game->GameStart.Add(this, &RewardedListener::OnGameStart);
    subscribedToGame_ = true;
  }
}

void RewardedListener::OnDestroy() {
  ActionManager::ActivateRewarded.Remove(this, &RewardedListener::OnRewarded);
  if (subscribedToGame_) {
    // Instance() can create a manager, so it is asked for only if Start subscribed.
    if (GameManager* game = GameManager::Instance()) {
      game->GameStart.Remove(this, &RewardedListener::OnGameStart);
    }
  }
}

void RewardedListener::OnRewarded(RewardedType type) {
  if (type == RewardedType::Companion) {
    // A stored 0 becomes 1, enough for OnGameStart to activate the companion.
    PrefManager::SetCompanionLevel(PrefManager::GetCompanionLevel() + 1);
  }
}

void RewardedListener::OnGameStart() {
  if (PrefManager::GetCompanionLevel() <= 0) return;
  if (Companion* cannon = companion.Get()) cannon->Activate();
}
