#pragma once

#include <glm/vec2.hpp>

#include "engine/render/Color.hpp"
#include "engine/render/LocalMesh.hpp"
#include "engine/render/Renderer.hpp"

// A masonry block drawn in one piece: courses of bricks in a running bond over mortar, three
// tones of brick picked per brick from its position, a lit top edge on every brick, and an
// optional row of battlements along the top. Centred on its object; world units. The side walls
// and the base rampart of every level are built from it, in the level's own stone.
class BrickWall final : public engine::Renderer {
 public:
  struct Look {
    engine::Color mortar{0.10f, 0.10f, 0.12f, 1.0f};
    engine::Color brick{0.42f, 0.43f, 0.47f, 1.0f};
    engine::Color brickDark{0.34f, 0.35f, 0.39f, 1.0f};
    engine::Color brickLight{0.50f, 0.51f, 0.55f, 1.0f};
    glm::vec2 brickSize{0.8f, 0.4f};
    bool operator==(const Look&) const = default;
  };

  Look look;
  glm::vec2 size{2.4f, 24.0f};
  // Battlements: merlons of this size every `merlonPitch` along the top edge (0: none).
  glm::vec2 merlonSize{0.0f, 0.0f};
  float merlonPitch = 1.0f;
  // A light strip down one side (-1 left, +1 right, 0 none): the face that catches the light.
  float litSide = 0.0f;

  void Draw(engine::DrawList& list, const engine::RenderView& view) override;

 private:
  // Everything the drawing depends on: it is tessellated again only when one of these changes.
  struct MeshKey {
    Look look;
    glm::vec2 size{0.0f};
    glm::vec2 merlonSize{0.0f};
    float merlonPitch = 0.0f;
    float litSide = 0.0f;
    engine::Color base;
    engine::Color emission;
    bool operator==(const MeshKey&) const = default;
  };
  void Tessellate(engine::DrawList& list) const;

  engine::KeyedMesh<MeshKey> mesh_;
};
