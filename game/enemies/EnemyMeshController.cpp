#include "enemies/EnemyMeshController.hpp"

#include "core/registry/HalvexManagers.hpp"
#include "core/registry/ManagerKind.hpp"
#include "core/registry/MaterialManager.hpp"
#include "enemies/ColorManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/core/GameObject.hpp"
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
    defaultMaterial = renderer->SharedMaterial();
  }
  enemy.OnGetDamage.Add(this, &EnemyMeshController::Flash);
  SetColor(maxLevel);
}

void EnemyMeshController::SetColor(float health) {
  engine::ShapeRenderer* renderer = meshRenderer.Get();
  if (renderer == nullptr || colorManager == nullptr) return;
  block_.SetColor(engine::Material::kBaseColor, colorManager->GetEnemyColor(health));
  renderer->SetPropertyBlock(block_);
}

void EnemyMeshController::Flash(float currentHealth) {
  if (flashCr) StopRoutine(flashCr);
  flashCr = StartRoutine(FlashRoutine(currentHealth));
}

engine::Routine EnemyMeshController::FlashRoutine(float currentHealth) {
  engine::ShapeRenderer* renderer = meshRenderer.Get();
  if (renderer == nullptr) co_return;
  if (materialManager != nullptr && materialManager->flashMaterial != nullptr) {
    renderer->SetMaterial(materialManager->flashMaterial);
  }
  co_await engine::WaitForSeconds(kFlashSeconds);
  flashCr = {};
  renderer = meshRenderer.Get();
  if (renderer == nullptr) co_return;
  renderer->SetMaterial(defaultMaterial);
  SetColor(currentHealth);
}
