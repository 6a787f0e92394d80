#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct Rgba8;

// An RGBA image kept in main memory (the authoritative copy) and uploaded lazily to whichever
// SDL renderer draws it. Images and glyph atlases are Textures; draw lists refer to them by
// plain pointer for one frame, while renderers and fonts share ownership through shared_ptr.
//
// Main thread only. Changing the pixels bumps Version(), and the next draw re-uploads.
// Pixels are straight (not premultiplied) alpha; sampling is linear.
class Texture {
 public:
  // A transparent image of the given size (at least 1x1).
  Texture(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // An image file (PNG) from the assets folder, e.g. "sprites/barrel.png". Loads are shared:
  // the same path gives the same Texture while anyone holds it. Missing or unreadable files log
  // one error line and give nullptr.
  static std::shared_ptr<Texture> Load(std::string_view assetPath);
  // Row-major pixels, top row first; `pixels` must hold width * height entries.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const Rgba8> pixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  glm::vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Where the texture came from (asset path), or empty.
  const std::string& Name() const { return name_; }

  // Pixel access, (0, 0) the top-left pixel. Out-of-range reads give transparent black.
  Rgba8 Pixel(int x, int y) const;
  // Copies a width x height block of straight-alpha pixels (row-major) to (x, y); clipped to
  // the image. Bumps the version.
  void Write(int x, int y, int width, int height, std::span<const Rgba8> pixels);
  std::uint32_t Version() const { return version_; }

  // For render back ends: the GPU copy of this texture for `renderer`, created or refreshed on
  // demand; nullptr when the upload fails (logged once). One renderer at a time is cached; the
  // copy is released with the texture, or with the renderer, whichever goes first.
  SDL_Texture* Upload(const std::shared_ptr<SDL_Renderer>& renderer) const;
  // The main-memory image (RGBA32 format); for back ends and the font rasteriser.
  SDL_Surface* Surface() const { return surface_.get(); }
  // Marks the surface as changed after direct writes through Surface().
  void MarkChanged() { ++version_; }

 private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
  };
  struct Gpu;

  int width_ = 0;
  int height_ = 0;
  std::string name_;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
  std::uint32_t version_ = 1;
  mutable std::unique_ptr<Gpu> gpu_;
};

}  // namespace engine
