#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Transform;
}  // namespace engine

// The enemy side of a level's layout, built into each level template: the spawner with its spawn
// points above the top of the field, the two side walls, the base across the bottom with its
// health bar, and a rope of bones hung across the left part of the field, sloping down to the
// right, on which barrels come to rest and pile up. World units: the camera shows the portrait
// field x in [-5.4, 5.4], y in [-9.6, 9.6].
//
// The rope: its two end bones are static anchors and the bones between them dynamic bodies
// without colliders, linked by springy joints, so the rope hangs under gravity and sags further
// as its bones grow heavier (gravity scale 0.5 empty, 0.2 more per barrel in its range). Barrels
// collide with the rope's edge collider, which the rope refreshes from its bones ten times a
// second. The rope object is turned a quarter turn clockwise and its collider child a quarter
// turn back, which is what the edge collider controller's placement rule expects (see
// EdgeColliderController).
class DefenceField {
 public:
  DefenceField() = delete;

  static constexpr float kFieldHalfWidth = 5.4f;
  static constexpr float kSpawnHeight = 10.2f;
  static constexpr float kBaseHeight = -7.6f;
  static constexpr int kRopeBoneCount = 23;
  static constexpr glm::vec2 kRopeLeftEnd{-5.3f, 1.6f};
  static constexpr glm::vec2 kRopeRightEnd{1.2f, 0.6f};

  // Adds the spawner, walls, base and rope under `levelRoot` (a level template's root).
  static void Build(engine::Transform& levelRoot);
  // The interface counter of the barrels still to come, under `parent` (an element of the
  // status strip): a small plate with the number, centred at the top.
  static void BuildBarrelCounter(engine::Transform& parent);
};
