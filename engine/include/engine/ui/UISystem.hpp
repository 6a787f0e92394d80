#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/PointerEvent.hpp"
#include "engine/ui/PointerState.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

class DrawList;
class Graphic;
class RenderSystem;

// The interface's platform service: screen metrics for the canvases, pointer routing, hit tests
// and drawing.
//
// Every frame (Update hook, after the components' Update) it pushes the screen size to every
// canvas and routes the primary pointer, read from its pointer source, to the top-most raycast
// target under it: the press, the drag while held, the release and a click when the
// release is over the object the press began on (see PointerHandler). Drawing order decides
// what is on top: canvases by sort order, then tree order within a canvas, later siblings above
// earlier ones and children above their parents.
//
// Drawing goes through the current RenderSystem as a screen-space overlay (order kOverlayOrder),
// after every camera; the system registers itself with the render system it finds at
// construction or at a later Update.
//
// Hit tests consider graphics that are raycast targets, enabled, on active objects under an
// active canvas, and not below a CanvasGroup that stops blocking raycasts; the element's whole
// rectangle (its layout, not its press feedback scale) is the hit area.
class UISystem final : public EngineSystem {
 public:
  using PointerSource = std::function<PointerState()>;
  // Drawing runs above every world renderer: this sort layer, with the canvas sort order as the
  // order within it.
  static constexpr int kSortLayer = 1 << 20;
  static constexpr int kOverlayOrder = 1000;

  UISystem();
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // Where the pointer comes from: Input::Pointer() (the primary finger or the left mouse button)
  // unless replaced; an empty source restores that. The source is read whenever the pointer is
  // needed, so it must give the same sample throughout a frame (Input samples once per frame).
  void SetPointerSource(PointerSource source);
  // This frame's pointer sample, read now: valid in any phase of the frame after input.
  PointerState Pointer() const { return source_(); }

  // Screen size in pixels, pushed to every canvas: the size given to SetScreenSize, else the
  // current render system's logical screen size, else 1080 x 1920.
  glm::vec2 ScreenSize() const;
  void SetScreenSize(glm::vec2 size);
  // The part of the screen clear of notches and rounded corners, in screen pixels (the whole
  // screen until set).
  Rect ScreenSafeArea() const;
  void SetScreenSafeArea(const Rect& safeArea) { safeArea_ = safeArea; }

  // The top-most raycast target under a screen point, or nullptr. The last answer is kept and
  // given again for the same point while UiRevision stands (the cannon's pointer check and the
  // hover update ask for the same point in one frame).
  Graphic* Raycast(glm::vec2 screenPoint) const;
  // Whether any raycast target is under the point ("the pointer is over the interface").
  bool IsPointerOverUI(glm::vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
  // The same for this frame's pointer position.
  bool IsPointerOverUI() const { return IsPointerOverUI(Pointer().position); }

  // Active, enabled graphics in drawing order.
  std::vector<Graphic*> DrawOrder() const;
  // Draws every active canvas into `list` (sort key kSortLayer, canvas sort order).
  void Draw(DrawList& list) const;

  void Update() override;

 private:
  // The nearest object, from the graphic under the point up through its ancestors, that carries
  // an active pointer handler.
  GameObject* HandlerObjectAt(glm::vec2 screenPoint) const;
  // Every object from the graphic under the point upwards that carries an active handler.
  std::vector<GameObjectHandle> HandlerChainAt(glm::vec2 screenPoint) const;
  void UpdateHover(const PointerEvent& event, bool pointerPresent);
  void SyncCanvases() const;
  void ConnectRenderer();

  PointerSource source_;
  glm::vec2 screenSize_;
  bool screenSizeSet_ = false;
  std::optional<Rect> safeArea_;
  RenderSystem* renderer_ = nullptr;  // where the overlay is registered
  std::uint64_t overlay_ = 0;
  glm::vec2 lastPosition_{0.0f};
  glm::vec2 pressPosition_{0.0f};
  bool pressActive_ = false;
  GameObjectHandle pressed_;
  std::vector<GameObjectHandle> hovered_;
  struct CachedRaycast {
    glm::vec2 point;
    std::uint64_t revision = 0;
    Graphic* hit = nullptr;  // valid while the revision stands: a destroyed graphic bumps it
  };
  mutable std::optional<CachedRaycast> lastRaycast_;
};

}  // namespace engine
