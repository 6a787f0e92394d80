/*
 * Draws a polyline whose width and colour vary along its length. Draw turns the stored positions
 * into strip points, sampling the width curve and the gradient at each point's share of the total
 * length.
 */
#include "engine/render/LineRenderer.hpp"

#include <glm/geometric.hpp>

namespace engine {

LineRenderer::LineRenderer() : widthCurve_(AnimationCurve::Constant(0.0f, 1.0f, 1.0f)) {}

void LineRenderer::SetPosition(std::size_t index, const glm::vec3& position) {
  if (index >= positions_.size()) return;
  positions_[index] = position;
}

// New points repeat the last existing one, or the origin if there was none, so growing the line
// does not make it jump elsewhere.
void LineRenderer::SetPositionCount(std::size_t count) {
  const glm::vec3 fill = positions_.empty() ? glm::vec3(0.0f) : positions_.back();
  positions_.resize(count, fill);
}

void LineRenderer::SetWidth(float start, float end) {
  widthCurve_ = AnimationCurve::Linear(0.0f, start, 1.0f, end);
  widthMultiplier_ = 1.0f;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
  gradient_ = Gradient({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

void LineRenderer::Draw(DrawList& list, const RenderView&) {
  if (positions_.size() < 2) return;
  float total = 0.0f;
  for (std::size_t i = 1; i < positions_.size(); ++i) {
    // Length is measured in x and y only, and a loop's closing segment is not counted.
    total += glm::length(glm::vec2(positions_[i] - positions_[i - 1]));
  }
  scratch_.clear();
  float along = 0.0f;
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    if (i > 0) along += glm::length(glm::vec2(positions_[i] - positions_[i - 1]));
    // Points (0,0), (3,0), (3,1) get t = 0, 0.75 and 1. If all points coincide, t stays 0 and the
    // division is skipped.
    const float t = total > 0.0f ? along / total : 0.0f;
    scratch_.push_back({glm::vec2(positions_[i]), widthMultiplier_ * widthCurve_.Evaluate(t),
                        Shade(gradient_.Evaluate(t))});
  }
  if (!useWorldSpace_) list.PushTransform(LocalToWorld2D());
  list.AddStrip(scratch_, loop_);
  if (!useWorldSpace_) list.PopTransform();
}

}  // namespace engine
