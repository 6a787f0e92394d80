#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/render/Color.hpp"

namespace engine {

// An orthographic camera. It sits at its transform's position, looks along its forward axis
// (+z unrotated) and shows `orthographicSize` world units above and below its centre; the width
// follows from the screen's aspect.
//
// Screen coordinates are logical screen pixels of the portrait canvas with the origin at the
// bottom-left corner and y up, like a phone's touch positions (0..ScreenSize()). The screen
// size is the render system's logical size, or 1080x1920 with no render system, unless set
// explicitly with SetScreenSize.
//
// Cameras draw in increasing `depth`; each draws the renderers whose object layer is in its
// culling mask. The first camera drawn clears the canvas to its background colour; later ones
// clear only when `clearBackground` is set.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // The enabled camera on an active object tagged "MainCamera", else the first enabled camera;
  // nullptr when there is none.
  static Camera* Main();
  // First enabled camera on an active object with this tag.
  static Camera* FindWithTag(std::string_view tag);
  // Every enabled camera on an active object, by increasing depth (creation order for ties).
  static std::vector<Camera*> AllCameras();
  // The same into `out` (its storage reused: a caller asking every frame allocates nothing).
  static void AllCameras(std::vector<Camera*>& out);

  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight);
  const Color& BackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // Bit n set: draws objects on layer n. All layers by default.
  std::uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  bool SeesLayer(int layer) const;
  bool ClearsBackground() const { return clearBackground_; }
  void SetClearsBackground(bool clear) { clearBackground_ = clear; }

  glm::vec2 ScreenSize() const;
  void SetScreenSize(std::optional<glm::vec2> size) { screenSize_ = size; }
  float Aspect() const;
  // Logical screen pixels per world unit.
  float PixelsPerUnit() const;
  // Half the visible width and height in world units.
  glm::vec2 HalfExtents() const;

  // z of a screen point is the distance along the camera's forward axis from the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // z of the result is the distance of the point in front of the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The ray through a screen point: it starts on the camera's plane and runs along the
  // camera's forward axis (orthographic rays are parallel).
  Ray ScreenPointToRay(const glm::vec3& screen) const;
  // Screen point to 0..1 viewport coordinates and back.
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

  // The 2D affine map from world (x, y) to logical screen pixels; depth is dropped. What the
  // render system uses for renderers.
  glm::mat3 WorldToScreenMatrix() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5.0f;
  Color background_{0.19f, 0.30f, 0.47f, 1.0f};
  float depth_ = 0.0f;
  std::uint32_t cullingMask_ = 0xFFFFFFFFu;
  bool clearBackground_ = false;
  std::optional<glm::vec2> screenSize_;
  bool registered_ = false;
};

}  // namespace engine
