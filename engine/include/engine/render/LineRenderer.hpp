#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Gradient.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// A polyline through a list of points, in world space or in the object's local space. Width is
// `widthMultiplier` times the width curve evaluated along the line (0 at the first point, 1 at
// the last, by length); colour is the gradient along the line the same way. `loop` joins the
// last point to the first.
class LineRenderer : public Renderer {
 public:
  LineRenderer();

  const std::vector<glm::vec3>& Positions() const { return positions_; }
  void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
  void SetPosition(std::size_t index, const glm::vec3& position);
  std::size_t PositionCount() const { return positions_.size(); }
  // Grows with copies of the last point (or the origin), or truncates.
  void SetPositionCount(std::size_t count);

  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  const AnimationCurve& WidthCurve() const { return widthCurve_; }
  void SetWidthCurve(AnimationCurve curve) { widthCurve_ = std::move(curve); }
  float WidthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float multiplier) { widthMultiplier_ = multiplier; }
  // Straight ramp from `start` to `end` (multiplier 1).
  void SetWidth(float start, float end);
  const Gradient& ColorGradient() const { return gradient_; }
  void SetColorGradient(Gradient gradient) { gradient_ = std::move(gradient); }
  // Two-colour ramp, alpha included.
  void SetColors(const Color& start, const Color& end);

  void Draw(DrawList& list, const RenderView& view) override;

 private:
  std::vector<glm::vec3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  AnimationCurve widthCurve_;
  float widthMultiplier_ = 0.1f;
  Gradient gradient_;
  std::vector<StripPoint> scratch_;
};

}  // namespace engine
