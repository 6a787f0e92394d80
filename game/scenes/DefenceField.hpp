#pragma once

#include <glm/vec2.hpp>

#include "scenes/FieldShape.hpp"

namespace engine {
class Transform;
}  // namespace engine

// The enemy side of a level's layout, built into each level template: the spawner with its spawn
// points on the spawn line under the status strip (FieldLayout), the two side walls, any ledges,
// the base across the bottom (a battlemented rampart whose walkway is its health bar), and a rope
// of bones hung across part of the field between its posts, on which barrels come to rest and
// pile up. World units: the field is x in [-5.4, 5.4], the floor at -9.6. FieldShape says where
// the rope, the spawn points and the ledges are and what the stone looks like.
//
// The rope: its two end bones are static anchors and the bones between them dynamic bodies
// without colliders, linked by springy joints, so the rope hangs under gravity and sags further
// as its bones grow heavier (gravity scale 0.5 empty, 0.2 more per barrel in its range). Barrels
// collide with the rope's edge collider, which the rope refreshes from its bones ten times a
// second. The rope object is turned a quarter turn clockwise and its collider child a quarter
// turn back, which is what the edge collider controller's placement rule expects (see
// EdgeColliderController).
//
// The rope, its range and the ledges are on kObstacleLayer, which the scene keeps bullets and
// tokens from touching. The bones' trigger beads only give them mass: they sit on
// kRopeBoneLayer, which meets nothing, so the physics step never pairs or tests them.
class DefenceField {
 public:
  DefenceField() = delete;

  static constexpr float kFieldHalfWidth = 5.4f;
  // The spawn line on the reference phone (FieldLayout places it for each screen).
  static constexpr float kSpawnHeight = 8.7f;
  static constexpr float kBaseHeight = -7.6f;
  static constexpr int kRopeBoneCount = 23;
  static constexpr glm::vec2 kRopeLeftEnd{-5.3f, 1.6f};
  static constexpr glm::vec2 kRopeRightEnd{1.2f, 0.6f};
  static constexpr int kObstacleLayer = 13;
  static constexpr int kRopeBoneLayer = 16;

  // Adds the spawner, walls, ledges, base and rope under `levelRoot` (a level template's root):
  // the first level's field, or the one `shape` describes.
  static void Build(engine::Transform& levelRoot);
  static void Build(engine::Transform& levelRoot, const FieldShape& shape);
  // The interface counter of the barrels still to come, under `parent` (an element of the
  // status strip): a small plate with a barrel and the number, centred.
  static void BuildBarrelCounter(engine::Transform& parent);
};
