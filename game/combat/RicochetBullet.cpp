#include "combat/RicochetBullet.hpp"

#include <glm/geometric.hpp>

#include "combat/PerkPowers.hpp"
#include "combat/Wall.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"

namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};

}  // namespace

void RicochetBullet::OnObjectGetFromPool() {
  BulletBase::OnObjectGetFromPool();
  ricochetCount = PerkPowers::IntPower(UpgradeType::Ricochet);
}

void RicochetBullet::DestroyBullet() {
  const bool wasActive = isActive;
  BulletBase::DestroyBullet();
  if (wasActive) world().Destroy(gameObject());
}

void RicochetBullet::OnEnemyInteract() {
  if (!isActive) return;
  --ricochetCount;
  if (ricochetCount <= 0) {
    DestroyBullet();
    return;
  }
  const float up = engine::Random::Range(kReaimUpMin, kReaimUpMax);
  const float side = engine::Random::Range(-kReaimSide, kReaimSide);
  LookAt(transform().Position() + kWorldUp * up + kWorldRight * side);
  Shoot();
}

float RicochetBullet::GetBulletDamage() {
  return StandardDamage();
}

void RicochetBullet::OnWallInteractEnter(Wall& wall) {
  // A contact is reported after the step that made it, so a fast bullet may already be past the
  // wall's middle, or out beyond it, when it is told; a bullet already heading back into the field
  // (a second contact on its way back through the wall) keeps its course, or it would be turned
  // out of the field again.
  const glm::vec3 normal = wall.GetNormal();
  if (glm::dot(transform().Forward(), normal) >= 0.0f) return;
  Reflect(normal);
}

void RicochetBullet::Reflect(const glm::vec3& normal) {
  const glm::vec3 forward = transform().Forward();
  const glm::vec3 reflected = forward - 2.0f * glm::dot(forward, normal) * normal;
  LookAt(transform().Position() + reflected);
  Shoot();
}
