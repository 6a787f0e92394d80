#pragma once

#include <memory>

#include "engine/render/RenderBackend.hpp"

struct SDL_Renderer;

namespace engine {

// The drawing shared by the back ends that have an SDL_Renderer (window and offscreen): clears,
// letterbox clipping, and draw lists sent with SDL_RenderGeometryRaw, one call per batch.
// Subclasses create the renderer and say how large its output is.
class SdlBackend : public RenderBackend {
 public:
  ~SdlBackend() override;

  bool Draws() const override { return true; }
  glm::vec2 LogicalSize() const override { return logicalSize_; }
  Letterbox CurrentLetterbox() const override;
  void BeginFrame(const Color& background) override;
  void Submit(DrawList& list) override;
  void EndFrame() override;
  bool ReadPixels(PixelImage& out) const override;

  const std::shared_ptr<SDL_Renderer>& Renderer() const { return renderer_; }

 protected:
  explicit SdlBackend(glm::vec2 logicalSize) : logicalSize_(logicalSize) {}
  // Takes ownership of the renderer (destroyed with the back end).
  void SetRenderer(SDL_Renderer* renderer);
  // The renderer's output size in pixels.
  glm::vec2 OutputSize() const;
  virtual void Present() {}

 private:
  glm::vec2 logicalSize_;
  std::shared_ptr<SDL_Renderer> renderer_;
  int frameDrawCalls_ = 0;
};

}  // namespace engine
