#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

// A body of the 2D physics world that moves its object. Colliders on this object and on
// descendants without a nearer Rigidbody2D belong to it.
//
// The Box2D body exists from the first time the component is enabled on an active object (or
// a collider needs it) until OnDestroy; while the component is disabled, its object inactive
// or `simulated` off, the body is out of the simulation (b2Body::SetEnabled(false)). Every
// property may be set at any time; values set before the body exists are applied when it is
// made. Changing the Transform teleports the body at the next step (see PhysicsWorld2D).
// Angles are degrees; angular velocities degrees per second.
class Rigidbody2D final : public Component {
 public:
  enum class BodyType : std::uint8_t { Dynamic, Kinematic, Static };

  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  BodyType Type() const { return type_; }
  void SetType(BodyType type);
  // Total mass in kg; the density of every attached collider is set so that they add up to it
  // (a body with no area, such as edges only, gets the mass at its origin).
  float Mass() const { return mass_; }
  void SetMass(float mass);
  float LinearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool FixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  // Continuous collision against other moving bodies, for fast small bodies.
  bool IsBullet() const { return bullet_; }
  void SetBullet(bool bullet);
  // Off: the body leaves the simulation while the component stays enabled.
  bool Simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  // A projectile (off by default) is for many small fast bodies that only need to know what
  // they pass through: bullets. It is left out of Box2D's broad phase and solver; the world's
  // projectile pass moves it (velocity, gravity scale, linear and angular drag, forces and
  // impulses through the centre of mass, MovePosition/MoveRotation) and sweeps its circles from
  // where they start the step to where they end it against every collider of a layer the
  // matrix lets it meet (other projectiles excepted), on the bodies as they stand after the
  // step. Its contacts are trigger contacts whatever its colliders' flag says, with the usual
  // guarantees (see PhysicsWorld2D). It pushes nothing, is pushed by nothing, does not turn
  // from torques, never sleeps and keeps no joint. Shapes other than circles are tested where
  // they end the step.
  bool IsProjectile() const { return projectile_; }
  void SetProjectile(bool projectile);

  glm::vec2 LinearVelocity() const;
  void SetLinearVelocity(glm::vec2 velocity);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // A force in newtons applied through the centre of mass during the next step.
  void AddForce(glm::vec2 force);
  // An instant change of momentum (N s) through the centre of mass.
  void AddImpulse(glm::vec2 impulse);
  void AddTorque(float torque);
  // Moves the body to `position` during the next step by giving it the velocity that gets it
  // there (it pushes what lies in the way); the velocity it had is restored after the step.
  void MovePosition(glm::vec2 position);
  void MoveRotation(float degrees);

  void Sleep();
  void WakeUp();
  bool IsAwake() const;

  // The body's pose as Box2D has it (the Transform's when there is no body).
  glm::vec2 Position() const;
  float Rotation() const;

  // The Box2D body, or nullptr before it is made and after OnDestroy.
  b2Body* Body() const { return body_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld2D;
  friend class Collider2D;

  // Creates the body if there is none and the object can have one; returns it (nullptr when
  // it cannot be made now).
  b2Body* EnsureBody();
  // Brings the body in line with the component (creating it, enabling or disabling it) and
  // moves the colliders that belong to it onto it.
  void Sync();
  // Applies every stored property to the body.
  void ApplyProperties();
  // Sets the colliders' densities so that the body's mass is `mass_`.
  void ApplyMass();
  // Destroys the body. With `resync`, colliders it carried move to another body.
  void ReleaseBody(bool resync);
  // Step passes (see PhysicsWorld2D): teleport to a changed Transform, MovePosition targets,
  // and after the step the velocity restore and the write-back.
  void SyncFromTransform();
  void ApplyMoves(float dt);
  void PostStep();
  // Forgets the Box2D body without touching it (the world is going away).
  void Detach();
  // True when the body exists and Box2D may be changed now; else asks for a later Sync.
  bool BodyWritable();
  // Whether the body takes part in the simulation now (enabled on an active object, simulated,
  // not dying), and the Box2D side of that: a projectile's Box2D body stays disabled and the
  // projectile pass carries it instead.
  bool WantsSimulation() const;
  bool InSimulation() const { return body_ != nullptr && (projectile_ ? flying_ : BodyEnabled()); }
  bool BodyEnabled() const;
  void ApplySimulationState();

  b2Body* body_ = nullptr;
  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1.0f;
  float linearDrag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1.0f;
  bool fixedRotation_ = false;
  bool bullet_ = false;
  bool simulated_ = true;
  bool projectile_ = false;
  bool flying_ = false;           // a projectile in the projectile pass
  glm::vec2 pendingForce_{0.0f};  // a projectile's forces for its next step
  bool dying_ = false;
  glm::vec2 velocity_{0.0f};         // kept until the body exists
  float angularVelocity_ = 0.0f;     // radians per second, kept until the body exists
  std::uint32_t syncedVersion_ = 0;  // Transform version the body was last in line with
  // Transform versions just before and after the last PostStep write: a collider on this object
  // that was in line before it and sees no other change since knows its placement is unchanged.
  std::uint32_t writeFromVersion_ = 0;
  std::uint32_t writeToVersion_ = 0;
  float writtenAngle_ = 0.0f;  // body angle (radians) the Transform last showed
  std::optional<glm::vec2> movePosition_;
  std::optional<float> moveRotation_;  // radians
  glm::vec2 velocityBeforeMove_{0.0f};
  float angularVelocityBeforeMove_ = 0.0f;
  bool restoreAfterMove_ = false;
  std::size_t registryIndex_ = std::numeric_limits<std::size_t>::max();
  std::size_t projectileIndex_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace engine
