#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "combat/ICanonInit.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

class CanonController;

namespace engine {
class UISystem;
}  // namespace engine

// Turns finger drags into the cannon's horizontal motion and spins its wheels.
//
// Every frame while the cannon is active (that is, after GameStart): the first touch's phase
// drives MouseDown / MouseHold / MouseUp, which keep the finger's world position and its world
// motion since the previous frame (`diff`). While the primary pointer is held and not over the
// interface, the cannon moves by diff.x / (speed / 100), clamped to xBorder; a pointer over the
// interface skips the frame entirely. With movement variant 2 the frame in which the pointer goes
// down also puts the cannon at the world x under the finger (ActionManager::GetXRayPos,
// unclamped). Every physics step each wheel turns about its own forward axis by
// diff.x x step x 1750 x wheelSpeed degrees.
//
// The speed divisor and the variant are read from RemoteManager once, in OnCanonInit.
class CanonMovementController final : public engine::Component, public ICanonInit {
 public:
  static constexpr float kWheelDegreesPerUnit = 1750.0f;

  engine::Handle<CanonController> thisCanon;
  // Smallest (x) and largest (y) world x the drag may reach. Authored.
  glm::vec2 xBorder{-4.5f, 4.5f};
  // The cannon moves 100 / speed world units per world unit of finger motion.
  float speed = 100.0f;
  // The wheels, in the cannon's own tree. Authored.
  std::vector<engine::GameObjectHandle> tires;
  float wheelSpeed = 1.0f;
  // The registry's orthographic camera, through which touches become world positions.
  engine::Handle<engine::Camera> ortho;
  glm::vec3 diff{0.0f};
  glm::vec3 firstPos{0.0f};
  glm::vec3 mousePos{0.0f};
  engine::Touch touch;
  bool isMovementv2 = false;

  void OnCanonInit(CanonController& canon) override;

  void MobileInputControl();
  void MouseDown(const glm::vec3& screenPosition);
  void MouseHold(const glm::vec3& screenPosition);
  void MouseUp();

 protected:
  void Update() override;
  void FixedUpdate() override;

 private:
  glm::vec3 ToWorld(const glm::vec3& screenPosition) const;
  bool PointerOverInterface() const;

  // The engine's interface system (it outlives every component), taken in OnCanonInit; none:
  // nothing is ever over the interface.
  const engine::UISystem* ui_ = nullptr;
};
