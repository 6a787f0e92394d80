/*
 * Renders without a window, by pointing an SDL software renderer at a surface in memory that
 * ReadPixels can copy out. The constructor creates the surface first and then the renderer over
 * it, and teardown runs the other way round. If the surface cannot be created, ReadPixels returns
 * false.
 */
#include "engine/render/HeadlessBackend.hpp"

#include <SDL.h>

#include <cstddef>
#include <cstring>

#include "engine/core/Console.hpp"

namespace engine {

void HeadlessBackend::SurfaceDeleter::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

HeadlessBackend::HeadlessBackend(glm::vec2 logicalSize, glm::vec2 outputSize)
    : SdlBackend(logicalSize) {
  // Both output dimensions must be positive to count; an output of (1920, 0) falls back to the
  // logical size.
  const glm::vec2 size = outputSize.x > 0.0f && outputSize.y > 0.0f ? outputSize : logicalSize;
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface_) {
    Console::Error(std::string("Render: cannot create the offscreen surface: ") + SDL_GetError());
    return;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_.get());
  if (renderer == nullptr) {
    Console::Error(std::string("Render: cannot create the software renderer: ") + SDL_GetError());
    return;
  }
  SetRenderer(renderer);
}

HeadlessBackend::~HeadlessBackend() {
  // The renderer draws into the surface: it goes first.
  SetRenderer(nullptr);
}

bool HeadlessBackend::ReadPixels(PixelImage& out) const {
  if (!surface_) return false;
  SDL_Surface* s = surface_.get();
  out.width = s->w;
  out.height = s->h;
  out.pixels.resize(static_cast<std::size_t>(s->w) * s->h);
  // Rows are copied one at a time because the surface's pitch may include padding after the w * 4
  // bytes of pixels, while the output is tightly packed.
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(
        &out.pixels[static_cast<std::size_t>(y) * s->w],
        static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
        static_cast<std::size_t>(s->w) * 4);
  }
  return true;
}

}  // namespace engine
