/*
 * Fires volleys from a single routine that runs between game start and game fail. FireLoop waits
 * and calls Fire, which works out each bullet's place and aim and hands them to Shoot; Shoot takes
 * a copy from the pool, turns it and launches it. `fireCr` holds the running loop and is empty
 * after a fail. Powers are read through PerkPowers, and only the interval is kept in a field.
 */
#include "combat/CanonFireController.hpp"

#include "combat/BulletBase.hpp"
#include "combat/CanonController.hpp"
#include "combat/PerkPowers.hpp"
#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/types/PoolType.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "progression/perks/PerkData.hpp"

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};

PoolType BulletKind() {
  // Tested first, so Ricochet wins when both perks have been obtained.
  if (PerkPowers::IsObtained(UpgradeType::Ricochet)) return PoolType::RicochetBullet;
  if (PerkPowers::IsObtained(UpgradeType::Piercing)) return PoolType::PierceBullet;
  return PoolType::StandardBullet;
}

}  // namespace

void CanonFireController::OnCanonInit(CanonController& canon) {
  thisCanon = &canon;
  canon.canonFireController = this;
  // The starting interval; after this only a FireRate perk refreshes it.
  fireRate = PerkPowers::Power(UpgradeType::FireRate);
  ActionManager::Upgrade.Add(this, &CanonFireController::OnUpgrade);
  if (GameManager* manager = GameManager::Instance()) {
    // Kept so that OnDestroy unsubscribes from this same manager, and only if it still exists.
    gameManager_ = manager;
    manager->GameFail.Add(this, &CanonFireController::OnGameFinish);
    manager->GameStart.Add(this, &CanonFireController::OnGameStart);
  }
}

void CanonFireController::OnDestroy() {
  ActionManager::Upgrade.Remove(this, &CanonFireController::OnUpgrade);
  if (GameManager* manager = gameManager_.Get()) {
    manager->GameFail.Remove(this, &CanonFireController::OnGameFinish);
    manager->GameStart.Remove(this, &CanonFireController::OnGameStart);
  }
}

void CanonFireController::OnGameStart() {
  // A second loop beside the first would double the rate of fire.
  if (fireCr) StopRoutine(fireCr);
  fireCr = StartRoutine(FireLoop());
}

void CanonFireController::OnGameFinish() {
  if (fireCr) StopRoutine(fireCr);
  // Leaves no old id behind for the next OnGameStart to stop.
  fireCr = {};
}

void CanonFireController::OnUpgrade(PerkData* perkData, bool /*fromOffer*/) {
  if (perkData != nullptr && perkData->upgradeType == UpgradeType::FireRate) {
    fireRate = PerkPowers::Power(UpgradeType::FireRate);
  }
}

engine::Routine CanonFireController::FireLoop() {
  // One routine for the whole level: each pass reads fireRate anew, so a changed interval applies
  // from the next wait.
  while (true) {
    // The wait comes first, so an interval of 1 s puts the volleys at 1 s, 2 s and so on after the
    // start.
    co_await engine::WaitForSeconds(fireRate);
    // Retry or next was pressed this frame: the hub is already cleared and the scene goes at the
    // end of the frame, so a volley now would only read powers nobody provides any more.
    if (engine::Engine::Instance().scenes().LoadPending()) continue;
    Fire();
  }
}

void CanonFireController::Fire() {
  const int n = PerkPowers::IntPower(UpgradeType::MultiShot);
  const float a = PerkPowers::Power(UpgradeType::Angle);
  if (engine::Animator* animator = canonAnimator.Get()) animator->SetTrigger(kFireTrigger);
  const float spread = static_cast<float>(n - 1);
  // One shot per volley, however many bullets it holds.
  ActionManager::PlayAudio.Invoke(AudioType::CannonShot, true, nullptr);
  // For n = 3 and an Angle of 5, the sideways offsets are 0.3, 0 and -0.3 and the aim offsets 5, 0
  // and -5. A single bullet gets 0 for both and flies straight up from the muzzle.
  for (int i = 0; i < n; ++i) {
    Shoot(spread * kMuzzleSpacing * 0.5f, kMuzzleSpacing, i,
          a * spread * 0.5f - a * static_cast<float>(i));
  }
}

void CanonFireController::Shoot(float firstPosOffset, float distance, int index,
                                float angleOffset) {
  const PoolType kind = BulletKind();
  const float lateral = firstPosOffset - static_cast<float>(index) * distance;
  const engine::GameObject* muzzle = firePoint.Get();
  // Without an authored muzzle the volley starts at this component's own position.
  const glm::vec3 origin =
      muzzle != nullptr ? muzzle->transform().Position() : transform().Position();
  // The shift runs along world x, so the row stays level however the cannon is turned.
  engine::GameObject* copy =
      ActionManager::GetItemFromPool.Invoke(kind, origin + kWorldRight * lateral, nullptr);
  // If the pool gives nothing, only this bullet is left out; Fire goes on with the rest of the
  // volley.
  if (copy == nullptr) return;
  BulletBase* bullet = copy->GetComponent<BulletBase>();
  if (bullet == nullptr) return;
  const glm::vec3 position = copy->transform().Position();
  // Must come before the launch, which reads the forward axis; it replaces the straight-up aim the
  // bullet gets when taken from the pool. `angleOffset` is a sideways distance at 100 units, not
  // degrees: 5 turns the bullet by about 2.9 degrees.
  copy->transform().LookAt(position + kWorldUp * kAimDistance + kWorldRight * angleOffset,
                           kWorldUp);
  bullet->Shoot();
}
