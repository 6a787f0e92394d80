/*
 * Draws the ground of a level from a mesh that is kept between frames and rebuilt only when
 * something it depends on changes. Draw compares a key of the look, the sizes and the material
 * colours with the one stored beside the mesh, tessellates on a mismatch, then adds the mesh under
 * the object's transform. Tessellate paints from back to front: gradient, lanes and dividers,
 * pattern, wall shadows.
 */
#include "scenes/FieldBackdrop.hpp"

#include <cmath>

#include "engine/render/DrawList.hpp"
#include "engine/render/Fill.hpp"

namespace {

using engine::Color;
using engine::Fill;

Color WithAlpha(const Color& c, float alpha) {
  return Color{c.r, c.g, c.b, alpha};
}

}  // namespace

void FieldBackdrop::Draw(engine::DrawList& list, const engine::RenderView& /*view*/) {
  // Colours are baked into the mesh, so the base and emission colours belong in the key. Any new
  // input to Tessellate must be added too, or the old picture stays. The transform is left out
  // because it is applied at draw time, so moving the object costs no rebuild.
  const MeshKey key{look, size, fieldHalfWidth, BaseColor(), EmissionColor()};
  if (!mesh_.Matches(key)) {
    Tessellate(mesh_.Record());
    mesh_.Keep(key);
  }
  list.PushTransform(LocalToWorld2D());
  mesh_.AddTo(list);
  list.PopTransform();
}

void FieldBackdrop::Tessellate(engine::DrawList& list) const {
  const glm::vec2 half = 0.5f * size;
  const float w = fieldHalfWidth;

  // Far to near.
  list.AddRect(
      -half, half,
      Shade(Fill::Linear(look.near, look.far, {0.0f, -half.y * 0.6f}, {0.0f, half.y * 0.6f})));

  // Lanes: every other one tinted, dashed dividers between them.
  const int lanes = look.lanes > 0 ? look.lanes : 1;
  // With the defaults, 10.8 units over 5 lanes gives 2.16 each, and lanes 1 and 3 are tinted.
  const float laneWidth = 2.0f * w / static_cast<float>(lanes);
  for (int i = 0; i < lanes; ++i) {
    const float x0 = -w + laneWidth * static_cast<float>(i);
    if (i % 2 == 1) {
      list.AddRect({x0, -half.y}, {x0 + laneWidth, half.y}, Fill::Solid(Shade(look.lane)));
    }
    // The left edge of lane 0 is the field's wall, so 5 lanes get 4 dividers.
    if (i == 0) continue;
    for (float y = -half.y; y < half.y; y += 1.6f) {
      list.AddRect({x0 - 0.03f, y}, {x0 + 0.03f, y + 0.8f}, Fill::Solid(Shade(look.divider)));
    }
  }

  // The pattern, on a staggered grid over the field.
  const Color dot = Shade(look.pattern);
  constexpr float kStep = 1.35f;
  int row = 0;
  for (float y = -half.y + 0.4f; y < half.y; y += kStep, ++row) {
    // Odd rows move right by half a step, 0.675, which staggers the grid.
    const float shift = (row % 2 == 0) ? 0.0f : 0.5f * kStep;
    for (float x = -w + 0.35f + shift; x < w; x += kStep) {
      const glm::vec2 c(x, y);
      switch (look.patternKind) {
        case Pattern::Dots:
          list.AddCircle(c, 0.07f, Fill::Solid(dot), 6);
          break;
        case Pattern::Diamonds: {
          const glm::vec2 p[4] = {c + glm::vec2(0.0f, 0.16f), c + glm::vec2(0.11f, 0.0f),
                                  c + glm::vec2(0.0f, -0.16f), c + glm::vec2(-0.11f, 0.0f)};
          list.AddConvexPolygon(p, Fill::Solid(dot));
          break;
        }
        case Pattern::Ripples: {
          const glm::vec2 p[3] = {c + glm::vec2(-0.3f, 0.0f), c + glm::vec2(0.0f, 0.1f),
                                  c + glm::vec2(0.3f, 0.0f)};
          list.AddPolyline(p, 0.05f, Fill::Solid(dot));
          break;
        }
        case Pattern::Plates:
          list.AddRectOutline(c - glm::vec2(0.55f, 0.55f), c + glm::vec2(0.55f, 0.55f), 0.04f,
                              Fill::Solid(dot));
          list.AddCircle(c + glm::vec2(0.42f, 0.42f), 0.045f, Fill::Solid(dot), 5);
          break;
        case Pattern::Sparkles: {
          // Sizes vary from one sparkle to the next, so the field looks like a night sky.
          const float s = 0.05f + 0.07f * std::fabs(std::sin(12.9898f * x + 78.233f * y));
          const glm::vec2 p[4] = {c + glm::vec2(0.0f, 2.0f * s), c + glm::vec2(0.5f * s, 0.0f),
                                  c + glm::vec2(0.0f, -2.0f * s), c + glm::vec2(-0.5f * s, 0.0f)};
          list.AddConvexPolygon(p, Fill::Solid(dot));
          // A flat, wide diamond laid across the tall one makes a four-pointed star.
          const glm::vec2 q[4] = {c + glm::vec2(-1.4f * s, 0.0f), c + glm::vec2(0.0f, 0.4f * s),
                                  c + glm::vec2(1.4f * s, 0.0f), c + glm::vec2(0.0f, -0.4f * s)};
          list.AddConvexPolygon(q, Fill::Solid(dot));
          break;
        }
      }
    }
  }

  // Shade along the walls, as if they stood taller than the field.
  const Color shadow = Shade(Color{0.0f, 0.0f, 0.0f, 0.32f});
  // Keeps the shadow's red, green and blue, so the bands fade in alpha alone.
  const Color none = WithAlpha(shadow, 0.0f);
  list.AddRect({-w, -half.y}, {-w + 0.9f, half.y},
               Fill::Linear(shadow, none, {-w, 0.0f}, {-w + 0.9f, 0.0f}));
  list.AddRect({w - 0.9f, -half.y}, {w, half.y},
               Fill::Linear(none, shadow, {w - 0.9f, 0.0f}, {w, 0.0f}));
}
