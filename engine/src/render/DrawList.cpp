/*
 * Collects 2D shapes, images and text as triangles and turns them into draw batches. The Add*
 * methods open or extend an item through BeginItem, push vertices already transformed to output
 * space, then push indices that refer to them. Finish orders the items by sort key, copies their
 * indices into sortedIndices_ and merges neighbours that share texture and blend mode; the
 * vertices never move. Begin or BeginLocal starts a new list and fixes the output mapping.
 * Textures are held as plain pointers, so they must outlive the use of the batches.
 */
#include "engine/render/DrawList.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>

#include "engine/core/SaturatingCast.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// Clamping comes first so that channels above 1 saturate at 255 instead of wrapping round in the
// byte.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Slant of synthesised italics: horizontal shift per unit of height above the baseline.
constexpr float kItalicSlant = 0.2f;
// Longest mitre, in half widths, before a sharp join is cut short.
constexpr float kMitreLimit = 2.5f;

bool KeyLess(const DrawSortKey& a, const DrawSortKey& b) {
  return DrawSortKey::Before(a, b);
}

}  // namespace

Rgba8 Rgba8::From(const Color& color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color Rgba8::ToColor() const {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Running Begin on the default target gives a fresh list a valid output matrix and cleared state
// before the first shape.
DrawList::DrawList() {
  Begin(target_);
}

void DrawList::Begin(const Letterbox& target) {
  target_ = target;
  const float s = target.scale;
  // Flips y, since logical space grows upwards and output space downwards. With scale 2, logical
  // height 100 and offset.y 10, logical y = 0 lands at 210 and y = 100 at 10.
  output_ = glm::mat3(glm::vec3(s, 0.0f, 0.0f), glm::vec3(0.0f, -s, 0.0f),
                      glm::vec3(target.offset.x, target.offset.y + target.logicalSize.y * s, 1.0f));
  Reset();
}

// Leaves out the letterbox scale and flip, so vertices keep the coordinates that the current
// transform gives them.
void DrawList::BeginLocal() {
  target_ = Letterbox{};
  output_ = glm::mat3(1.0f);
  Reset();
}

void DrawList::Reset() {
  transform_ = glm::mat3(1.0f);
  // Relies on output_ being set already, which is why Begin and BeginLocal assign it before
  // calling Reset.
  combined_ = output_;
  transformStack_.clear();
  sortKey_ = {};
  blend_ = BlendMode::Alpha;
  // Clearing a vector keeps its capacity, so a list reused from frame to frame soon stops
  // allocating.
  vertices_.clear();
  indices_.clear();
  items_.clear();
  sortedIndices_.clear();
  batches_.clear();
  finished_ = false;
}

// Replaces the current transform instead of composing with it, and leaves the stack alone.
// combined_ must be refreshed here because ToOutput and PixelsPerUnit read it alone.
void DrawList::SetTransform(const glm::mat3& localToScreen) {
  transform_ = localToScreen;
  combined_ = output_ * transform_;
}

void DrawList::PushTransform(const glm::mat3& localToParent) {
  transformStack_.push_back(transform_);
  // The new matrix is applied to points first and the enclosing transform after it, so nested
  // pushes work in their parent's space.
  SetTransform(transform_ * localToParent);
}

void DrawList::PopTransform() {
  assert(!transformStack_.empty() && "PopTransform without PushTransform");
  // An unmatched pop leaves the transform as it is when asserts are compiled out.
  if (transformStack_.empty()) return;
  SetTransform(transformStack_.back());
  transformStack_.pop_back();
}

// The square root of the area scale, which serves as an average when the axes differ: scales of 2
// and 8 give 4. The absolute value is needed because the y flip makes the determinant negative.
float DrawList::PixelsPerUnit() const {
  const float det = combined_[0][0] * combined_[1][1] - combined_[0][1] * combined_[1][0];
  return std::sqrt(std::fabs(det));
}

void DrawList::BeginItem(const Texture* texture) {
  // New geometry makes the earlier batches stale, so the next Finish has to rebuild them.
  finished_ = false;
  if (!items_.empty()) {
    const Item& last = items_.back();
    // Joins the last item when texture, blend mode and key all match. Looking further back would
    // change the drawing order among items with equal keys.
    if (last.texture == texture && last.blend == blend_ && last.key == sortKey_) return;
  }
  Item item;
  item.key = sortKey_;
  item.sequence = static_cast<std::uint32_t>(items_.size());
  item.texture = texture;
  item.blend = blend_;
  // An item records just where its indices start. Finish works out the count from the start of the
  // next item.
  item.firstIndex = static_cast<std::uint32_t>(indices_.size());
  items_.push_back(item);
}

glm::vec2 DrawList::ToOutput(glm::vec2 local) const {
  const glm::vec3 p = combined_ * glm::vec3(local, 1.0f);
  return {p.x, p.y};
}

std::uint32_t DrawList::PushVertex(glm::vec2 local, const Color& color, glm::vec2 uv) {
  return PushVertex(local, Rgba8::From(color), uv);
}

std::uint32_t DrawList::PushVertex(glm::vec2 local, Rgba8 color, glm::vec2 uv) {
  // One translucent vertex marks the whole item as not opaque. BeginItem must have run before
  // this, or items_ may be empty.
  if (color.a != 255) items_.back().opaque = false;
  vertices_.push_back({ToOutput(local), color, uv});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void DrawList::PushTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

// A positive request is honoured but raised to 3, the fewest that enclose an area. Otherwise the
// count follows the radius in output pixels, so a scaled-up shape gets more segments.
int DrawList::SegmentsFor(float radius, int requested) const {
  if (requested > 0) return std::max(requested, 3);
  const float pixels = radius * PixelsPerUnit();
  if (pixels <= 1.0f) return 8;
  // Enough segments that the chord strays at most half a pixel from the arc.
  const float step = std::acos(std::clamp(1.0f - 0.5f / pixels, -1.0f, 1.0f));
  // For a radius of 100 pixels the step is acos(0.995), about 0.1, and pi / 0.1 rounds up to 32
  // segments. The floor of 1e-3 avoids dividing by zero when a huge radius rounds the cosine to 1.
  const int n = SaturatingCast<int>(std::ceil(std::numbers::pi_v<float> / std::max(step, 1e-3f)));
  return std::clamp(n, 8, kMaxCurveSegments);
}

// Fills the outline as a triangle fan, which is correct for convex shapes alone: a dent would be
// covered over. Fewer than three points draw nothing.
void DrawList::AddConvexOutline(std::span<const glm::vec2> outline, const Fill& fill) {
  if (outline.size() < 3) return;
  BeginItem(nullptr);
  // Taken before any vertex is pushed, because the indices below count from it.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  if (fill.IsSolid()) {
    const Rgba8 color = Rgba8::From(fill.from);
    for (const glm::vec2& p : outline) PushVertex(p, color);
    // The fan turns on the first point, so n points give n - 2 triangles: five points make three.
    for (std::uint32_t i = 1; i + 1 < outline.size(); ++i)
      PushTriangle(base, base + i, base + i + 1);
    return;
  }
  if (fill.kind != Fill::Kind::Radial) {
    // Colours are sampled at the corners and interpolated between them, which suits a linear
    // gradient without extra vertices.
    for (const glm::vec2& p : outline) PushVertex(p, fill.At(p));
    for (std::uint32_t i = 1; i + 1 < outline.size(); ++i)
      PushTriangle(base, base + i, base + i + 1);
    return;
  }
  // Radial: a fan from the centroid, with long edges split so the colour can vary along them.
  glm::vec2 centroid{0.0f};
  for (const glm::vec2& p : outline) centroid += p;
  centroid /= static_cast<float>(outline.size());
  PushVertex(centroid, fill.At(centroid));
  // Edges are cut to at most half the fill radius, within the limit of 16 pieces. With radius 4,
  // an edge of length 10 becomes five pieces of length 2.
  const float maxEdge = std::max(fill.radius * 0.5f, 1e-4f);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 b = outline[(i + 1) % outline.size()];
    const int pieces =
        std::clamp(SaturatingCast<int>(std::ceil(glm::length(b - a) / maxEdge)), 1, 16);
    // Stops short of b, because b is the first point of the next edge and would otherwise be
    // pushed twice.
    for (int k = 0; k < pieces; ++k) {
      const glm::vec2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(pieces));
      PushVertex(p, fill.At(p));
    }
  }
  // The vertices after the centroid. The modulo below joins the last one back to the first, so a
  // square with five pieces per edge gives 20 ring vertices and 20 triangles.
  const auto ring = static_cast<std::uint32_t>(vertices_.size()) - base - 1;
  for (std::uint32_t i = 0; i < ring; ++i) {
    PushTriangle(base, base + 1 + i, base + 1 + (i + 1) % ring);
  }
}

void DrawList::AddRect(glm::vec2 min, glm::vec2 max, const Fill& fill) {
  const glm::vec2 outline[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  AddConvexOutline(outline, fill);
}

void DrawList::AddRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Fill& fill,
                              int segments) {
  const glm::vec2 size = glm::abs(max - min);
  // A radius beyond half the shorter side would make the corner arcs overlap, so it is cut to that
  // half.
  const float r = std::clamp(radius, 0.0f, 0.5f * std::min(size.x, size.y));
  if (r <= 0.0f) {
    AddRect(min, max, fill);
    return;
  }
  // Each corner is a quarter of the circle: 32 segments for the full circle mean 8 here, which is
  // 9 points per corner.
  const int perCorner = segments > 0 ? segments : std::max(2, SegmentsFor(r, 0) / 4);
  const glm::vec2 lo = glm::min(min, max);
  const glm::vec2 hi = glm::max(min, max);
  const glm::vec2 centres[4] = {
      {hi.x - r, lo.y + r}, {hi.x - r, hi.y - r}, {lo.x + r, hi.y - r}, {lo.x + r, lo.y + r}};
  scratch_.clear();
  constexpr float kQuarter = std::numbers::pi_v<float> * 0.5f;
  for (int corner = 0; corner < 4; ++corner) {
    // The first arc starts at -90 degrees, matching the bottom right centre that leads the list.
    // Arcs and centres must advance in the same direction, or the outline would cross itself.
    const float start = -kQuarter + kQuarter * static_cast<float>(corner);
    for (int k = 0; k <= perCorner; ++k) {
      const float a = start + kQuarter * static_cast<float>(k) / static_cast<float>(perCorner);
      scratch_.push_back(centres[corner] + r * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
  AddConvexOutline(scratch_, fill);
}

void DrawList::AddCircle(glm::vec2 centre, float radius, const Fill& fill, int segments) {
  AddEllipse(centre, {radius, radius}, fill, segments);
}

void DrawList::AddEllipse(glm::vec2 centre, glm::vec2 radii, const Fill& fill, int segments) {
  if (radii.x <= 0.0f || radii.y <= 0.0f) return;
  // The larger radius sets the count, so the flatter parts of the ellipse stay smooth as well.
  const int n = SegmentsFor(std::max(radii.x, radii.y), segments);
  scratch_.clear();
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float a = step * static_cast<float>(i);
    scratch_.push_back(centre + radii * glm::vec2(std::cos(a), std::sin(a)));
  }
  AddConvexOutline(scratch_, fill);
}

void DrawList::AddConvexPolygon(std::span<const glm::vec2> points, const Fill& fill) {
  AddConvexOutline(points, fill);
}

void DrawList::AddLine(glm::vec2 a, glm::vec2 b, float width, const Fill& fill) {
  const glm::vec2 points[2] = {a, b};
  AddPolyline(points, width, fill, false);
}

void DrawList::AddPolyline(std::span<const glm::vec2> points, float width, const Fill& fill,
                           bool closed) {
  scratchStrip_.clear();
  // The fill is sampled on the centre line, so both sides of the line get the same colour at each
  // point.
  for (const glm::vec2& p : points) scratchStrip_.push_back({p, width, fill.At(p)});
  AddStripInternal(scratchStrip_, closed);
}

void DrawList::AddStrip(std::span<const StripPoint> points, bool closed) {
  scratchStrip_.assign(points.begin(), points.end());
  AddStripInternal(scratchStrip_, closed);
}

// Builds a ribbon with two vertices per point, one on each side, and two triangles per segment.
// Corners are mitred: the offset follows the average of the two adjoining normals. Open ends are
// cut square, exactly at the end points.
void DrawList::AddStripInternal(std::span<const StripPoint> input, bool closed) {
  // Drop points that repeat their predecessor: they have no direction.
  std::vector<StripPoint>& pts = scratchStrip_;
  // Callers may pass scratchStrip_ itself. The check avoids assigning a vector from its own
  // elements, which is undefined.
  if (pts.data() != input.data()) pts.assign(input.begin(), input.end());
  constexpr float kEpsilon = 1e-6f;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (kept > 0 && glm::length(pts[i].position - pts[kept - 1].position) <= kEpsilon) continue;
    pts[kept++] = pts[i];
  }
  pts.resize(kept);
  // A closed strip links its last point to its first by itself, so a repeated start point would
  // make a link of no length and normalize would divide by zero.
  if (closed && pts.size() > 2 &&
      glm::length(pts.front().position - pts.back().position) <= kEpsilon) {
    pts.pop_back();
  }
  const std::size_t n = pts.size();
  if (n < 2) return;
  // Two points cannot enclose anything; closing them would draw the same segment twice.
  if (n < 3) closed = false;

  BeginItem(nullptr);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  auto direction = [&](std::size_t from, std::size_t to) {
    return glm::normalize(pts[to].position - pts[from].position);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const bool hasPrev = closed || i > 0;
    const bool hasNext = closed || i + 1 < n;
    // The first point of an open strip has no incoming segment and borrows the outgoing one. The
    // last point does the reverse below, so both ends get a plain normal.
    const glm::vec2 dIn = hasPrev ? direction((i + n - 1) % n, i) : direction(i, i + 1);
    const glm::vec2 dOut = hasNext ? direction(i, (i + 1) % n) : dIn;
    const glm::vec2 nIn{-dIn.y, dIn.x};
    const glm::vec2 nOut{-dOut.y, dOut.x};
    glm::vec2 mitre = nIn + nOut;
    const float half = 0.5f * pts[i].width;
    float length = half;
    if (glm::length(mitre) < 1e-4f) {
      mitre = nOut;  // a full turn back: square it off
    } else {
      mitre = glm::normalize(mitre);
      // Dividing by this cosine keeps the width constant through the bend. A right-angle turn has
      // cosine 0.707, so the offset grows to 1.41 half widths. The limit of 2.5 takes over when
      // the cosine falls below 0.4, for turns beyond about 133 degrees.
      const float cosine = glm::dot(mitre, nOut);
      length = std::min(half / std::max(cosine, 1e-4f), half * kMitreLimit);
    }
    const Rgba8 color = Rgba8::From(pts[i].color);
    PushVertex(pts[i].position + mitre * length, color);
    PushVertex(pts[i].position - mitre * length, color);
  }
  // Four points make three segments when open and four when closed; the modulo below leads the
  // extra one back to the first pair.
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const auto a = base + static_cast<std::uint32_t>(2 * i);
    const auto b = base + static_cast<std::uint32_t>(2 * ((i + 1) % n));
    PushTriangle(a, a + 1, b);
    PushTriangle(b, a + 1, b + 1);
  }
}

// Draws four bars that meet without overlapping, so a translucent fill is not blended twice at the
// corners. A 10 x 6 rectangle with width 1 gets two 10 x 1 bars and two 1 x 4 bars.
void DrawList::AddRectOutline(glm::vec2 min, glm::vec2 max, float width, const Fill& fill) {
  const glm::vec2 lo = glm::min(min, max);
  const glm::vec2 hi = glm::max(min, max);
  // Capped at half the shorter side, where opposite bars meet and fill the rectangle.
  const float w = std::min(width, 0.5f * std::min(hi.x - lo.x, hi.y - lo.y));
  if (w <= 0.0f) return;
  AddRect(lo, {hi.x, lo.y + w}, fill);
  AddRect({lo.x, hi.y - w}, hi, fill);
  AddRect({lo.x, lo.y + w}, {lo.x + w, hi.y - w}, fill);
  AddRect({hi.x - w, lo.y + w}, {hi.x, hi.y - w}, fill);
}

void DrawList::AddImage(const Texture& texture, glm::vec2 min, glm::vec2 max, const Color& tint,
                        glm::vec2 uvMin, glm::vec2 uvMax) {
  const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  // v runs down the texture while local y runs up, so the bottom corners take uvMax.y.
  const glm::vec2 uvs[4] = {{uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}, uvMin};
  AddQuad(&texture, corners, uvs, tint);
}

// Draws a 4 x 4 vertex grid whose nine cells stretch separately, so corners keep their size while
// edges and centre fill the rest. The border holds left, bottom, right and top in texels;
// borderScale turns texels into local units.
void DrawList::AddImageSliced(const Texture& texture, glm::vec2 min, glm::vec2 max,
                              glm::vec4 border, const Color& tint, float borderScale) {
  const glm::vec2 texSize = texture.Size();
  const glm::vec2 lo = glm::min(min, max);
  const glm::vec2 hi = glm::max(min, max);
  // Borders in local units, shrunk together when they do not fit.
  float left = border.x * borderScale, bottom = border.y * borderScale;
  float right = border.z * borderScale, top = border.w * borderScale;
  // Borders totalling 40 in a width of 30 are both multiplied by 0.75. The texture coordinates
  // stay unscaled, so a shrunken border still shows its whole part of the picture.
  const float fitX = left + right > 0.0f ? std::min(1.0f, (hi.x - lo.x) / (left + right)) : 1.0f;
  const float fitY = bottom + top > 0.0f ? std::min(1.0f, (hi.y - lo.y) / (bottom + top)) : 1.0f;
  left *= fitX, right *= fitX, bottom *= fitY, top *= fitY;
  const float xs[4] = {lo.x, lo.x + left, hi.x - right, hi.x};
  const float ys[4] = {lo.y, lo.y + bottom, hi.y - top, hi.y};
  const float us[4] = {0.0f, border.x / texSize.x, 1.0f - border.z / texSize.x, 1.0f};
  const float vs[4] = {1.0f, 1.0f - border.y / texSize.y, border.w / texSize.y, 0.0f};
  BeginItem(&texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const Rgba8 color = Rgba8::From(tint);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) PushVertex({xs[x], ys[y]}, color, {us[x], vs[y]});
  }
  for (std::uint32_t y = 0; y < 3; ++y) {
    for (std::uint32_t x = 0; x < 3; ++x) {
      // Rows are four vertices long, so a + 1 is the neighbour to the right, a + 4 the one in the
      // next row and a + 5 the diagonal.
      const std::uint32_t a = base + y * 4 + x;
      PushTriangle(a, a + 1, a + 5);
      PushTriangle(a, a + 5, a + 4);
    }
  }
}

// Corners must run around the perimeter, because both triangles share the diagonal from the first
// to the third. Each texture coordinate belongs to the corner with the same index.
void DrawList::AddQuad(const Texture* texture, const glm::vec2 (&corners)[4],
                       const glm::vec2 (&uvs)[4], const Color& tint) {
  BeginItem(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const Rgba8 color = Rgba8::From(tint);
  for (int i = 0; i < 4; ++i) PushVertex(corners[i], color, uvs[i]);
  PushTriangle(base, base + 1, base + 2);
  PushTriangle(base, base + 2, base + 3);
}

void DrawList::AddText(const TextLayout& layout, glm::vec2 origin, const Color& tint) {
  Font* font = layout.GetFont().get();
  if (font == nullptr || layout.Empty()) return;
  const float pixelsPerUnit = PixelsPerUnit();
  for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
    // The glyph is requested at its size in output pixels, so magnified text uses a larger raster.
    // The returned offset and size are fractions of the glyph size and are scaled back to local
    // units below.
    const GlyphImage image = font->Glyph(glyph.code, glyph.bold, glyph.size * pixelsPerUnit);
    if (image.atlas == nullptr) continue;
    const glm::vec2 pen = origin + glyph.pen;
    const glm::vec2 topLeft = pen + image.offset * glyph.size;
    const glm::vec2 size = image.size * glyph.size;
    const float slant = glyph.italic ? kItalicSlant : 0.0f;
    const float bottomY = topLeft.y - size.y;
    // The slant grows with height above the baseline. At 0.2, a top edge 10 units above moves
    // right by 2, and a bottom edge 3 units below moves left by 0.6.
    const float topShift = slant * (topLeft.y - pen.y);
    const float bottomShift = slant * (bottomY - pen.y);
    const glm::vec2 corners[4] = {{topLeft.x + bottomShift, bottomY},
                                  {topLeft.x + size.x + bottomShift, bottomY},
                                  {topLeft.x + size.x + topShift, topLeft.y},
                                  {topLeft.x + topShift, topLeft.y}};
    const glm::vec2 uvs[4] = {
        {image.uvMin.x, image.uvMax.y}, image.uvMax, {image.uvMax.x, image.uvMin.y}, image.uvMin};
    AddQuad(image.atlas, corners, uvs, glyph.color * tint);
  }
}

// Takes indices that count from the start of the given vertices and shifts them to their place in
// the list. Positions pass through the current transform like those of any other shape.
void DrawList::AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                            std::span<const std::uint32_t> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  BeginItem(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (const DrawVertex& v : vertices) {
    if (v.color.a != 255) items_.back().opaque = false;
    vertices_.push_back({ToOutput(v.position), v.color, v.uv});
  }
  // An incomplete triangle at the end is dropped: seven indices use the first six.
  const std::size_t usable = indices.size() - indices.size() % 3;
  for (std::size_t i = 0; i < usable; ++i) {
    assert(indices[i] < vertices.size() && "AddTriangles: index out of range");
    // With asserts compiled out, an index past the end is clamped to the last vertex, so it cannot
    // reach into other shapes' vertices.
    indices_.push_back(base + std::min<std::uint32_t>(
                                  indices[i], static_cast<std::uint32_t>(vertices.size() - 1)));
  }
}

void DrawList::Finish() {
  // Repeated calls cost nothing until BeginItem clears the flag.
  if (finished_) return;
  finished_ = true;
  batches_.clear();
  sortedIndices_.clear();
  // Close the index ranges; drop submissions that produced nothing.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const std::uint32_t end = i + 1 < items_.size() ? items_[i + 1].firstIndex
                                                    : static_cast<std::uint32_t>(indices_.size());
    // This subtraction needs the items in order of firstIndex, which the last sort in this method
    // restores for the next round.
    items_[i].indexCount = end - items_[i].firstIndex;
  }
  for (const Item& item : items_) {
    // With empty items gone, each remaining firstIndex is unique, so it can serve as the
    // tie-breaker below.
    if (item.indexCount > 0) items_[kept++] = item;
  }
  items_.resize(kept);

  // Submission order breaks ties, so an unstable sort (which needs no buffer) keeps it.
  const auto before = [](const Item& a, const Item& b) {
    if (KeyLess(a.key, b.key)) return true;
    if (KeyLess(b.key, a.key)) return false;
    return a.firstIndex < b.firstIndex;
  };
  if (!std::is_sorted(items_.begin(), items_.end(), before)) {
    std::sort(items_.begin(), items_.end(), before);
  }
  sortedIndices_.reserve(indices_.size());
  for (const Item& item : items_) {
    const std::uint32_t first = static_cast<std::uint32_t>(sortedIndices_.size());
    sortedIndices_.insert(sortedIndices_.end(), indices_.begin() + item.firstIndex,
                          indices_.begin() + item.firstIndex + item.indexCount);
    // Items whose keys differ can still share a draw call once they are neighbours: runs of 6 and
    // 12 indices with the same texture and blend mode become one batch of 18.
    if (!batches_.empty() && batches_.back().texture == item.texture &&
        batches_.back().blend == item.blend) {
      batches_.back().indexCount += item.indexCount;
      // A batch counts as opaque just when each item merged into it does.
      batches_.back().opaque = batches_.back().opaque && item.opaque;
    } else {
      batches_.push_back({item.texture, item.blend, first, item.indexCount, item.opaque});
    }
  }
  // Later Add* calls append to the unsorted list and start new submissions.
  for (Item& item : items_) item.indexCount = 0;
  // BeginItem compares with the last item and appends after it, so the most recently submitted one
  // must be at the back again.
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.firstIndex < b.firstIndex; });
}

}  // namespace engine
