#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Renderer.hpp"

// The rope as a player sees it: a twisted strand through the bones' current positions (a dark
// core under a lighter cord with a knot every few bones), so it bends with the sag every frame.
// Draws nothing once fewer than two bones are alive. World units; the object's own transform is
// not used.
class RopeStrand final : public engine::Renderer {
 public:
  std::vector<engine::GameObjectHandle> bones;
  engine::Color cord{0.86f, 0.71f, 0.45f, 1.0f};
  engine::Color core{0.36f, 0.24f, 0.12f, 1.0f};
  float width = 0.16f;
  int knotEvery = 3;

  void Draw(engine::DrawList& list, const engine::RenderView& view) override;

 private:
  std::vector<glm::vec2> points_;
};
