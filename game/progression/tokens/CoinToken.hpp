#pragma once

#include "engine/core/Handle.hpp"
#include "progression/tokens/BaseToken.hpp"

class GameManager;

namespace engine {
class Transform;
}  // namespace engine

// A coin pickup (pool CoinToken). Worth truncate((1 + 0.1 L) x 10) coins in single precision,
// L being the permanent CoinIncome level when it leaves the pool (10 + L for every level up to
// 20 at least); the worth is fixed then. Touching a collider whose object implements ICoinToken
// (the cannon's trigger) calls it; the trigger adds the coins at any time, even after the level
// has ended, and calls OnCanonInteract, which returns the coin to its pool.
//
// While out of the pool the coin listens to GameManager::GameWin and GameFail: when the level
// ends it flies to the cannon (ActionManager::PlayerTransform) over 0.8 s of game time, without
// gravity, and the cannon's trigger collects it on arrival. Returning to the pool, or being
// destroyed, drops the subscriptions.
class CoinToken final : public BaseToken {
 public:
  static constexpr float kFlightSeconds = 0.8f;

  void OnObjectGetFromPool() override;
  void OnObjectReturnToPool() override;
  void OnCanonInteract() override;
  // Starts the flight to the cannon when the coin is out of the pool and a cannon is there.
  void FlyToplayer();

  // The worth of a coin at permanent CoinIncome level L.
  static int CoinWorth(int coinIncomeLevel);

 protected:
  void InteractWith(engine::GameObject& other) override;
  void OnDestroy() override;

 private:
  // Where the cannon is now, or nullptr when no cannon is installed.
  static engine::Transform* PlayerTransform();
  void Unsubscribe();

  engine::Handle<GameManager> subscribedTo_;
};
