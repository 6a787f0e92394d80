/*
 * Gathers the live bones' positions into a buffer reused between draws, then lays the wide core,
 * the cord and the knots along them in that order.
 */
#include "scenes/RopeStrand.hpp"

#include "engine/render/DrawList.hpp"
#include "engine/render/Fill.hpp"

void RopeStrand::Draw(engine::DrawList& list, const engine::RenderView& /*view*/) {
  points_.clear();
  for (const engine::GameObjectHandle& bone : bones) {
    if (const engine::GameObject* object = bone.Get()) {
      const glm::vec3 p = object->transform().Position();
      points_.emplace_back(p.x, p.y);
    }
  }
  if (points_.size() < 2) return;
  list.AddPolyline(points_, width * 1.6f, engine::Fill::Solid(Shade(core)));
  list.AddPolyline(points_, width, engine::Fill::Solid(Shade(cord)));
  const engine::Color knot = Shade(core);
  // A step of zero or less would keep the loop from ending. Ten points with a step of 3 get knots
  // at 1, 4 and 7.
  const int every = knotEvery > 0 ? knotEvery : 1;
  for (std::size_t i = 1; i + 1 < points_.size(); i += static_cast<std::size_t>(every)) {
    list.AddCircle(points_[i], width * 0.75f, engine::Fill::Solid(knot), 8);
    list.AddCircle(points_[i], width * 0.45f, engine::Fill::Solid(Shade(cord)), 8);
  }
}
