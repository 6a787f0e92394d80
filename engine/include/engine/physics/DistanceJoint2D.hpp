#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

class b2Joint;

namespace engine {

class Rigidbody2D;

// A springy distance link from this object's Rigidbody2D to `connectedBody`, such as the links of
// a rope: the rest length is the bodies' distance when the link is made; between minShare and
// maxShare of that length the link is a spring of `frequencyHz` and `dampingRatio` (so heavier
// bodies sag further), outside it the link is hard. Linked bodies do not collide with each other.
//
// The link is made on the component's first frame (Start), once both bodies are in the
// simulation; the settings are read then. It lasts until the component or either body goes:
// destroying the component removes it (after the step when the physics is stepping), and
// destroying a body, or the physics system, takes the link with it. IsLinked() tells which. With
// no pair of simulated bodies at Start the component logs a warning and stays unlinked.
class DistanceJoint2D final : public Component {
 public:
  DistanceJoint2D() = default;
  ~DistanceJoint2D() override;

  // The other body of the link.
  Handle<Rigidbody2D> connectedBody;
  float frequencyHz = 3.0f;
  float dampingRatio = 0.6f;
  float minShare = 0.5f;
  float maxShare = 1.6f;

  bool IsLinked() const { return joint_ != nullptr; }
  // The rest length fixed when the link was made (0 before).
  float RestLength() const { return restLength_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld2D;

  // Removes the link from the physics world, now or after the step.
  void Unlink();
  // The physics world removed the link itself (with a body, or shutting down).
  void Forget() { joint_ = nullptr; }

  b2Joint* joint_ = nullptr;  // owned by the physics world; cleared by it when it goes
  float restLength_ = 0.0f;
};

}  // namespace engine
