#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Gradient.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// A ribbon left behind a moving object. Every frame (LateUpdate, after movement) the object's
// world position is recorded when it has moved at least `minVertexDistance` from the last point;
// points older than `time` seconds of game time fade out and are dropped, so a paused game holds
// its trails. Width and colour run along the trail's age: the width curve and the gradient at 0
// for the head (the object), 1 for a point `time` old.
//
// Clear() forgets every point (pooled bullets clear on reuse, so no streak joins the old
// position to the new one).
class TrailRenderer : public Renderer {
 public:
  TrailRenderer();

  float Time() const { return time_; }
  // Also sizes the point storage for that long a trail, so that a trail set up when its object
  // is made (a pooled copy) does not allocate when it first moves.
  void SetTime(float seconds);
  float MinVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
  bool Emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }

  const AnimationCurve& WidthCurve() const { return widthCurve_; }
  void SetWidthCurve(AnimationCurve curve) { widthCurve_ = std::move(curve); }
  float WidthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float multiplier) { widthMultiplier_ = multiplier; }
  void SetWidth(float head, float tail);
  const Gradient& ColorGradient() const { return gradient_; }
  void SetColorGradient(Gradient gradient) { gradient_ = std::move(gradient); }
  void SetColors(const Color& head, const Color& tail);

  void Clear();
  // Recorded points, oldest first (the head, the object's current position, is not included).
  std::size_t PositionCount() const { return points_.size() - first_; }
  glm::vec3 GetPosition(std::size_t index) const { return points_[first_ + index].position; }

  void Draw(DrawList& list, const RenderView& view) override;
  bool WorldBounds(glm::vec2& min, glm::vec2& max) const override;

 protected:
  void LateUpdate() override;

 private:
  struct Point {
    glm::vec3 position;
    double time;
  };
  void DropExpired(double now);
  // Room for what a trail holds at one point a frame at 60 frames a second, twice over (the
  // front is compacted at half).
  void ReserveForTime();

  float time_ = 0.5f;
  float minVertexDistance_ = 0.05f;
  bool emitting_ = true;
  AnimationCurve widthCurve_;
  float widthMultiplier_ = 0.1f;
  Gradient gradient_;
  // Live points are points_[first_..]: expired ones are skipped and the front is compacted now
  // and then, so a trail that keeps moving reuses its storage instead of allocating.
  std::vector<Point> points_;
  std::size_t first_ = 0;
};

}  // namespace engine
