#pragma once

#include "combat/ICanonInit.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

class CanonController;
class GameManager;
class PerkData;

// The cannon's automatic fire. From GameStart a routine waits fireRate seconds of game time (the
// FireRate power; stopped while game time is) and fires a volley, over and over; GameFail stops
// it, GameWin does not (after a win the cannon fires on until the scene reloads). A FireRate perk
// re-reads the interval, which applies from the next wait; every other power is read afresh at
// each volley.
//
// A volley of n = truncate(MultiShot) bullets leaves the muzzle centred on it, neighbours 0.3
// apart with the first on the right, fanned out so that the first aims Angle x (n - 1) / 2
// units right of straight up at 100 units and each next one Angle units further left. The kind
// is RicochetBullet when the Ricochet perk has been obtained, else PierceBullet when Piercing
// has, else StandardBullet. Every volley also sets the animator trigger "Fire", even with no
// bullet (n < 1).
class CanonFireController final : public engine::Component, public ICanonInit {
 public:
  static constexpr float kMuzzleSpacing = 0.3f;
  static constexpr float kAimDistance = 100.0f;
  static constexpr const char* kFireTrigger = "Fire";

  engine::Handle<CanonController> thisCanon;
  // The muzzle, origin of every volley. Authored.
  engine::GameObjectHandle firePoint;
  // Receives the trigger "Fire" per volley. Authored; may be absent.
  engine::Handle<engine::Animator> canonAnimator;
  // The firing loop while it runs.
  engine::RoutineId fireCr;
  // Seconds between two volleys.
  float fireRate = 1.0f;

  void OnCanonInit(CanonController& canon) override;
  void OnGameStart();
  void OnGameFinish();
  void OnUpgrade(PerkData* perkData, bool fromOffer);
  void Fire();
  void Shoot(float firstPosOffset, float distance, int index, float angleOffset);

 protected:
  void OnDestroy() override;

 private:
  engine::Routine FireLoop();

  engine::Handle<GameManager> gameManager_;
};
