#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Fill.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

namespace engine {

class Camera;
class DrawList;
class Material;

// What a renderer is given when asked to draw for one camera.
struct RenderView {
  const Camera* camera = nullptr;
  glm::mat3 worldToScreen{1.0f};  // world (x, y) to logical screen pixels
  float pixelsPerUnit = 1.0f;     // logical screen pixels per world unit
};

// Base of everything drawn in the world: a shared material, an optional per-renderer property
// block, a sorting layer and order, and a visible flag. The render system draws a renderer when
// it is enabled, visible and on an active object, for every camera whose culling mask holds the
// object's layer; draw order is by sorting layer, sorting order, then distance (farther first),
// then creation order.
//
// Colour of what is drawn: the renderer's own colour (fill, tint) times the base colour, plus
// the emission colour (see Material). The base colour and emission come from the property block
// where it sets them, else from the material, else white and black.
//
// Subclasses (shapes, sprites, text, lines, trails, particles) implement Draw.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The material swap: the renderer now draws with `material` (shared, not copied).
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  // The renderer's own copy of its material, made from the shared one on first use (a white
  // material when it has none); later calls return the same copy until the material is swapped.
  std::shared_ptr<Material> InstanceMaterial();

  // Copies the block; an empty block removes the overrides.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool HasPropertyBlock() const { return !block_.IsEmpty(); }

  int SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Static: what it draws does not change from frame to frame while a level lasts (the field's
  // ground, its walls, fixed props). The render system keeps the static renderers that sort
  // before everything else a camera draws in an image the back end draws as one copy (see
  // RenderSystem); one that does change is still drawn right, at the cost of that image.
  // Renderers whose Draw sets its own sort keys must not be static.
  bool Static() const { return static_; }
  void SetStatic(bool isStatic) { static_ = isStatic; }
  // Enabled, visible, and on an object active in the hierarchy.
  bool ShouldDraw() const { return visible_ && IsActiveAndEnabled(); }

  Color BaseColor() const;
  Color EmissionColor() const;
  // `own` shaded by the base colour and emission.
  Color Shade(const Color& own) const;
  Fill Shade(const Fill& own) const;

  // Draws into `list`, whose transform the caller has set to view.worldToScreen and whose sort
  // key to this renderer's. Only called when something will be drawn.
  virtual void Draw(DrawList& list, const RenderView& view) = 0;
  // A world box (x, y) holding everything Draw would add this frame, so that the render system
  // can skip renderers wholly off screen; false when unknown (then it is always drawn). A box
  // may be larger than what is drawn, never smaller.
  virtual bool WorldBounds(glm::vec2& min, glm::vec2& max) const;

  // Every renderer that exists, in no particular order (the render system filters and sorts).
  static const std::vector<Renderer*>& All();

 protected:
  // The object's local-to-world transform restricted to the x-y plane (a 2D affine matrix).
  glm::mat3 LocalToWorld2D() const;
  // The world box holding the local box [lo, hi] under LocalToWorld2D.
  void LocalBoxToWorld(glm::vec2 lo, glm::vec2 hi, glm::vec2& min, glm::vec2& max) const;

 private:
  std::shared_ptr<Material> material_;
  bool materialIsInstance_ = false;
  MaterialPropertyBlock block_;
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  bool visible_ = true;
  bool static_ = false;
  std::size_t registryIndex_ = 0;
};

}  // namespace engine
