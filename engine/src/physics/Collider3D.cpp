/*
 * Keeps enabled colliders in Physics3D's registry; destruction also removes them, and repeated
 * removal is harmless.
 */
#include "engine/physics/Collider3D.hpp"

#include "engine/physics/Physics3D.hpp"

namespace engine {

Collider3D::~Collider3D() {
  Physics3D::Remove(*this);
}

void Collider3D::OnEnable() {
  Physics3D::Add(*this);
}
void Collider3D::OnDisable() {
  Physics3D::Remove(*this);
}

}  // namespace engine
