#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.hpp"
#include "engine/render/Fill.hpp"
#include "engine/render/Letterbox.hpp"

namespace engine {

class Font;
class TextLayout;
class Texture;

// 8-bit RGBA, laid out like SDL_Color.
struct Rgba8 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  // Channels clamped to [0, 1] and rounded.
  static Rgba8 From(const Color& color);
  Color ToColor() const;
  bool operator==(const Rgba8&) const = default;
};

// One vertex as the back end draws it: output pixels (top-left origin, y down), colour, and
// texture coordinates (0..1, ignored for untextured triangles).
struct DrawVertex {
  glm::vec2 position{0.0f};
  Rgba8 color;
  glm::vec2 uv{0.0f};
};

enum class BlendMode : std::uint8_t { Alpha, Additive };

// Order of what is drawn: by layer, then order, then depth (larger depth, i.e. farther from the
// camera, first), then submission order. Renderers map their sorting layer and order onto it.
struct DrawSortKey {
  int layer = 0;
  int order = 0;
  float depth = 0.0f;

  bool operator==(const DrawSortKey&) const = default;
  // True when `a` is drawn before `b` by its key alone (equal keys: neither).
  static bool Before(const DrawSortKey& a, const DrawSortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.depth > b.depth;
  }
};

// One point of a strip (trails, lines of varying width): centre, full width, colour; local units.
struct StripPoint {
  glm::vec2 position{0.0f};
  float width = 1.0f;
  Color color = Color::kWhite;
};

// One frame's worth of triangles for one output, filled by renderers, the interface and the
// particles, then sorted, batched by texture and blend mode, and drawn by a RenderBackend.
//
// Coordinates given to the Add* helpers are local units mapped by the current transform onto the
// logical screen: pixels of the portrait canvas, origin bottom-left, y up (the same space as
// Camera::WorldToScreenPoint and touch positions). With the identity transform a point is a
// logical screen pixel. The list applies the letterbox (scale, centring, flip to y down) itself,
// so stored vertices are output pixels, ready for SDL_RenderGeometry.
//
// State (transform, sort key, blend mode) applies to the shapes added after it is set. Each Add*
// call is one unit of sorting: its triangles stay together and keep their submission order among
// equal keys. Texture pointers must stay alive until the list has been drawn or cleared; the list
// never owns them.
//
// Reuse one list across frames: Begin() clears it but keeps its memory.
class DrawList {
 public:
  // A run of indices drawn with one call: same texture (nullptr: none) and blend mode.
  struct Batch {
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Every vertex of the batch is fully opaque (back ends may then skip blending).
    bool opaque = true;

    bool operator==(const Batch&) const = default;
  };

  DrawList();

  // Empties the list for a frame drawn to `target`, and resets the state (identity transform,
  // default sort key, alpha blending).
  void Begin(const Letterbox& target);
  const Letterbox& Target() const { return target_; }
  // Empties the list for recording geometry in local units: no letterbox, so stored vertices are
  // the points given (under the identity transform) and PixelsPerUnit() is 1. For meshes kept
  // between frames and added to a frame's list with AddTriangles (see LocalMesh); curve segment
  // counts should then be given explicitly, picked with the frame's list (CurveSegments).
  void BeginLocal();

  // ---- State ----
  // Replaces the local-to-logical-screen transform (a 2D affine matrix: column 2 is the
  // translation).
  void SetTransform(const glm::mat3& localToScreen);
  const glm::mat3& Transform() const { return transform_; }
  // Multiplies the current transform by `localToParent` and remembers the previous one.
  void PushTransform(const glm::mat3& localToParent);
  void PopTransform();
  // Output pixels per local unit under the current transform (geometric mean of the axes); used
  // to pick raster sizes for text and segment counts for curves.
  float PixelsPerUnit() const;
  // Segments a full circle or ellipse of this radius (local units) gets when none are requested:
  // enough that no chord strays more than half an output pixel from the arc (8 to
  // kMaxCurveSegments).
  static constexpr int kMaxCurveSegments = 128;
  int CurveSegments(float radius) const { return SegmentsFor(radius, 0); }

  void SetSortKey(const DrawSortKey& key) { sortKey_ = key; }
  const DrawSortKey& SortKey() const { return sortKey_; }
  void SetBlendMode(BlendMode mode) { blend_ = mode; }
  BlendMode GetBlendMode() const { return blend_; }

  // ---- Shapes (local units) ----
  // Axis-aligned in local space (rotated by the transform, if it rotates).
  void AddRect(glm::vec2 min, glm::vec2 max, const Fill& fill);
  // Corner radius clamped to half the shorter side. segments: per corner quarter; 0 picks by
  // on-screen size.
  void AddRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Fill& fill,
                      int segments = 0);
  void AddCircle(glm::vec2 centre, float radius, const Fill& fill, int segments = 0);
  void AddEllipse(glm::vec2 centre, glm::vec2 radii, const Fill& fill, int segments = 0);
  // A convex polygon, points in either winding order; fewer than three points draw nothing.
  void AddConvexPolygon(std::span<const glm::vec2> points, const Fill& fill);
  // A straight line of the given full width, with flat ends.
  void AddLine(glm::vec2 a, glm::vec2 b, float width, const Fill& fill);
  // Connected segments with mitred joins (long mitres at sharp turns are cut to a bevel);
  // `closed` joins the last point back to the first.
  void AddPolyline(std::span<const glm::vec2> points, float width, const Fill& fill,
                   bool closed = false);
  // A polyline whose width and colour vary per point (trails, gradient lines).
  void AddStrip(std::span<const StripPoint> points, bool closed = false);
  // Outline of a rectangle, `width` thick, inside the rectangle.
  void AddRectOutline(glm::vec2 min, glm::vec2 max, float width, const Fill& fill);

  // ---- Images ----
  // The texture region [uvMin, uvMax] (0..1, v down as in the image) stretched over the local
  // rectangle [min, max] (y up: uvMin.y maps to the top edge), multiplied by `tint`.
  void AddImage(const Texture& texture, glm::vec2 min, glm::vec2 max,
                const Color& tint = Color::kWhite, glm::vec2 uvMin = {0.0f, 0.0f},
                glm::vec2 uvMax = {1.0f, 1.0f});
  // Nine-slice: the texture's `border` pixels (left, bottom, right, top) keep their size in local
  // units times `borderScale`; the middle stretches.
  void AddImageSliced(const Texture& texture, glm::vec2 min, glm::vec2 max, glm::vec4 border,
                      const Color& tint = Color::kWhite, float borderScale = 1.0f);
  // A textured quad with explicit corners (counter-clockwise from bottom-left) and their uvs.
  void AddQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
               const Color& tint = Color::kWhite);

  // ---- Text ----
  // A laid-out text block with its anchor at `origin` (local units of the layout), glyph colours
  // multiplied by `tint`. Rasterises missing glyphs at the on-screen size.
  void AddText(const TextLayout& layout, glm::vec2 origin, const Color& tint = Color::kWhite);

  // ---- Raw triangles ----
  // Vertices in local units (positions are transformed; colours and uvs are kept), indices into
  // `vertices`, three per triangle. For particles and custom meshes.
  void AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                    std::span<const std::uint32_t> indices);

  // ---- For back ends ----
  // Sorts the submissions and builds the batches; called once all shapes are in (idempotent
  // until the next Add*).
  void Finish();
  // Valid after Finish.
  std::span<const DrawVertex> Vertices() const { return vertices_; }
  std::span<const std::uint32_t> Indices() const { return sortedIndices_; }
  std::span<const Batch> Batches() const { return batches_; }

  bool Empty() const { return indices_.empty(); }
  std::size_t TriangleCount() const { return indices_.size() / 3; }
  std::size_t VertexCount() const { return vertices_.size(); }

 private:
  struct Item {
    DrawSortKey key;
    std::uint32_t sequence = 0;
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool opaque = true;
  };

  // Identity transform, default state, no geometry.
  void Reset();
  // Starts a submission; consecutive submissions with the same state are merged.
  void BeginItem(const Texture* texture);
  std::uint32_t PushVertex(glm::vec2 local, const Color& color, glm::vec2 uv = {0.0f, 0.0f});
  // The colour already in bytes: shapes of one colour convert it once, not per vertex.
  std::uint32_t PushVertex(glm::vec2 local, Rgba8 color, glm::vec2 uv = {0.0f, 0.0f});
  void PushTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  glm::vec2 ToOutput(glm::vec2 local) const;
  int SegmentsFor(float radius, int requested) const;
  void AddConvexOutline(std::span<const glm::vec2> outline, const Fill& fill);
  void AddStripInternal(std::span<const StripPoint> points, bool closed);

  Letterbox target_;
  glm::mat3 transform_{1.0f};
  glm::mat3 output_{1.0f};  // logical screen to output pixels
  glm::mat3 combined_{1.0f};
  std::vector<glm::mat3> transformStack_;
  DrawSortKey sortKey_;
  BlendMode blend_ = BlendMode::Alpha;

  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Item> items_;
  std::vector<std::uint32_t> sortedIndices_;
  std::vector<Batch> batches_;
  std::vector<glm::vec2> scratch_;
  std::vector<StripPoint> scratchStrip_;
  bool finished_ = false;
};

}  // namespace engine
