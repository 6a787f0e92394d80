/*
 * Ties this object's rigidbody to connectedBody with a Box2D distance joint, made in Start and
 * given up in OnDestroy or the destructor.
 */
#include "engine/physics/DistanceJoint2D.hpp"

#include <cstdint>

#include <box2d/box2d.h>

#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {

DistanceJoint2D::~DistanceJoint2D() {
  Unlink();
}

void DistanceJoint2D::Start() {
  PhysicsWorld2D* physics = PhysicsWorld2D::Current();
  const Rigidbody2D* own = GetComponent<Rigidbody2D>();
  const Rigidbody2D* other = connectedBody.Get();
  // Both bodies must exist by now; otherwise the component stays unlinked.
  if (physics == nullptr || own == nullptr || other == nullptr || own->Body() == nullptr ||
      other->Body() == nullptr) {
    Console::Warning("DistanceJoint2D: '" + gameObject().Name() +
                     "' has no pair of simulated bodies to link");
    return;
  }
  b2Body* a = other->Body();
  b2Body* b = own->Body();
  b2DistanceJointDef def;
  // Anchoring at both origins makes def.length their present distance. At 4 units, a minShare of
  // 0.5 gives a minimum of 2.
  def.Initialize(a, b, a->GetPosition(), b->GetPosition());
  def.minLength = minShare * def.length;
  def.maxLength = maxShare * def.length;
  def.collideConnected = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  b2LinearStiffness(def.stiffness, def.damping, frequencyHz, dampingRatio, a, b);
  restLength_ = def.length;
  joint_ = physics->CreateJoint(def);
}

void DistanceJoint2D::OnDestroy() {
  Unlink();
}

void DistanceJoint2D::Unlink() {
  b2Joint* joint = joint_;
  // Cleared first, so the destructor's call after OnDestroy finds nothing left to destroy.
  joint_ = nullptr;
  if (joint == nullptr) return;
  // A live joint means a live world: the world forgets its joints' owners before it goes.
  if (PhysicsWorld2D* physics = PhysicsWorld2D::Current()) physics->DestroyJointWhenUnlocked(joint);
}

}  // namespace engine
