/*
 * Turns a wall's look and dimensions into rectangles in local space and keeps the result as a
 * mesh. Draw compares a key of the inputs with the kept one, tessellates only on a difference,
 * then adds the mesh under the object's transform. Moving the wall therefore costs no new
 * tessellation, but a new input to Tessellate must also join the key.
 */
#include "scenes/BrickWall.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.hpp"
#include "engine/render/Fill.hpp"

namespace {

using engine::Color;
using engine::Fill;

// 0, 1 or 2 for a brick, stable for its course and column.
int Tone(int course, int column) {
  // Unsigned arithmetic wraps on overflow, so the products are well defined for large indices.
  unsigned x =
      static_cast<unsigned>(course) * 73856093u ^ static_cast<unsigned>(column) * 19349663u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return static_cast<int>(x % 3u);
}

Color Lighter(const Color& c, float amount) {
  return Color{std::min(1.0f, c.r + amount), std::min(1.0f, c.g + amount),
               std::min(1.0f, c.b + amount), c.a};
}

}  // namespace

void BrickWall::Draw(engine::DrawList& list, const engine::RenderView& /*view*/) {
  const MeshKey key{look, size, merlonSize, merlonPitch, litSide, BaseColor(), EmissionColor()};
  if (!mesh_.Matches(key)) {
    Tessellate(mesh_.Record());
    mesh_.Keep(key);
  }
  list.PushTransform(LocalToWorld2D());
  mesh_.AddTo(list);
  list.PopTransform();
}

void BrickWall::Tessellate(engine::DrawList& list) const {
  const glm::vec2 half = 0.5f * size;
  const Color tones[3] = {Shade(look.brick), Shade(look.brickDark), Shade(look.brickLight)};
  const float bw = std::max(look.brickSize.x, 0.05f);
  const float bh = std::max(look.brickSize.y, 0.05f);
  constexpr float kJoint = 0.05f;

  auto course = [&](float y0, float y1, float x0, float x1, int index) {
    list.AddRect({x0, y0}, {x1, y1}, Fill::Solid(Shade(look.mortar)));
    // Odd courses start half a brick further left and are clipped at x0: with 0.8 wide bricks the
    // first one shows 0.375 after its joint.
    const float offset = (index % 2 == 0) ? 0.0f : 0.5f * bw;
    int column = 0;
    for (float x = x0 - offset; x < x1; x += bw, ++column) {
      const float a = std::max(x + kJoint * 0.5f, x0);
      const float b = std::min(x + bw - kJoint * 0.5f, x1);
      // Clipping can leave a sliver, or a negative width, at either end; mortar shows there
      // instead.
      if (b - a < 0.02f) continue;
      const glm::vec2 lo(a, y0 + kJoint * 0.5f);
      const glm::vec2 hi(b, y1 - kJoint * 0.5f);
      const Color& tone = tones[Tone(index, column)];
      list.AddRect(lo, hi, Fill::Linear(tone, Lighter(tone, 0.06f), {0.0f, lo.y}, {0.0f, hi.y}));
      list.AddRect({lo.x, hi.y - 0.05f}, hi, Fill::Solid(Lighter(tone, 0.12f)));
    }
  };

  int index = 0;
  // The small tolerance stops rounding from adding a paper-thin course at the top.
  for (float y = -half.y; y < half.y - 1e-4f; y += bh, ++index) {
    course(y, std::min(y + bh, half.y), -half.x, half.x, index);
  }
  if (merlonSize.x > 0.0f && merlonSize.y > 0.0f && merlonPitch > 0.0f) {
    // Half a gap is left at each end: width 4, pitch 1 and merlons 0.6 wide start at -1.8, -0.8,
    // 0.2 and 1.2.
    for (float x = -half.x + 0.5f * (merlonPitch - merlonSize.x);
         x + merlonSize.x <= half.x + 1e-4f; x += merlonPitch) {
      course(half.y, half.y + merlonSize.y, x, x + merlonSize.x, index);
      list.AddRect({x, half.y + merlonSize.y - 0.06f}, {x + merlonSize.x, half.y + merlonSize.y},
                   Fill::Solid(Lighter(tones[2], 0.15f)));
    }
  }
  if (litSide != 0.0f) {
    const float edge = litSide > 0.0f ? half.x : -half.x;
    const float inner = edge - litSide * 0.14f;
    const Color light = Lighter(tones[2], 0.22f);
    list.AddRect(
        {std::min(edge, inner), -half.y}, {std::max(edge, inner), half.y},
        Fill::Linear(Color{light.r, light.g, light.b, 0.0f}, light, {inner, 0.0f}, {edge, 0.0f}));
  }
}
