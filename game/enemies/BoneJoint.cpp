/*
 * Links two neighbouring bones with a soft Box2D distance joint and removes it again. Start needs
 * both bodies to be simulated already, and otherwise logs a warning and leaves the bone unlinked.
 * The joint pointer is raw, so OnDestroy checks both bodies through their handles before using it.
 */
#include "enemies/BoneJoint.hpp"

#include <box2d/box2d.h>

#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

void BoneJoint::Start() {
  body_ = GetComponent<engine::Rigidbody2D>();
  engine::PhysicsWorld2D* physics = engine::PhysicsWorld2D::Current();
  const engine::Rigidbody2D* own = body_.Get();
  const engine::Rigidbody2D* other = connectedBody.Get();
  if (physics == nullptr || own == nullptr || other == nullptr || own->Body() == nullptr ||
      other->Body() == nullptr) {
    engine::Console::Warning("BoneJoint: '" + gameObject().Name() +
                             "' has no pair of simulated bodies to link");
    return;
  }
  b2Body* a = other->Body();
  b2Body* b = own->Body();
  b2DistanceJointDef def;
  // Anchors the joint at the two body positions and measures the rest length, so it must come
  // before the limits: a length of 2 gives a range of 1.0 to 3.2.
  def.Initialize(a, b, a->GetPosition(), b->GetPosition());
  def.minLength = minShare * def.length;
  def.maxLength = maxShare * def.length;
  def.collideConnected = false;
  // Converts frequency and damping ratio into the stiffness and damping Box2D expects, using the
  // masses of both bodies.
  b2LinearStiffness(def.stiffness, def.damping, frequencyHz, dampingRatio, a, b);
  joint_ = physics->Box2DWorld().CreateJoint(&def);
}

void BoneJoint::OnDestroy() {
  b2Joint* joint = joint_;
  // Cleared first, so IsLinked is false whichever way this method ends.
  joint_ = nullptr;
  if (joint == nullptr) return;
  engine::PhysicsWorld2D* physics = engine::PhysicsWorld2D::Current();
  const engine::Rigidbody2D* own = body_.Get();
  const engine::Rigidbody2D* other = connectedBody.Get();
  // A body that is gone took the joint with it.
  if (physics == nullptr || own == nullptr || other == nullptr || own->Body() == nullptr ||
      other->Body() == nullptr || physics->IsLocked()) {
    return;
  }
  physics->Box2DWorld().DestroyJoint(joint);
}
