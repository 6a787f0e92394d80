#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.hpp"

struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

// The drawing shared by the back ends that have an SDL_Renderer (window and offscreen): clears,
// letterbox clipping, and draw lists sent with SDL_RenderGeometryRaw, one call per batch.
// Subclasses create the renderer and say how large its output is.
//
// The frame's base (SubmitBase) is kept in a render-target texture the size of the output: a
// list that differs from the last one is drawn directly and remembered; once the same content
// comes a second time it is drawn into the texture, and from then on every frame with that
// content is one opaque copy of it (no blending, no clear). Lists with textures are always drawn
// directly (a texture's pixels can change under the same pointer), and so is everything when
// the renderer has no render targets.
class SdlBackend : public RenderBackend {
 public:
  ~SdlBackend() override;

  bool Draws() const override { return true; }
  glm::vec2 LogicalSize() const override { return logicalSize_; }
  Letterbox CurrentLetterbox() const override;
  void BeginFrame(const Color& background) override;
  void Submit(DrawList& list) override;
  void SubmitBase(DrawList& list) override;
  void EndFrame() override;
  bool ReadPixels(PixelImage& out) const override;

  const std::shared_ptr<SDL_Renderer>& Renderer() const { return renderer_; }

 protected:
  explicit SdlBackend(glm::vec2 logicalSize);
  // Takes ownership of the renderer (destroyed with the back end); drops the kept base image.
  void SetRenderer(SDL_Renderer* renderer);
  // The renderer's output size in pixels.
  glm::vec2 OutputSize() const;
  virtual void Present() {}

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
  };
  // What the kept base image shows, compared with each frame's base list.
  struct BaseContent {
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawList::Batch> batches;
    Letterbox target;
    Color background;
    glm::vec2 output{0.0f};
  };

  // Clears the whole output (bars black, canvas to `background_`) if BeginFrame's clear has not
  // been done or made unnecessary yet.
  void ClearIfPending();
  void Clear();
  // True when `list` (finished) shows what `base_` holds.
  bool SameAsBase(const DrawList& list, glm::vec2 output) const;
  void RememberBase(const DrawList& list, glm::vec2 output);
  // Draws `list` into the base texture (made or re-made at the output's size); false when the
  // renderer refuses.
  bool BakeBase(DrawList& list, glm::vec2 output);
  // Render-target contents are lost when the device is reset; SDL says so with an event.
  static int WatchEvents(void* self, SDL_Event* event);

  glm::vec2 logicalSize_;
  std::shared_ptr<SDL_Renderer> renderer_;
  // Declared after the renderer: destroyed first.
  std::unique_ptr<SDL_Texture, TextureDeleter> baseTexture_;
  glm::ivec2 baseTextureSize_{0};
  BaseContent base_;
  bool baseRemembered_ = false;
  bool baseBaked_ = false;
  std::atomic<bool> targetsLost_{false};
  bool watching_ = false;
  Color background_;
  bool clearPending_ = false;
  bool copiedBase_ = false;
  int frameDrawCalls_ = 0;
};

}  // namespace engine
