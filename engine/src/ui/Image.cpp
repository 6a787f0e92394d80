/*
 * Draws a picture or one of three shapes into a rectangle, in a flat colour or a gradient,
 * optionally filled only partway from the left. In Draw a picture wins over shape and gradient.
 * Complete shapes go to the draw list's own calls, while partly filled curved ones are built as an
 * outline, cut at the fill edge and sent as a convex polygon. A picture given by path is loaded on
 * first use.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SaturatingCast.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Fill.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {
namespace {

// Points per quarter turn for an outline of the given radius in screen pixels.
int QuarterSegments(float radiusPixels) {
  // One segment per 4 pixels of radius, so 40 pixels give 10. A radius of 8 would give 2 and is
  // raised to 3; from 96 pixels on the count stays at 24.
  return std::clamp(SaturatingCast<int>(std::ceil(radiusPixels / 4.0f)), 3, 24);
}

// Outline of a rounded rectangle (radius clamped to half the shorter side), counter-clockwise.
void RoundedOutline(const Rect& r, float radius, int segments, std::vector<glm::vec2>& points) {
  radius = std::min(radius, 0.5f * std::min(r.width, r.height));
  // The order matters: corner k sweeps the quarter turn that starts at (k - 1) * 90 degrees, so
  // the first centre, at high x and low y, covers -90 to 0. Another order would make the outline
  // cross itself.
  const glm::vec2 centres[4] = {{r.XMax() - radius, r.y + radius},
                                {r.XMax() - radius, r.YMax() - radius},
                                {r.x + radius, r.YMax() - radius},
                                {r.x + radius, r.y + radius}};
  points.clear();
  for (int corner = 0; corner < 4; ++corner) {
    const float start = (static_cast<float>(corner) - 1.0f) * 0.5f * std::numbers::pi_v<float>;
    // Both ends of an arc are included; the straight sides run from the last point of one arc to
    // the first of the next.
    for (int i = 0; i <= segments; ++i) {
      const float a = start + 0.5f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                  static_cast<float>(segments);
      points.push_back(centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
}

void EllipseOutline(const Rect& r, int segments, std::vector<glm::vec2>& points) {
  const glm::vec2 centre = r.Center();
  const glm::vec2 radii = 0.5f * r.Size();
  points.clear();
  // The outline closes by itself, so the loop ends before it would repeat the first point.
  const int count = 4 * segments;
  for (int i = 0; i < count; ++i) {
    const float a =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
    points.push_back(centre + radii * glm::vec2(std::cos(a), std::sin(a)));
  }
}

// Keeps the part of a convex polygon with x <= cut (which stays convex).
void ClipRightOf(const std::vector<glm::vec2>& polygon, float cut, std::vector<glm::vec2>& out) {
  out.clear();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const glm::vec2 a = polygon[i];
    const glm::vec2 b = polygon[(i + 1) % polygon.size()];
    const bool aIn = a.x <= cut;
    const bool bIn = b.x <= cut;
    if (aIn) out.push_back(a);
    if (aIn != bIn) {
      // The points lie on different sides of the cut, so b.x - a.x is not zero. From (0, 0) to
      // (10, 20) with cut 4, t is 0.4 and the new point is (4, 8).
      const float t = (cut - a.x) / (b.x - a.x);
      out.push_back({cut, a.y + (b.y - a.y) * t});
    }
  }
}

// Outlines of the partly filled shapes, reused from one draw to the next (the interface is drawn
// on the main thread only).
std::vector<glm::vec2>& OutlineScratch() {
  static std::vector<glm::vec2> points;
  return points;
}

// Kept apart from OutlineScratch because ClipRightOf clears its output before it reads the
// polygon.
std::vector<glm::vec2>& ClippedScratch() {
  static std::vector<glm::vec2> points;
  return points;
}

}  // namespace

void Image::SetCornerRadius(float radius) {
  cornerRadius_ = std::max(radius, 0.0f);
}

void Image::SetPicture(std::string_view assetPath) {
  if (picturePath_ == assetPath) return;
  picturePath_ = assetPath;
  picture_.reset();
  pictureTried_ = false;
}

void Image::SetPicture(std::shared_ptr<Texture> picture) {
  picturePath_ = picture ? picture->Name() : std::string();
  picture_ = std::move(picture);
  pictureTried_ = true;
}

const std::shared_ptr<Texture>& Image::Picture() {
  if (!pictureTried_ && !picturePath_.empty()) {
    // Set before the load, so a missing file is tried and logged once and not at every draw.
    pictureTried_ = true;
    picture_ = Texture::Load(picturePath_);
  }
  return picture_;
}

void Image::SetFillAmount(float amount) {
  // std::clamp lets NaN through, and NaN would also slip past the <= 0 test in Draw, so it becomes
  // 0 here.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetGradient(const Color& from, const Color& to, bool vertical) {
  hasGradient_ = true;
  gradientFrom_ = from;
  gradientTo_ = to;
  gradientVertical_ = vertical;
}

void Image::Draw(DrawList& list, const Rect& rect) {
  if (fillAmount_ <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  const Color color = DrawColor();
  const float cut = rect.x + rect.width * fillAmount_;
  const glm::vec2 shownMax{cut, rect.YMax()};

  if (const std::shared_ptr<Texture>& picture = Picture()) {
    // The picture is cropped, not squeezed: a width of 200 at fill 0.25 shows the left 50 units
    // with u from 0 to 0.25.
    list.AddImage(*picture, rect.Min(), shownMax, color, {0.0f, 0.0f}, {fillAmount_, 1.0f});
    return;
  }

  Fill fill = Fill::Solid(color);
  if (hasGradient_) {
    // The gradient spans the whole rectangle and not just the filled part, so its colours stay in
    // place as the fill grows.
    const glm::vec2 start =
        gradientVertical_ ? glm::vec2(rect.Center().x, rect.y) : glm::vec2(rect.x, rect.Center().y);
    const glm::vec2 end = gradientVertical_ ? glm::vec2(rect.Center().x, rect.YMax())
                                            : glm::vec2(rect.XMax(), rect.Center().y);
    fill = Fill::Linear(gradientFrom_ * color, gradientTo_ * color, start, end);
  }

  const bool clipped = fillAmount_ < 1.0f;
  switch (shape_) {
    case ImageShape::Rectangle:
      list.AddRect(rect.Min(), shownMax, fill);
      return;
    case ImageShape::RoundedRectangle:
      if (!clipped) {
        list.AddRoundedRect(rect.Min(), rect.Max(), cornerRadius_, fill);
      } else {
        const int segments = QuarterSegments(cornerRadius_ * list.PixelsPerUnit());
        RoundedOutline(rect, cornerRadius_, segments, OutlineScratch());
        ClipRightOf(OutlineScratch(), cut, ClippedScratch());
        list.AddConvexPolygon(ClippedScratch(), fill);
      }
      return;
    case ImageShape::Circle:
      if (!clipped) {
        list.AddEllipse(rect.Center(), 0.5f * rect.Size(), fill);
      } else {
        const float radius = 0.5f * std::max(rect.width, rect.height) * list.PixelsPerUnit();
        EllipseOutline(rect, QuarterSegments(radius), OutlineScratch());
        ClipRightOf(OutlineScratch(), cut, ClippedScratch());
        list.AddConvexPolygon(ClippedScratch(), fill);
      }
      return;
  }
}

}  // namespace engine
