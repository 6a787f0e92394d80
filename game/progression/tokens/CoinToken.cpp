/*
 * Prices a coin as it leaves the pool and ties it to the current GameManager until it goes back. A
 * contact passes the coin to an ICoinToken receiver, and OnCanonInteract asks the hub to return it
 * to the pool. The end of the level, won or lost, sends coins still out towards the cannon, where
 * the same contact path can collect them.
 */
#include "progression/tokens/CoinToken.hpp"

#include <cmath>

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "core/types/PoolType.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "progression/tokens/ICoinToken.hpp"
#include "util/Saturating.hpp"

int CoinToken::CoinWorth(int coinIncomeLevel) {
  // Level 5 gives (1 + 0.5) x 10 = 15. The result is truncated, so regrouping this float
  // arithmetic could lose a coin where it lands just under a whole number.
  const float worth = (1.0f + 0.1f * static_cast<float>(coinIncomeLevel)) * 10.0f;
  return Saturating::TruncToInt(worth);
}

void CoinToken::OnObjectGetFromPool() {
  BaseToken::OnObjectGetFromPool();
  int level = 0;
  if (GameDataManager* store = ActionManager::GameDataManager.Invoke()) {
    level = store->GetPermaUpgradeLevel(PermaUpgradeType::CoinIncome);
  } else {
    static bool reported = false;  // once per process: coins drop many times a level
    if (!reported) {
      reported = true;
      engine::Console::Error("CoinToken: no upgrade level store in the scene; coin income level 0");
    }
  }
  amount = CoinWorth(level);

  // Dropping any earlier subscription first keeps a coin from being registered twice.
  Unsubscribe();
  if (GameManager* game = GameManager::Instance()) {
    game->GameFail.Add(this, &CoinToken::FlyToplayer);
    game->GameWin.Add(this, &CoinToken::FlyToplayer);
    subscribedTo_ = game;
  }
}

void CoinToken::OnObjectReturnToPool() {
  BaseToken::OnObjectReturnToPool();
  Unsubscribe();
}

void CoinToken::OnDestroy() {
  Unsubscribe();
}

void CoinToken::Unsubscribe() {
  // Removal goes to the manager that was subscribed to, not to whichever Instance() returns now;
  // if it is gone there is nothing to remove.
  if (GameManager* game = subscribedTo_.Get()) {
    game->GameFail.Remove(this, &CoinToken::FlyToplayer);
    game->GameWin.Remove(this, &CoinToken::FlyToplayer);
  }
  subscribedTo_.Reset();
}

void CoinToken::OnCanonInteract() {
  BaseToken::OnCanonInteract();
  ActionManager::ReturnItemToPool.Invoke(&gameObject(), PoolType::CoinToken);
}

void CoinToken::InteractWith(engine::GameObject& other) {
  other.ForEachComponent<ICoinToken>([this](ICoinToken& receiver) {
    // Returning the coin to the pool clears isActive, so a second receiver on the same object
    // cannot collect it again.
    if (!isActive) return false;
    receiver.OnCoinTokenInteract(*this);
    return true;
  });
}

void CoinToken::FlyToplayer() {
  if (!isActive) return;
  const engine::Transform* player = PlayerTransform();
  if (player == nullptr) {
    engine::Console::Log("CoinToken: no cannon to fly to; the coin stays where it is");
    return;
  }
  if (engine::Rigidbody2D* rb = body.Get()) {
    // The tween carries the coin; gravity and leftover motion would fight it every step.
    rb->SetGravityScale(0.0f);
    rb->SetLinearVelocity({0.0f, 0.0f});
  }
  engine::Tweens::Move(transform(), player->Position(), kFlightSeconds);
}

engine::Transform* CoinToken::PlayerTransform() {
  return ActionManager::PlayerTransform.Invoke();
}
