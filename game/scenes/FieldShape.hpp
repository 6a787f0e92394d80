#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.hpp"
#include "scenes/BrickWall.hpp"

// What makes one level's defence field its own: where the rope hangs, where barrels come from,
// the ledges along the walls, and the stone and rope the field is drawn in. World units (the
// field is x in [-5.4, 5.4]; the rope's range reaches 2.6 below its lower end). The defaults are
// the first level's field.
struct FieldShape {
  glm::vec2 ropeLeft{-5.3f, 1.6f};
  glm::vec2 ropeRight{1.2f, 0.6f};
  int ropeBones = 23;

  // Spawn points along the spawn line, and the half-width of the random offset around each.
  std::vector<float> spawnXs{-2.6f, 0.0f, 2.6f};
  float randomOffset = 2.0f;

  // Convex outlines of ledges that barrels roll off (nothing else touches them).
  std::vector<std::vector<glm::vec2>> ledges;

  BrickWall::Look wallStone;
  BrickWall::Look baseStone;
  engine::Color ropeCord{0.86f, 0.71f, 0.45f, 1.0f};
  engine::Color ropeCore{0.36f, 0.24f, 0.12f, 1.0f};
  engine::Color post{0.45f, 0.30f, 0.16f, 1.0f};
  engine::Color postDark{0.28f, 0.18f, 0.09f, 1.0f};
};
