#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/physics/Bounds2D.hpp"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// Base of the 2D collider shapes. A collider belongs to the Rigidbody2D on its own object or
// its nearest ancestor; without one it gets a static body of its own that follows its
// Transform. Its layer is its object's Layer() (0..31), read again at every step.
//
// Shapes are described in the object's local frame, moved by `offset` and scaled by the
// object's world scale (circles by the larger of x and y). The fixtures exist while the
// collider is enabled on an active object; any change of shape rebuilds them without
// reporting an exit and a new enter to what they touch. Fixture user data holds the collider's
// address, turned into a Handle as soon as a contact is seen.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  glm::vec2 Offset() const { return offset_; }
  void SetOffset(glm::vec2 offset);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  // Restitution: 0 stops dead, 1 bounces back at full speed (the larger of a pair counts).
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  int Layer() const { return gameObject().Layer(); }
  // The rigidbody whose body carries this collider, or nullptr (static body of its own, or no
  // fixtures at present).
  Rigidbody2D* AttachedRigidbody() const;
  // World-space box around the fixtures; a zero-size box at the object when there are none.
  Bounds2D Bounds() const;
  bool OverlapPoint(glm::vec2 worldPoint) const;
  // Fixtures in the simulation now (0 while inactive or for a degenerate shape).
  std::size_t FixtureCount() const { return fixtures_.size(); }

 protected:
  Collider2D() = default;

  // Describes the shape through AddCircle / AddPolygon / AddEdge, in the collider's local
  // frame without the offset (the base applies offset, scale and placement on the body).
  virtual void BuildShapes() = 0;
  void AddCircle(glm::vec2 center, float radius);
  // A convex polygon of 3 to 8 points; degenerate input adds nothing and logs one line.
  void AddPolygon(const std::vector<glm::vec2>& points);
  void AddEdge(glm::vec2 a, glm::vec2 b, float radius);
  // Subclasses call this after a shape parameter changed.
  void Rebuild();
  // Moves the edges of a collider made only of edges, on its own static body, to the segments
  // through `points` (as AddEdge would place them) without making new fixtures: contacts go on,
  // and the broad phase only moves the boxes. False, with nothing changed, when the segments do
  // not line up one to one with the fixtures (or the collider is not in that state): rebuild.
  bool ReshapeEdges(const std::vector<glm::vec2>& points, float radius);

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  friend class PhysicsWorld2D;
  friend class Rigidbody2D;

  // Where the collider's frame sits on its body, and its scale.
  struct Placement {
    glm::vec2 position{0.0f};
    float angle = 0.0f;  // radians
    glm::vec2 scale{1.0f};
  };

  enum class Refresh : std::uint8_t {
    None,   // only what the component's state requires (enable, disable, change of body)
    Quiet,  // rebuild the fixtures; what they touch sees neither an exit nor a new enter
    Loud,   // rebuild the fixtures as new ones (contacts start over)
  };
  // Brings the fixtures in line with the component: on the right body, with the current shape.
  void Sync(Refresh refresh);
  Rigidbody2D* FindRigidbody() const;
  Placement ComputePlacement() const;
  void BuildFixtures();
  void DestroyFixtures();
  void DestroyOwnBody();
  void AddFixture(const b2Shape& shape);
  void ApplyFilter();
  // Called by the step before simulating: follows moves, scale and layer changes.
  void PreStep();
  // The rigidbody's body is going away (destroyed with it): forget the fixtures.
  void LoseBody();
  // Forgets every Box2D object without touching it (the world is going away).
  void Detach();

  b2Body* body_ = nullptr;  // the body carrying the fixtures
  bool ownsBody_ = false;   // body_ is this collider's own static body
  std::vector<b2Fixture*> fixtures_;
  Handle<Rigidbody2D> attached_;
  const Transform* parent_ = nullptr;  // the object's parent when the collider last synced
  Placement placement_;
  bool trigger_ = false;
  bool dying_ = false;
  glm::vec2 offset_{0.0f};
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  int layer_ = 0;                    // layer the filter was made for
  std::uint32_t syncedVersion_ = 0;  // Transform version the fixtures were checked at
  // Moves on whenever Box2D would drop this collider's contacts (fixtures gone for good, body
  // out of the simulation): a projectile's contact made before then ends without an exit.
  std::uint32_t contactEpoch_ = 0;
  std::size_t registryIndex_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace engine
