#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/physics/Physics3D.hpp"
#include "engine/render/Camera.hpp"

// Finds the world x under the finger for the cannon's tap-to-jump movement. On its first frame it
// takes the main camera and installs GetXPos as the hub provider ActionManager::GetXRayPos.
class RayCastManager final : public engine::Component {
 public:
  static constexpr float kRayLength = 1000.0f;

  engine::Handle<engine::Camera> cam;
  // Layers of the surfaces the finger ray may hit (bit i = layer i). Authored.
  std::uint32_t rayLayer = engine::Physics3D::kAllLayers;

  // The x of the first surface hit by the camera ray through the pointer, within 1000 units;
  // 0 when nothing is hit (or there is no camera).
  float GetXPos() const;

 protected:
  void Start() override;
  void OnDestroy() override;
};
