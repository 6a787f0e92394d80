#include "engine/render/TrailRenderer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

TrailRenderer::TrailRenderer()
    : widthCurve_(AnimationCurve::Constant(0.0f, 1.0f, 1.0f)),
      gradient_({{Color::kWhite, 0.0f}, {Color::kWhite, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}}) {}

void TrailRenderer::SetTime(float seconds) {
  time_ = seconds;
  ReserveForTime();
}

void TrailRenderer::ReserveForTime() {
  points_.reserve(2 * static_cast<std::size_t>(std::max(time_, 0.0f) * 60.0f) + 4);
}

void TrailRenderer::SetWidth(float head, float tail) {
  widthCurve_ = AnimationCurve::Linear(0.0f, head, 1.0f, tail);
  widthMultiplier_ = 1.0f;
}

void TrailRenderer::SetColors(const Color& head, const Color& tail) {
  gradient_ = Gradient({{head, 0.0f}, {tail, 1.0f}}, {{head.a, 0.0f}, {tail.a, 1.0f}});
}

void TrailRenderer::Clear() {
  points_.clear();
  first_ = 0;
}

void TrailRenderer::DropExpired(double now) {
  while (first_ < points_.size() && now - points_[first_].time > static_cast<double>(time_)) {
    ++first_;
  }
  if (first_ == points_.size()) {
    Clear();
  } else if (first_ * 2 >= points_.size()) {
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
    first_ = 0;
  }
}

void TrailRenderer::LateUpdate() {
  const double now = engine::Time::GameTime();
  DropExpired(now);
  if (!emitting_) return;
  const glm::vec3 position = transform().Position();
  if (first_ == points_.size() ||
      glm::length(position - points_.back().position) >= minVertexDistance_) {
    // A trail whose time was never set sizes its storage here, at its first point.
    if (points_.capacity() == 0) ReserveForTime();
    points_.push_back({position, now});
  }
}

bool TrailRenderer::WorldBounds(glm::vec2& min, glm::vec2& max) const {
  if (first_ == points_.size() || time_ <= 0.0f) {
    // Nothing is drawn: an empty box at the object keeps it out of the frame.
    min = max = glm::vec2(transform().Position());
    return true;
  }
  min = max = glm::vec2(points_[first_].position);
  for (std::size_t i = first_; i < points_.size(); ++i) {
    min = glm::min(min, glm::vec2(points_[i].position));
    max = glm::max(max, glm::vec2(points_[i].position));
  }
  if (emitting_) {
    min = glm::min(min, glm::vec2(transform().Position()));
    max = glm::max(max, glm::vec2(transform().Position()));
  }
  // The widths Draw gives the points; a mitred join reaches at most 2.5 half widths out.
  const double now = engine::Time::GameTime();
  float width = emitting_ ? std::fabs(widthCurve_.Evaluate(0.0f)) : 0.0f;
  for (std::size_t i = first_; i < points_.size(); ++i) {
    const float age = std::clamp(static_cast<float>((now - points_[i].time) / time_), 0.0f, 1.0f);
    width = std::max(width, std::fabs(widthCurve_.Evaluate(age)));
  }
  const float reach = 1.5f * std::fabs(widthMultiplier_) * width + 1e-3f;
  min -= reach;
  max += reach;
  return true;
}

void TrailRenderer::Draw(DrawList& list, const RenderView&) {
  if (first_ == points_.size() || time_ <= 0.0f) return;
  const double now = engine::Time::GameTime();
  // One strip buffer for every trail: the list copies the points at once, and drawing happens
  // on the main thread only, so a trail drawn for the first time allocates nothing.
  static std::vector<StripPoint> strip;
  strip.clear();
  auto add = [&](const glm::vec3& position, double time) {
    const float age = std::clamp(static_cast<float>((now - time) / time_), 0.0f, 1.0f);
    strip.push_back({glm::vec2(position), widthMultiplier_ * widthCurve_.Evaluate(age),
                     Shade(gradient_.Evaluate(age))});
  };
  for (std::size_t i = first_; i < points_.size(); ++i) add(points_[i].position, points_[i].time);
  if (emitting_) add(transform().Position(), now);
  if (strip.size() >= 2) list.AddStrip(strip);
}

}  // namespace engine
