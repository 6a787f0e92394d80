/*
 * Tells each IWall component of an object entering the trigger that it hit this wall, and takes
 * the wall's normal from the parent's forward axis when there is one.
 */
#include "enemies/Wall.hpp"

#include "combat/IWall.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

glm::vec3 Wall::GetNormal() const {
  const engine::Transform* parent = transform().Parent();
  return parent != nullptr ? parent->Forward() : transform().Forward();
}

void Wall::OnTriggerEnter2D(engine::Collider2D& other) {
  for (const auto& component : other.gameObject().Components()) {
    if (auto* bouncer = dynamic_cast<IWall*>(component.get())) bouncer->OnWallInteractEnter(*this);
  }
}
