/*
 * Passes trigger contacts on to the touching object's IWall components and supplies the direction
 * they bounce about.
 */
#include "combat/Wall.hpp"

#include "combat/IWall.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

glm::vec3 Wall::GetNormal() const {
  // A wall without a parent uses its own forward axis.
  const engine::Transform* parent = transform().Parent();
  return parent != nullptr ? parent->Forward() : transform().Forward();
}

void Wall::OnTriggerEnter2D(engine::Collider2D& other) {
  other.gameObject().ForEachComponent<IWall>(
      [this](IWall& bouncer) { bouncer.OnWallInteractEnter(*this); });
}
