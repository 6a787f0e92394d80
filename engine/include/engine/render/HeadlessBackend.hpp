#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/SdlBackend.hpp"

struct SDL_Surface;

namespace engine {

// Offscreen drawing with SDL's software renderer into a surface in main memory: no window and no
// video driver needed (works with SDL_VIDEODRIVER=dummy). For headless runs, screenshots and
// pixel tests. `outputSize` defaults to the logical size (no letterbox); another size letterboxes
// the canvas into it.
class HeadlessBackend final : public SdlBackend {
 public:
  explicit HeadlessBackend(glm::vec2 logicalSize = {1080.0f, 1920.0f},
                           glm::vec2 outputSize = {0.0f, 0.0f});
  ~HeadlessBackend() override;

  bool ReadPixels(PixelImage& out) const override;

 private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
  };
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
};

}  // namespace engine
