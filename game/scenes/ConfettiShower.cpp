/*
 * Draws confetti from a formula instead of stored pieces: OnEnable notes the real time, and Draw
 * works out each piece's place, turn and colour from the seconds since then and from hashes of its
 * index, with a different salt for each property. Enabling it again restarts the same shower.
 */
#include "scenes/ConfettiShower.hpp"

#include <cmath>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Time.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Fill.hpp"
#include "engine/ui/Rect.hpp"

namespace {

// A well-mixed number in [0, 1) from a piece index and a salt.
float Hash(int index, std::uint32_t salt) {
  std::uint32_t x = static_cast<std::uint32_t>(index) * 0x9E3779B9u + salt * 0x85EBCA6Bu;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  // Dropping 8 bits leaves 24, which a float holds exactly, so the result never rounds up to 1.
  return static_cast<float>(x >> 8) / 16777216.0f;
}

}  // namespace

void ConfettiShower::OnEnable() {
  enabledAt_ = engine::Time::RealTime();
}

void ConfettiShower::Draw(engine::DrawList& list, const engine::Rect& rect) {
  if (colors.empty() || pieces <= 0) return;
  const float t = static_cast<float>(engine::Time::RealTime() - enabledAt_);
  const float alpha = DrawColor().a;
  const float span = rect.height + 200.0f;
  for (int i = 0; i < pieces; ++i) {
    const float speed = fallSpeed * (0.6f + 0.8f * Hash(i, 1));
    // Pieces start spread over the height above the rectangle, so the first ones arrive at once.
    const float start = Hash(i, 2) * span;
    // The fall wraps after the span. For a rectangle 1000 high that is 1200, from 100 above the
    // top edge to 100 below the bottom one, so the jump back happens outside the rectangle.
    const float travelled = std::fmod(start + speed * t, span);
    const float y = rect.YMax() + 100.0f - travelled;
    const float sway = 40.0f * std::sin(t * (1.5f + 2.0f * Hash(i, 3)) + 6.28f * Hash(i, 4));
    const float x = rect.x + Hash(i, 5) * rect.width + sway;
    const float angle = t * (2.0f + 5.0f * Hash(i, 6)) + 6.28f * Hash(i, 7);
    // The piece flips as it tumbles: its width swings through zero.
    const float w = (14.0f + 12.0f * Hash(i, 8)) * std::cos(t * (3.0f + 4.0f * Hash(i, 9)));
    const float h = 22.0f + 14.0f * Hash(i, 10);
    const glm::vec2 c(x, y);
    const glm::vec2 ax(std::cos(angle), std::sin(angle));
    const glm::vec2 ay(-ax.y, ax.x);
    const glm::vec2 corners[4] = {
        c - 0.5f * w * ax - 0.5f * h * ay, c + 0.5f * w * ax - 0.5f * h * ay,
        c + 0.5f * w * ax + 0.5f * h * ay, c - 0.5f * w * ax + 0.5f * h * ay};
    engine::Color color = colors[static_cast<std::size_t>(i) % colors.size()];
    color.a *= alpha;
    list.AddConvexPolygon(corners, engine::Fill::Solid(color));
  }
}
