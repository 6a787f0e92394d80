#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

class b2Joint;

namespace engine {
class Rigidbody2D;
}  // namespace engine

// A springy link from this bone's body to the previous bone's, so the rope hangs and stretches:
// a Box2D distance joint whose rest length is the bones' distance when the link is made, soft
// between minShare and maxShare of that length (so heavier bones sag further) and hard outside.
//
// The joint is made on the first frame, once both bodies exist, and destroyed with this component;
// when either body went first (destroyed with its object, or the physics world shut down) Box2D
// has already removed the joint with it.
class BoneJoint : public engine::Component {
 public:
  // The previous bone's body.
  engine::Handle<engine::Rigidbody2D> connectedBody;
  float frequencyHz = 3.0f;
  float dampingRatio = 0.6f;
  float minShare = 0.5f;
  float maxShare = 1.6f;

  bool IsLinked() const { return joint_ != nullptr; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Rigidbody2D> body_;
  b2Joint* joint_ = nullptr;  // owned by the Box2D world
};
