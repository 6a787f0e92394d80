#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Letterbox.hpp"

namespace engine {

// The pixels of a frame read back from a back end: row-major, top row first, output pixels.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;

  Rgba8 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Where frames go: a window, an offscreen surface, or nowhere. The RenderSystem drives it once
// per frame: BeginFrame (clears), Submit for each draw list in order, EndFrame (presents).
//
// Main thread only. Implementations: WindowBackend, HeadlessBackend, NullBackend.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // False for a back end that discards everything: callers skip building draw lists.
  virtual bool Draws() const = 0;
  // The canvas size the game lays out for, in logical pixels (portrait, e.g. 1080x1920).
  virtual glm::vec2 LogicalSize() const = 0;
  // The current fit of the logical canvas into the output; may change between frames.
  virtual Letterbox CurrentLetterbox() const = 0;

  // Clears the output: bars black, the canvas to `background`.
  virtual void BeginFrame(const Color& background) = 0;
  // Draws a finished list (DrawList::Finish is called here if needed), clipped to the canvas.
  virtual void Submit(DrawList& list) = 0;
  // Draws the frame's base: the background given to BeginFrame and `list` over it, the same
  // pixels as Submit(list) would give. Called at most once a frame, before any Submit. A back end
  // may keep that picture in an image and, while the next frames give a list of the same content
  // (vertices, indices, batches, target, background), draw the image as one opaque copy instead.
  // The default draws the list.
  virtual void SubmitBase(DrawList& list) { Submit(list); }
  virtual void EndFrame() = 0;

  // The last frame's pixels; false when the back end keeps none (null) or reading fails.
  virtual bool ReadPixels(PixelImage& out) const = 0;
  // Writes the last frame as a PNG, atomically (temporary file, then rename). Failures log one
  // line and give false.
  virtual bool SaveScreenshot(const std::filesystem::path& path) const;

  // Geometry calls made by the last frame (for tests and benchmarks).
  int LastFrameDrawCalls() const { return lastDrawCalls_; }
  // How many times the kept base image was drawn afresh, and whether the last frame's base was
  // that image's copy (for tests and benchmarks; both stay 0 in back ends that keep none).
  std::uint64_t BaseImageBuilds() const { return baseImageBuilds_; }
  bool LastFrameCopiedBase() const { return lastCopiedBase_; }

 protected:
  int lastDrawCalls_ = 0;
  std::uint64_t baseImageBuilds_ = 0;
  bool lastCopiedBase_ = false;
};

}  // namespace engine
