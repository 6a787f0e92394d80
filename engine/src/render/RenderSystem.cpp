/*
 * Runs each frame: collects the visible renderers, draws them once per camera, adds the overlays
 * and then takes any screenshots that are due. DrawCamera splits the first camera's picture into a
 * base list of static content and a list for the rest, and the base is submitted first. When the
 * back end does not draw, or drawing is on demand and no screenshot is due, Render skips all this
 * and LastFrame works out the renderer count only if asked. SaveScreenshot draws the frame itself
 * if it has not been drawn yet.
 */
#include "engine/render/RenderSystem.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <limits>

#include <glm/common.hpp>

#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {
RenderSystem* gCurrent = nullptr;
}  // namespace

// Keeps the font and image libraries initialised while the system lives (both are reference
// counted, so fonts and textures may keep them up longer).
struct RenderSystem::Library {
  // Remembers whether TTF_Init succeeded, so that TTF_Quit is called only to match a successful
  // start.
  bool ttf = false;
  Library() {
    ttf = TTF_Init() == 0;
    if (!ttf) Console::Error(std::string("Render: SDL2_ttf did not start: ") + TTF_GetError());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
      Console::Error(std::string("Render: PNG support missing: ") + IMG_GetError());
    }
  }
  ~Library() {
    if (ttf) TTF_Quit();
  }
};

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), library_(std::make_shared<Library>()) {
  assert(backend_ != nullptr && "RenderSystem needs a back end");
  gCurrent = this;
}

RenderSystem::~RenderSystem() {
  // If a newer system has taken over as current, destroying the older one must not clear it.
  if (gCurrent == this) gCurrent = nullptr;
}

RenderSystem* RenderSystem::Current() {
  return gCurrent;
}

// Overlays stay sorted by order, and upper_bound places a new one after those of equal order, so
// ties draw in the order they were added.
RenderSystem::OverlayId RenderSystem::AddOverlay(int order, OverlayFn draw) {
  const OverlayId id = nextOverlay_++;
  const auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                                   [](int o, const Overlay& overlay) { return o < overlay.order; });
  overlays_.insert(at, Overlay{id, order, std::move(draw)});
  return id;
}

void RenderSystem::RemoveOverlay(OverlayId id) {
  std::erase_if(overlays_, [id](const Overlay& overlay) { return overlay.id == id; });
}

// The sort by instance ID is needed because the registry does not stay in creation order:
// destroying a renderer moves the last one into its slot. DrawCamera relies on this order when it
// compares indices.
void RenderSystem::CollectRenderers() {
  collected_.clear();
  for (Renderer* renderer : Renderer::All()) {
    if (renderer->ShouldDraw() && !renderer->gameObject().IsDestroying()) {
      collected_.push_back(renderer);
    }
  }
  // Creation order: the tie-break among equal sort keys, stable from frame to frame.
  std::sort(collected_.begin(), collected_.end(), [](const Renderer* a, const Renderer* b) {
    return a->GetInstanceID() < b->GetInstanceID();
  });
  stats_.renderersCollected = static_cast<int>(collected_.size());
  countPending_ = false;
}

// Culls conservatively: a renderer without bounds always counts as on screen. All four corners are
// transformed because a rotated view can make any of them the extreme one, and the test uses the
// box around the results.
bool RenderSystem::OnScreen(const Renderer& renderer, const glm::mat3& worldToScreen,
                            glm::vec2 screen) {
  glm::vec2 min{0.0f}, max{0.0f};
  if (!renderer.WorldBounds(min, max)) return true;
  // The canvas is the clip rectangle of every list: nothing outside it shows. A pixel of margin
  // keeps edges that rasterisation rounds onto the canvas.
  constexpr float kMargin = 1.0f;
  const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  glm::vec2 lo{0.0f}, hi{0.0f};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 p = worldToScreen * glm::vec3(corners[i], 1.0f);
    const glm::vec2 q{p.x, p.y};
    // The first corner seeds the box; starting from (0, 0) would stretch it to the screen origin.
    lo = i == 0 ? q : glm::min(lo, q);
    hi = i == 0 ? q : glm::max(hi, q);
  }
  return hi.x >= -kMargin && hi.y >= -kMargin && lo.x <= screen.x + kMargin &&
         lo.y <= screen.y + kMargin;
}

// Works in three passes: mark what this camera sees and find the lowest key of a moving renderer,
// find the first renderer with that key, then draw each one into its list. A null base sends
// everything to list.
void RenderSystem::DrawCamera(const Camera& camera, DrawList& list, DrawList* base) {
  RenderView view;
  view.camera = &camera;
  view.worldToScreen = camera.WorldToScreenMatrix();
  view.pixelsPerUnit = camera.PixelsPerUnit();
  const float cameraZ = camera.transform().Position().z;
  const glm::vec2 screen = backend_->LogicalSize();
  const auto keyOf = [cameraZ](const Renderer& renderer) {
    return DrawSortKey{renderer.SortingLayer(), renderer.SortingOrder(),
                       renderer.transform().Position().z - cameraZ};
  };
  drawnThisFrame_.assign(collected_.size(), false);
  // The first renderer drawn that is not static, in draw order (key, then creation order, the
  // order the renderers are collected in): static renderers before it form the base.
  bool anyMoving = false;
  DrawSortKey firstMoving;
  for (std::size_t i = 0; i < collected_.size(); ++i) {
    const Renderer& renderer = *collected_[i];
    if (!camera.SeesLayer(renderer.gameObject().Layer())) continue;
    if (!OnScreen(renderer, view.worldToScreen, screen)) {
      // Counted per camera, so one renderer can add to this several times in a frame.
      ++stats_.renderersCulled;
      continue;
    }
    drawnThisFrame_[i] = true;
    if (base == nullptr || renderer.Static()) continue;
    const DrawSortKey key = keyOf(renderer);
    if (!anyMoving || DrawSortKey::Before(key, firstMoving)) firstMoving = key;
    anyMoving = true;
  }
  // Equal keys keep creation order, so a static renderer with the first moving one's key goes to
  // the base only if it was created before every moving renderer of that key.
  std::size_t firstMovingIndex = collected_.size();
  if (base != nullptr && anyMoving) {
    for (std::size_t i = 0; i < collected_.size(); ++i) {
      if (drawnThisFrame_[i] && !collected_[i]->Static() && keyOf(*collected_[i]) == firstMoving) {
        firstMovingIndex = i;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < collected_.size(); ++i) {
    if (!drawnThisFrame_[i]) continue;
    Renderer& renderer = *collected_[i];
    const DrawSortKey key = keyOf(renderer);
    bool inBase = base != nullptr && renderer.Static();
    if (inBase && anyMoving) {
      // A static renderer may join the base only if nothing moving draws before it. With static A,
      // moving B and static C at orders 0, 1 and 2 of one layer, A goes to the base and C to the
      // list, since C must cover B. If all three share a key and were created in that order,
      // firstMovingIndex is 1 and the split is the same.
      inBase = DrawSortKey::Before(key, firstMoving) ||
               (!DrawSortKey::Before(firstMoving, key) && i < firstMovingIndex);
    }
    DrawList& target = inBase ? *base : list;
    // Set again for each renderer, so a transform, key or blend mode left by the previous one does
    // not carry over.
    target.SetTransform(view.worldToScreen);
    target.SetSortKey(key);
    target.SetBlendMode(BlendMode::Alpha);
    renderer.Draw(target, view);
    ++stats_.renderersDrawn;
    if (inBase) ++stats_.renderersInBase;
  }
}

void RenderSystem::Render() {
  stats_ = {};
  countPending_ = false;
  if (backend_->Draws() && (!onDemand_ || ScreenshotDue())) {
    CollectRenderers();
    DrawFrame();
  } else {
    // Counting is put off until LastFrame is called, so skipped frames do not walk the registry
    // for nothing.
    countPending_ = true;
  }
  TakeDueScreenshots();
}

// After a skipped frame the count reflects the renderers at the time of the first call, and later
// calls reuse it until the next Render.
const RenderSystem::FrameStats& RenderSystem::LastFrame() const {
  if (countPending_) {
    // Nothing was drawn: the statistics need only the count, not the sorted list.
    countPending_ = false;
    int visible = 0;
    for (const Renderer* renderer : Renderer::All()) {
      if (renderer->ShouldDraw() && !renderer->gameObject().IsDestroying()) ++visible;
    }
    stats_.renderersCollected = visible;
  }
  return stats_;
}

void RenderSystem::DrawFrame() {
  Camera::AllCameras(cameras_);
  const std::vector<Camera*>& cameras = cameras_;
  stats_.cameras = static_cast<int>(cameras.size());
  stats_.renderersDrawn = 0;
  stats_.triangles = 0;
  const Letterbox box = backend_->CurrentLetterbox();
  // With no camera the frame is still cleared and the overlays are still drawn.
  backend_->BeginFrame(cameras.empty() ? fallbackBackground_ : cameras.front()->BackgroundColor());
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    const Camera& camera = *cameras[i];
    list_.Begin(box);
    if (i > 0 && camera.ClearsBackground()) {
      // The lowest possible layer and order put this rectangle beneath everything else the camera
      // draws, while it still covers the pictures of earlier cameras.
      list_.SetSortKey({std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), 0.0f});
      list_.AddRect({0.0f, 0.0f}, box.logicalSize, Fill::Solid(camera.BackgroundColor()));
    }
    // Only the first camera's picture starts from the background BeginFrame clears to.
    DrawList* base = nullptr;
    if (i == 0) {
      baseList_.Begin(box);
      base = &baseList_;
    }
    DrawCamera(camera, list_, base);
    if (base != nullptr && !base->Empty()) {
      stats_.triangles += base->TriangleCount();
      // The base holds what comes first in draw order, so it must be submitted before list_.
      backend_->SubmitBase(*base);
    }
    stats_.triangles += list_.TriangleCount();
    backend_->Submit(list_);
  }
  for (const Overlay& overlay : overlays_) {
    list_.Begin(box);
    overlay.draw(list_);
    stats_.triangles += list_.TriangleCount();
    backend_->Submit(list_);
  }
  backend_->EndFrame();
  stats_.drawCalls = backend_->LastFrameDrawCalls();
  // Lets SaveScreenshot see that this frame's pixels are already there.
  drawnFrame_ = Time::FrameCount();
}

// Reuses the picture if this frame was already drawn and otherwise draws it now, so it also works
// on frames that Render skipped.
bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
  if (!backend_->Draws()) {
    Console::Error("Screenshot: this back end keeps no pixels ('" + path.string() + "')");
    return false;
  }
  if (drawnFrame_ != Time::FrameCount()) {
    CollectRenderers();
    DrawFrame();
  }
  return backend_->SaveScreenshot(path);
}

bool RenderSystem::ScreenshotDue() const {
  // Only the front needs checking, as the list is sorted by time. The tolerance absorbs rounding
  // in summed times: adding 0.1 eight times gives 0.7999999999999999, which should still trigger a
  // request for 0.8.
  return !screenshots_.empty() && screenshots_.front().seconds <= Time::RealTime() + 1e-9;
}

void RenderSystem::ScheduleScreenshot(const ScreenshotRequest& request) {
  const auto at = std::upper_bound(
      screenshots_.begin(), screenshots_.end(), request.seconds,
      [](double seconds, const ScreenshotRequest& r) { return seconds < r.seconds; });
  screenshots_.insert(at, request);
}

void RenderSystem::TakeDueScreenshots() {
  while (ScreenshotDue()) {
    const ScreenshotRequest request = screenshots_.front();
    // Removed before saving, so a screenshot that fails is not tried again and the loop always
    // ends. The request is copied first because erase destroys the front element.
    screenshots_.erase(screenshots_.begin());
    if (SaveScreenshot(request.file)) {
      Console::Log("Screenshot saved to " + request.file.string());
    }
  }
}

}  // namespace engine
