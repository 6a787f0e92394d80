#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, and its place in the object tree.
//
// Axes: right is +x, up is +y, forward is +z (the camera looks along +z); a positive rotation
// about z turns +x towards +y (counter-clockwise on screen). Euler angles are degrees, applied
// as z first, then x, then y (rotation = Ry * Rx * Rz).
//
// World values (the matrix, its inverse and the rotation) are derived from the parent chain and
// cached; setting any local value marks the subtree stale. Children are kept in tree order (sibling
// index).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local values (relative to the parent).
  const glm::vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  const glm::quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);

  // World values.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // Product of the scales up the chain (exact for unrotated or uniformly scaled chains).
  glm::vec3 LossyScale() const;
  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const;

  glm::vec3 Right() const;
  glm::vec3 Up() const;
  glm::vec3 Forward() const;
  void SetUp(const glm::vec3& up);  // rotates about z so that Up() points along `up` in the plane

  // Turns the forward axis towards `target` with the up axis as close to `worldUp` as possible.
  // When forward and worldUp are parallel (looking straight up or down), the reference up
  // becomes -z (towards the camera), so the result stays well defined and continuous for
  // 2D objects seen by the camera.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  void Translate(const glm::vec3& delta, bool worldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;

  // Tree.
  Transform* Parent() const { return parent_; }
  Transform& Root();
  // Re-parents (nullptr: top level of the scene). With worldPositionStays the world position,
  // rotation and scale are kept; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return children_.size(); }
  Transform& GetChild(std::size_t index) const { return *children_[index]; }
  const std::vector<Transform*>& Children() const { return children_; }
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  // Direct child by name, or a path "a/b/c" of names; nullptr when absent.
  Transform* Find(std::string_view path) const;

  // Incremented whenever the world matrix of this transform may have changed.
  std::uint32_t Version() const { return version_; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void DetachFromParent();
  void AttachTo(Transform* parent, std::size_t index);

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::mat4 worldToLocal_{1.0f};
  mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation, with a parent
  mutable bool dirty_ = false;
  mutable bool inverseDirty_ = true;
  mutable bool rotationDirty_ = true;
  std::uint32_t version_ = 0;
};

// Euler helpers shared with other engine pieces (degrees, order z, x, y).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace engine
