/*
 * Draws rectangles, rounded rectangles, ellipses and convex polygons from a mesh cached in local
 * space. Draw builds a key from the current properties and tessellates again only if the cached
 * mesh was made for a different key; otherwise it just adds the mesh under the object's transform.
 * Tessellate is the single source of geometry, both for real meshes and for the large one
 * ReserveMesh records to size the storage.
 */
#include "engine/render/ShapeRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

#include "engine/render/DrawList.hpp"

namespace engine {
namespace {

// Closed outline of an ellipse or rounded rectangle, for outlines drawn as closed polylines.
// Outline points, reused from one tessellation to the next (main thread only).
std::vector<glm::vec2>& OutlineScratch() {
  static std::vector<glm::vec2> points;
  return points;
}

// The result refers to the shared scratch, so it lasts only until the next outline is built. The
// first point is not repeated at the end, as the polyline is drawn closed.
const std::vector<glm::vec2>& EllipsePoints(glm::vec2 radii, int segments) {
  std::vector<glm::vec2>& points = OutlineScratch();
  points.clear();
  const int n = std::max(segments, 8);
  for (int i = 0; i < n; ++i) {
    const float a =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    points.push_back(radii * glm::vec2(std::cos(a), std::sin(a)));
  }
  return points;
}

const std::vector<glm::vec2>& RoundedPoints(glm::vec2 half, float radius, int perCorner) {
  std::vector<glm::vec2>& points = OutlineScratch();
  points.clear();
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const glm::vec2 centres[4] = {{half.x - r, -half.y + r},
                                {half.x - r, half.y - r},
                                {-half.x + r, half.y - r},
                                {-half.x + r, -half.y + r}};
  constexpr float kQuarter = std::numbers::pi_v<float> * 0.5f;
  const int n = std::max(perCorner, 2);
  for (int corner = 0; corner < 4; ++corner) {
    for (int k = 0; k <= n; ++k) {
      // Corner 0 sweeps from -90 to 0 degrees, corner 1 from 0 to 90, and so on. Both ends of each
      // arc are included, so n = 6 gives 7 points a corner and 28 in all; the straight sides are
      // the joins between arcs.
      const float a = -kQuarter + kQuarter * (static_cast<float>(corner) +
                                              static_cast<float>(k) / static_cast<float>(n));
      points.push_back(centres[corner] + r * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
  return points;
}

}  // namespace

// Records the shape at the highest automatic segment count, purely to reserve room, so that later
// changes in segment count need not grow the storage. An explicit segments_ is already fixed and
// is left alone.
void ShapeRenderer::ReserveMesh() {
  DrawList& recorder = mesh_.Record();
  MeshKey key = KeyFor(recorder);
  if (segments_ <= 0) {
    if (kind_ == Kind::Circle) key.fillSegments = DrawList::kMaxCurveSegments;
    if (kind_ == Kind::RoundedRectangle) {
      key.fillSegments = std::max(2, DrawList::kMaxCurveSegments / 4);
    }
  }
  // Counts an outline even if there is none now, so turning one on later fits too.
  if (key.outlineWidth <= 0.0f) key.outlineWidth = 1.0f;
  Tessellate(recorder, key);
  mesh_.ReserveRecorded();
  reserved_ = true;
}

void ShapeRenderer::Draw(DrawList& list, const RenderView&) {
  // Pushed before KeyFor, so the list is asked for curve segments under this shape's transform.
  list.PushTransform(LocalToWorld2D());
  const MeshKey key = KeyFor(list);
  if (!mesh_.Matches(key)) {
    // ReserveMesh leaves its oversized geometry in the recorder, so the real tessellation has to
    // follow it.
    if (!reserved_) ReserveMesh();
    Tessellate(mesh_.Record(), key);
    mesh_.Keep(key);
  }
  mesh_.AddTo(list);
  list.PopTransform();
}

// Whatever Tessellate depends on must be reflected here, or a change to it would keep showing the
// old mesh.
ShapeRenderer::MeshKey ShapeRenderer::KeyFor(const DrawList& list) const {
  MeshKey key;
  key.kind = kind_;
  key.size = size_;
  key.fill = Shade(fill_);
  key.outlineWidth = outlineWidth_;
  // With no outline the colour is fixed, so changing outlineColor_ does not force a rebuild.
  key.outline = outlineWidth_ > 0.0f ? Shade(outlineColor_) : Color::kClear;
  const glm::vec2 half = size_ * 0.5f;
  switch (kind_) {
    case Kind::Rectangle:
      break;
    case Kind::RoundedRectangle: {
      key.cornerRadius = cornerRadius_;
      const float r =
          std::clamp(cornerRadius_, 0.0f, std::min(std::fabs(half.x), std::fabs(half.y)));
      // Segments are per corner, a quarter of the full circle's: 32 gives 8, while 4 gives 1,
      // raised to 2. A zero radius needs none.
      key.fillSegments =
          segments_ > 0 ? segments_ : (r > 0.0f ? std::max(2, list.CurveSegments(r) / 4) : 0);
      key.outlineSegments = segments_ > 0 ? segments_ : 6;
      break;
    }
    case Kind::Circle:
      key.fillSegments = segments_ > 0 ? segments_ : list.CurveSegments(std::max(half.x, half.y));
      key.outlineSegments = segments_ > 0 ? segments_ : 48;
      break;
    case Kind::Polygon:
      // Stands in for the points themselves: code that changes points_ must also change the
      // version.
      key.pointsVersion = pointsVersion_;
      break;
  }
  return key;
}

void ShapeRenderer::Tessellate(DrawList& recorder, const MeshKey& key) const {
  const glm::vec2 half = key.size * 0.5f;
  switch (key.kind) {
    case Kind::Rectangle:
      recorder.AddRect(-half, half, key.fill);
      break;
    case Kind::RoundedRectangle:
      recorder.AddRoundedRect(-half, half, key.cornerRadius, key.fill, key.fillSegments);
      break;
    case Kind::Circle:
      recorder.AddEllipse({0.0f, 0.0f}, half, key.fill, key.fillSegments);
      break;
    case Kind::Polygon:
      recorder.AddConvexPolygon(points_, key.fill);
      break;
  }
  // The outline is recorded after the fill so that it paints over the fill's edge.
  if (key.outlineWidth <= 0.0f) return;
  const Fill outline = Fill::Solid(key.outline);
  switch (key.kind) {
    case Kind::Rectangle:
      recorder.AddRectOutline(-half, half, key.outlineWidth, outline);
      break;
    case Kind::RoundedRectangle:
      recorder.AddPolyline(RoundedPoints(half, key.cornerRadius, key.outlineSegments),
                           key.outlineWidth, outline, true);
      break;
    case Kind::Circle:
      recorder.AddPolyline(EllipsePoints(half, key.outlineSegments), key.outlineWidth, outline,
                           true);
      break;
    case Kind::Polygon:
      recorder.AddPolyline(points_, key.outlineWidth, outline, true);
      break;
  }
}

bool ShapeRenderer::WorldBounds(glm::vec2& min, glm::vec2& max) const {
  glm::vec2 lo{0.0f}, hi{0.0f};
  if (kind_ == Kind::Polygon) {
    if (points_.empty()) return false;
    // Starts from a real point, not zero, since a polygon need not contain the origin.
    lo = hi = points_.front();
    for (const glm::vec2& p : points_) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  } else {
    hi = glm::abs(size_) * 0.5f;
    lo = -hi;
  }
  // A centred outline reaches half its width past the edge; a mitre up to a few times that.
  const float reach = outlineWidth_ > 0.0f ? 2.0f * outlineWidth_ : 0.0f;
  LocalBoxToWorld(lo - reach, hi + reach, min, max);
  return true;
}

}  // namespace engine
