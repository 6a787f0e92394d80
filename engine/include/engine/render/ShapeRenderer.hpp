#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Fill.hpp"
#include "engine/render/LocalMesh.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// A flat shape in the object's local x-y plane, centred on its origin and transformed by its
// object (position, rotation about z, scale): rectangle, rounded rectangle, circle (an ellipse
// when the size is not square) or convex polygon. `fill` is in local units, so a linear gradient
// from (0, -h/2) to (0, h/2) runs bottom to top. An optional outline is drawn inside the edge
// for rectangles and centred on the edge for the other kinds.
//
// The tessellation is kept between frames (in local units, colours included) and made again only
// when what it depends on changes: kind, size, corner radius, segments (with 0, the count the
// on-screen size picks), points, fill and outline after shading by the material.
class ShapeRenderer : public Renderer {
 public:
  enum class Kind { Rectangle, RoundedRectangle, Circle, Polygon };

  Kind GetKind() const { return kind_; }
  void SetKind(Kind kind) { kind_ = kind; }
  // Width and height in local units (circle: the diameters).
  glm::vec2 Size() const { return size_; }
  void SetSize(glm::vec2 size) { size_ = size; }
  float CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius; }
  // Curve segments (per corner, or for the whole circle); 0 picks by on-screen size.
  int Segments() const { return segments_; }
  void SetSegments(int segments) { segments_ = segments; }
  // Polygon points in local units (Kind::Polygon; convex).
  const std::vector<glm::vec2>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    ++pointsVersion_;
  }

  const Fill& GetFill() const { return fill_; }
  void SetFill(const Fill& fill) { fill_ = fill; }
  void SetColor(const Color& color) { fill_ = Fill::Solid(color); }
  // Outline width in local units; 0 draws none.
  void SetOutline(float width, const Color& color) {
    outlineWidth_ = width;
    outlineColor_ = color;
  }

  // Makes room in the kept tessellation for the largest one this shape's kind can take (curves
  // at the most segments the on-screen size can pick, an outline included), so that scaling up
  // or a change of colour or outline does not allocate while frames are drawn. Owners of copies
  // made ahead of use (pools) call it when the copy is made; otherwise the first tessellation
  // does it.
  void ReserveMesh();

  void Draw(DrawList& list, const RenderView& view) override;
  bool WorldBounds(glm::vec2& min, glm::vec2& max) const override;

  // The kept tessellation (for tests and statistics).
  const LocalMesh& Mesh() const { return mesh_.Mesh(); }

 private:
  struct MeshKey {
    Kind kind = Kind::Rectangle;
    glm::vec2 size{0.0f};
    float cornerRadius = 0.0f;
    int fillSegments = 0;
    int outlineSegments = 0;
    std::uint64_t pointsVersion = 0;
    Fill fill;
    float outlineWidth = 0.0f;
    Color outline;
    bool operator==(const MeshKey&) const = default;
  };
  MeshKey KeyFor(const DrawList& list) const;
  void Tessellate(DrawList& recorder, const MeshKey& key) const;

  Kind kind_ = Kind::Rectangle;
  glm::vec2 size_{1.0f, 1.0f};
  float cornerRadius_ = 0.1f;
  int segments_ = 0;
  std::vector<glm::vec2> points_;
  Fill fill_;
  float outlineWidth_ = 0.0f;
  Color outlineColor_ = Color::kBlack;
  std::uint64_t pointsVersion_ = 0;
  KeyedMesh<MeshKey> mesh_;
  bool reserved_ = false;
};

}  // namespace engine
