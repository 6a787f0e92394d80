/*
 * Maps points between screen pixels, viewport fractions and world space for an orthographic
 * camera, and keeps a shared list of enabled cameras. OnEnable and OnDisable maintain that list;
 * the static look-ups read it and use the instance ID to settle which camera comes first. The
 * world conversions rest on ScreenSize and orthographicSize_, which together give the pixels per
 * world unit, and on the transform's position and rotation.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cassert>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {
namespace {

constexpr glm::vec2 kDefaultScreen{1080.0f, 1920.0f};

// Cameras that are enabled on active objects, in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
  // Built on first use, so it exists by the time a camera registers. The pointers do not own their
  // cameras.
  static std::vector<Camera*> cameras;
  return cameras;
}

bool CreatedBefore(const Camera* a, const Camera* b) {
  return a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace

Camera::Camera() = default;

// A camera destroyed while still enabled must leave the list, or later look-ups would follow a
// dangling pointer.
Camera::~Camera() {
  if (registered_) std::erase(EnabledCameras(), this);
}

void Camera::OnEnable() {
  // The flag keeps a repeated call from listing the camera twice.
  if (!registered_) EnabledCameras().push_back(this);
  registered_ = true;
}

void Camera::OnDisable() {
  if (registered_) std::erase(EnabledCameras(), this);
  registered_ = false;
}

// A tagged camera wins; otherwise the lowest instance ID does, whatever the enabling order. Null
// when no camera is enabled.
Camera* Camera::Main() {
  if (Camera* tagged = FindWithTag("MainCamera")) return tagged;
  const auto& cameras = EnabledCameras();
  if (cameras.empty()) return nullptr;
  return *std::min_element(cameras.begin(), cameras.end(), CreatedBefore);
}

Camera* Camera::FindWithTag(std::string_view tag) {
  Camera* found = nullptr;
  for (Camera* camera : EnabledCameras()) {
    if (camera->gameObject().Tag() != tag) continue;
    if (found == nullptr || CreatedBefore(camera, found)) found = camera;
  }
  return found;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> cameras;
  AllCameras(cameras);
  return cameras;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
  out.assign(EnabledCameras().begin(), EnabledCameras().end());
  // Equal depths fall back to the instance ID, so the order is repeatable although std::sort is
  // not stable.
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->Depth() != b->Depth()) return a->Depth() < b->Depth();
    return CreatedBefore(a, b);
  });
}

void Camera::SetOrthographicSize(float halfHeight) {
  assert(halfHeight > 0.0f && "orthographic size must be positive");
  // With asserts compiled out, a bad size is ignored and the old one stays, because PixelsPerUnit
  // divides by it.
  if (halfHeight > 0.0f) orthographicSize_ = halfHeight;
}

bool Camera::SeesLayer(int layer) const {
  if (layer < 0 || layer >= 32) return false;
  return (cullingMask_ >> layer) & 1u;
}

glm::vec2 Camera::ScreenSize() const {
  if (screenSize_) return *screenSize_;
  if (const RenderSystem* system = RenderSystem::Current()) return system->ScreenSize();
  return kDefaultScreen;
}

float Camera::Aspect() const {
  const glm::vec2 size = ScreenSize();
  return size.y > 0.0f ? size.x / size.y : 1.0f;
}

float Camera::PixelsPerUnit() const {
  return ScreenSize().y / (2.0f * orthographicSize_);
}

glm::vec2 Camera::HalfExtents() const {
  return {orthographicSize_ * Aspect(), orthographicSize_};
}

// Screen z passes through as distance along the camera's forward axis. On a 1080 x 1920 screen
// with size 5 there are 192 pixels per unit, so pixel (1080, 1920) becomes local (2.8125, 5).
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::vec2 half = ScreenSize() * 0.5f;
  const float ppu = PixelsPerUnit();
  const glm::vec3 local{(screen.x - half.x) / ppu, (screen.y - half.y) / ppu, screen.z};
  return transform().Position() + transform().Rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec2 half = ScreenSize() * 0.5f;
  const float ppu = PixelsPerUnit();
  const glm::vec3 local = glm::inverse(transform().Rotation()) * (world - transform().Position());
  return {local.x * ppu + half.x, local.y * ppu + half.y, local.z};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  Ray ray;
  ray.origin = ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  // The direction does not depend on the pixel: orthographic rays are parallel and differ in
  // origin alone.
  ray.direction = glm::normalize(transform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
  return ray;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const glm::vec2 size = ScreenSize();
  return {screen.x / size.x, screen.y / size.y, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  const glm::vec2 size = ScreenSize();
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

// Gives the same x and y as WorldToScreenPoint for points with world z = 0, as one 2D affine
// matrix. The third column carries the screen centre minus the rotated, scaled camera position.
glm::mat3 Camera::WorldToScreenMatrix() const {
  const glm::vec2 half = ScreenSize() * 0.5f;
  const float ppu = PixelsPerUnit();
  const glm::mat3 inverse = glm::mat3_cast(glm::inverse(transform().Rotation()));
  const glm::vec3 eye = inverse * transform().Position();
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(inverse[0].x * ppu, inverse[0].y * ppu, 0.0f);
  m[1] = glm::vec3(inverse[1].x * ppu, inverse[1].y * ppu, 0.0f);
  m[2] = glm::vec3(half.x - eye.x * ppu, half.y - eye.y * ppu, 1.0f);
  return m;
}

}  // namespace engine
