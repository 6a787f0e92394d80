/*
 * Implements a tree of transforms that store position, rotation and scale relative to a parent and
 * derive world values on demand. Setters write the local fields and call MarkDirty, which flags
 * the whole subtree; the const getters rebuild the cached matrix, its inverse and the world
 * rotation when next asked, pulling from the parent upwards. World-space setters convert into
 * parent space and go through the local setters. DetachFromParent and AttachTo keep parent links
 * and child lists in step.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/UiRevision.hpp"

namespace engine {
namespace {

// Maps an angle into [0, 360): 450 gives 90 and -90 gives 270. Values within 1e-4 below 360 become
// 0, so rounding noise around zero does not read as almost a full turn.
float NormalizeDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Applied to a vector, this turns about z first, then x, then y. EulerFromQuat relies on the
  // same order.
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // R = Ry * Rx * Rz; m[c][r] is column c, row r.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float m12 = m[2][1];
  float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
  float y = 0.0f;
  float z = 0.0f;
  // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart. z
  // then stays 0 and y carries the combined turn: x = 90, y = 50, z = 20 comes back as y = 30.
  if (std::abs(m12) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)),
          NormalizeDegrees(glm::degrees(z))};
}

void Transform::MarkDirty() {
  // Children of a dirty transform are dirty too, so a clean child means a clean subtree
  // only when its parent is clean; walk unconditionally to keep versions exact.
  dirty_ = true;
  // Each cache has its own flag because LocalToWorld, WorldToLocal and Rotation refresh at
  // different times.
  inverseDirty_ = true;
  rotationDirty_ = true;
  ++version_;
  for (Transform* child : children_) child->MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    localToWorld_ = parent_ != nullptr ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return localToWorld_;
}

glm::mat4 Transform::WorldToLocal() const {
  if (inverseDirty_ || dirty_) {
    worldToLocal_ = glm::inverse(LocalToWorld());
    inverseDirty_ = false;
  }
  return worldToLocal_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  const glm::quat rotation = glm::normalize(q);
  if (owner_.HasUiRoles() && rotation != localRotation_) UiRevision::Bump();
  localRotation_ = rotation;
  MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
  return EulerFromQuat(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(QuatFromEuler(degrees));
}

void Transform::SetLocalScale(const glm::vec3& s) {
  if (owner_.HasUiRoles() && s != localScale_) UiRevision::Bump();
  localScale_ = s;
  MarkDirty();
}

glm::vec3 Transform::Position() const {
  if (parent_ == nullptr) return localPosition_;
  return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
  if (parent_ == nullptr) {
    SetLocalPosition(p);
  } else {
    SetLocalPosition(parent_->InverseTransformPoint(p));
  }
}

glm::quat Transform::Rotation() const {
  if (parent_ == nullptr) return localRotation_;
  if (rotationDirty_) {
    // Composed from quaternions rather than read from the matrix, where scale would distort the
    // axes.
    rotation_ = glm::normalize(parent_->Rotation() * localRotation_);
    rotationDirty_ = false;
  }
  return rotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  if (parent_ == nullptr) {
    SetLocalRotation(q);
  } else {
    SetLocalRotation(glm::inverse(parent_->Rotation()) * q);
  }
}

glm::vec3 Transform::EulerAngles() const {
  return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::LossyScale() const {
  // Per-axis product that ignores rotation between levels, so it is only approximate when a
  // rotated child sits under a non-uniformly scaled parent.
  return parent_ == nullptr ? localScale_ : parent_->LossyScale() * localScale_;
}

glm::vec3 Transform::Right() const {
  return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
  return Rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::Forward() const {
  return Rotation() * glm::vec3(0, 0, 1);
}

void Transform::SetUp(const glm::vec3& up) {
  // The angle that carries +y onto up within the xy plane: up = (1, 0) gives -90 degrees. Any
  // earlier tilt about x or y is replaced.
  const float angle = std::atan2(-up.x, up.y);
  SetRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 forward = target - Position();
  if (glm::dot(forward, forward) < 1e-12f) return;
  forward = glm::normalize(forward);
  glm::vec3 up = glm::dot(worldUp, worldUp) > 1e-12f ? glm::normalize(worldUp) : glm::vec3(0, 1, 0);
  glm::vec3 right = glm::cross(up, forward);
  // Forward parallel to up leaves no right axis, so other reference axes are tried; looking
  // straight up with up = +y yields right = +x.
  if (glm::dot(right, right) < 1e-10f) {
    right = glm::cross(glm::vec3(0, 0, -1), forward);
    if (glm::dot(right, right) < 1e-10f) right = glm::cross(glm::vec3(0, 1, 0), forward);
  }
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(forward, right);
  SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
  SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  const glm::quat q = QuatFromEuler(eulerDegrees);
  if (worldSpace) {
    SetRotation(q * Rotation());
  } else {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left.
    SetLocalRotation(localRotation_ * q);
  }
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
  return Rotation() * local;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this, so a transform counts as its own child, and the assert in SetParent also
  // rejects parenting to itself.
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

// Leaves the cached matrices alone: a caller that moves the transform under a different parent
// must call MarkDirty itself.
void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  if (owner_.HasUiRoles() || !children_.empty()) UiRevision::Bump();
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::AttachTo(Transform* parent, std::size_t index) {
  parent_ = parent;
  // A childless object without interface components is neither hit nor holds what is.
  if (owner_.HasUiRoles() || !children_.empty()) UiRevision::Bump();
  if (parent != nullptr) {
    auto& siblings = parent->children_;
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  assert(parent == nullptr || !parent->IsChildOf(*this));  // a cycle is a programming error
  if (parent == parent_) return;
  // World values are read before relinking, as afterwards these getters would answer for the new
  // parent.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const glm::vec3 scale = LossyScale();
  DetachFromParent();
  AttachTo(parent, parent != nullptr ? parent->children_.size() : 0);
  if (worldPositionStays) {
    if (parent == nullptr) {
      localPosition_ = position;
      localRotation_ = rotation;
      localScale_ = scale;
    } else {
      localPosition_ = parent->InverseTransformPoint(position);
      localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * rotation);
      const glm::vec3 parentScale = parent->LossyScale();
      // The division uses the magnitude, kept above zero, and the sign is put back after: world 6
      // under parent -2 gives -3. A parent scale of 0 gives 0.
      localScale_ =
          scale / glm::max(glm::abs(parentScale), glm::vec3(1e-9f)) * glm::sign(parentScale);
    }
  }
  MarkDirty();
  owner_.OnParentChanged();
}

std::size_t Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                  siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (parent_ == nullptr) return;
  Transform* parent = parent_;
  DetachFromParent();
  // The index counts positions after the removal: in [A, B, C], moving A to 2 gives [B, C, A].
  // Nothing is marked dirty because the parent, and so the world pose, is unchanged.
  AttachTo(parent, index);
}

void Transform::SetAsLastSibling() {
  if (parent_ != nullptr) SetSiblingIndex(parent_->children_.size());
}

// Follows child names separated by '/', taking the first match at each level without backtracking.
// An empty path returns this transform; a missing name returns null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_.Name() == name) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace engine
