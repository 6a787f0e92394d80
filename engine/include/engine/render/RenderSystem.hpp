#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/ScreenshotRequest.hpp"

namespace engine {

class Camera;
class Renderer;

// Draws the frame in the Render hook: for every enabled camera by depth, the visible renderers of
// active objects on layers it sees, sorted (see Renderer), then the screen-space overlays (the
// interface) by their order; then presents and takes any screenshot that is due.
//
// A renderer whose WorldBounds fall wholly outside the canvas (bullets parked above the field,
// anything scrolled away) is skipped: the canvas clips every list, so nothing visible is lost.
//
// The first camera's static renderers (Renderer::Static) that sort before every other renderer
// it draws go into a list of their own, handed to the back end as the frame's base
// (RenderBackend::SubmitBase), which may keep it as an image; what sorts among them stays in the
// camera's list, so the order of what is drawn is the same either way.
//
// With a back end that does not draw (NullBackend), and on frames that on-demand drawing skips,
// renderers are only counted (so the statistics hold): no list is sorted, nothing is drawn.
//
// One RenderSystem at a time is Current() (the latest created). It keeps SDL2_ttf and
// SDL2_image initialised while it lives. Main thread only.
class RenderSystem : public EngineSystem {
 public:
  using OverlayId = std::uint64_t;
  // Draws into a list whose transform is the identity: logical screen pixels, y up.
  using OverlayFn = std::function<void(DrawList&)>;

  struct FrameStats {
    int cameras = 0;             // cameras drawn (0 on frames not drawn)
    int renderersCollected = 0;  // visible renderers on active objects
    int renderersDrawn = 0;      // draw calls made on renderers, over all cameras
    int renderersCulled = 0;     // renderers a camera skipped: their bounds are off the canvas
    int renderersInBase = 0;     // of those drawn, the static ones in the frame's base list
    std::size_t triangles = 0;
    int drawCalls = 0;  // geometry calls sent to the back end
  };

  explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  static RenderSystem* Current();

  RenderBackend& Backend() { return *backend_; }
  const RenderBackend& Backend() const { return *backend_; }
  bool Draws() const { return backend_->Draws(); }
  // The logical screen size (the canvas), what Camera uses for its aspect.
  glm::vec2 ScreenSize() const { return backend_->LogicalSize(); }

  // Canvas colour when no camera clears it.
  void SetFallbackBackground(const Color& color) { fallbackBackground_ = color; }

  // Screen-space drawing after the cameras, lower `order` first (ties: registration order).
  OverlayId AddOverlay(int order, OverlayFn draw);
  void RemoveOverlay(OverlayId id);

  void Render() override;

  // With on-demand drawing, frames are rasterised only when a scheduled screenshot is due or
  // SaveScreenshot asks for one; other frames only collect. Headless runs then pay for the frames
  // they keep and nothing else. Off by default.
  void SetDrawOnDemand(bool onDemand) { onDemand_ = onDemand; }
  bool DrawsOnDemand() const { return onDemand_; }

  // The current frame as a PNG (drawn first if on-demand drawing skipped it); false (logged) on
  // failure or with a back end that keeps no pixels.
  bool SaveScreenshot(const std::filesystem::path& path);
  // Saves a screenshot at the end of the first frame rendered at or after the request's time
  // (Time::RealTime). Requests are taken in time order, each once.
  void ScheduleScreenshot(const ScreenshotRequest& request);
  std::size_t PendingScreenshots() const { return screenshots_.size(); }

  // The last rendered frame's figures. On a frame that was not drawn only renderersCollected is
  // set, and it is counted at the first read after that frame (a walk over every renderer that
  // headless runs would otherwise pay every frame), so it sees the objects as they are then.
  const FrameStats& LastFrame() const;

 private:
  struct Overlay {
    OverlayId id;
    int order;
    OverlayFn draw;
  };
  struct Library;

  void CollectRenderers();
  void DrawFrame();
  // Draws the camera's renderers into `list`; with `base`, the static renderers that sort before
  // all others go there instead.
  void DrawCamera(const Camera& camera, DrawList& list, DrawList* base);
  // False when the renderer's world bounds fall wholly outside the canvas [0, screen].
  static bool OnScreen(const Renderer& renderer, const glm::mat3& worldToScreen, glm::vec2 screen);
  bool ScreenshotDue() const;
  void TakeDueScreenshots();

  std::unique_ptr<RenderBackend> backend_;
  std::shared_ptr<Library> library_;
  Color fallbackBackground_ = Color::kBlack;
  std::vector<Overlay> overlays_;
  OverlayId nextOverlay_ = 1;
  std::vector<ScreenshotRequest> screenshots_;
  std::vector<Renderer*> collected_;
  std::vector<Camera*> cameras_;
  DrawList list_;      // reused for every camera and overlay: each is drawn as soon as it is filled
  DrawList baseList_;  // the first camera's static prefix
  std::vector<bool> drawnThisFrame_;  // per collected renderer: seen by the camera, on screen
  mutable FrameStats stats_;
  mutable bool countPending_ = false;  // an undrawn frame's renderersCollected is still to count
  bool onDemand_ = false;
  std::uint64_t drawnFrame_ = ~std::uint64_t{0};  // Time::FrameCount() of the last frame drawn
};

}  // namespace engine
