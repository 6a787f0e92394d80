/*
 * Drives an enemy's look through two separate channels: a property block for the health colour and
 * a material swap for the flash. OnEnemyInit gathers what both need and sets the first colour.
 * Each hit then calls Flash, which stores the health and end time that FlashRoutine reads when it
 * finishes.
 */
#include "enemies/EnemyMeshController.hpp"

#include "core/registry/HalvexManagers.hpp"
#include "core/registry/ManagerKind.hpp"
#include "core/registry/MaterialManager.hpp"
#include "enemies/ColorManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ShapeRenderer.hpp"

void EnemyMeshController::OnEnemyInit(EnemyBase& enemy, float maxLevel) {
  maxHealth = maxLevel;
  if (const HalvexManagers* managers = HalvexManagers::Instance()) {
    materialManager = managers->MaterialManager();
    colorManager = managers->Manager<ColorManager>(ManagerKind::ColorManager);
  }
  meshRenderer = gameObject().GetComponentInChildren<engine::ShapeRenderer>(true);
  if (const engine::ShapeRenderer* renderer = meshRenderer.Get()) {
    // Captured before the subscription to hits, so that it cannot be the flash material; the end
    // of every flash restores it.
    defaultMaterial = renderer->SharedMaterial();
  }
  enemy.OnGetDamage.Add(this, &EnemyMeshController::Flash);
  // Comes last because it needs both the renderer and the colour manager found above.
  SetColor(maxLevel);
}

void EnemyMeshController::SetColor(float health) {
  engine::ShapeRenderer* renderer = meshRenderer.Get();
  if (renderer == nullptr || colorManager == nullptr) return;
  block_.SetColor(engine::Material::kBaseColor, colorManager->GetEnemyColor(health));
  renderer->SetPropertyBlock(block_);
}

void EnemyMeshController::Flash(float currentHealth) {
  flashHealth_ = currentHealth;
  // The end a fresh WaitForSeconds(kFlashSeconds) would wait for, from this hit.
  flashUntil_ = engine::Time::GameTime() + static_cast<double>(kFlashSeconds);
  const engine::Scheduler* scheduler = engine::Scheduler::Current();
  // Hits at 1.00 s and 1.05 s share one routine: the end moves from 1.07 to 1.12 and the second
  // hit's health sets the colour.
  if (flashCr && scheduler != nullptr && scheduler->IsRunning(flashCr)) {
    // The running flash waits for the new end; only its first step is done again.
    ShowFlash();
    return;
  }
  flashCr = StartRoutine(FlashRoutine());
}

bool EnemyMeshController::ShowFlash() {
  engine::ShapeRenderer* renderer = meshRenderer.Get();
  if (renderer == nullptr) return false;
  if (materialManager != nullptr && materialManager->flashMaterial != nullptr) {
    renderer->SetMaterial(materialManager->flashMaterial);
  }
  // True even without a flash material, so the routine still runs and recolours the enemy at its
  // end.
  return true;
}

engine::Routine EnemyMeshController::FlashRoutine() {
  if (!ShowFlash()) co_return;
  // Reads the member at each check instead of a copied time, which is how a later hit can prolong
  // a wait already under way.
  co_await engine::WaitUntil([this] { return engine::Time::GameTime() >= flashUntil_; });
  // Cleared before the renderer check, so the next hit starts a new routine whichever way this one
  // ends.
  flashCr = {};
  // Looked up again because the renderer may have been destroyed during the wait.
  engine::ShapeRenderer* renderer = meshRenderer.Get();
  if (renderer == nullptr) co_return;
  renderer->SetMaterial(defaultMaterial);
  SetColor(flashHealth_);
}
