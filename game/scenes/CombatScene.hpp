#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The cannon side of the game scene "Main", called by MainScene's builder inside its
// construction scope (so every component wakes once the whole scene exists):
//
// BuildWorld: the cannon (template "Canon") at the bottom of the field, the floor the tokens come
// to rest on, the plane the finger ray hits (RayCastManager, layer kRayLayer), the pause-request
// controller, the speed multiplier and the one-time swipe hint; and the physics layer rules of
// the cannon side (bullets touch neither each other, nor tokens, nor the cannon, nor the rope and
// ledges; tokens touch only the floor, the walls and the cannon's trigger).
//
// BuildInterface: the fire-rate bar under the experience bar, driving the cannon's fire-rate
// flames.
class CombatScene {
 public:
  CombatScene() = delete;

  static constexpr int kRayLayer = 11;
  static constexpr float kFloorHeight = -9.5f;

  // Returns the cannon's root.
  static engine::GameObject& BuildWorld();
  static void BuildInterface(engine::Transform& safeArea, engine::GameObject& canon);
};
