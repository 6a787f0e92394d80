/*
 * Holds an image as RGBA pixels in main memory and mirrors it to an SDL texture when a renderer
 * asks for it. Load and FromPixels create textures, Write changes pixels and raises version_, and
 * Upload compares that number with the one last sent, so an unchanged image is not copied again.
 * The SDL copy belongs to one renderer at a time: a call with another renderer drops it and builds
 * a new one.
 */
#include "engine/render/Texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "engine/core/Console.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/DrawList.hpp"

namespace engine {

// Pixel and Write copy raw bytes between Rgba8 and the surface at 4 bytes per pixel, so padding or
// an extra field would corrupt both.
static_assert(sizeof(Rgba8) == 4, "Rgba8 must match the RGBA32 pixel layout");

struct Texture::Gpu {
  std::weak_ptr<SDL_Renderer> renderer;
  SDL_Texture* texture = nullptr;  // owned by `renderer` as long as it lives
  std::uint32_t version = 0;
  bool failed = false;

  void Release() {
    // SDL destroys a renderer's textures together with it, so once the renderer is gone the
    // pointer is dead and may only be forgotten.
    if (texture != nullptr && !renderer.expired()) SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  ~Gpu() { Release(); }
};

void Texture::SurfaceDeleter::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

Texture::Texture(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32)) {
  assert(surface_ != nullptr && "out of memory for a texture");
  if (surface_) SDL_FillRect(surface_.get(), nullptr, 0);
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Load(std::string_view assetPath) {
  // Weak entries let current users share one texture without keeping it alive; after the last one
  // lets go, the next Load reads the file again and replaces the entry. Failures are not stored,
  // so a repeated call tries and logs again.
  static std::unordered_map<std::string, std::weak_ptr<Texture>> loaded;
  const std::string key(assetPath);
  if (auto it = loaded.find(key); it != loaded.end()) {
    if (auto texture = it->second.lock()) return texture;
  }
  const auto path = Assets::PathOf(assetPath);
  if (!path) {
    Console::Error("Texture: no image '" + key + "' in the assets folder");
    return nullptr;
  }
  SDL_Surface* raw = IMG_Load(path->string().c_str());
  if (raw == nullptr) {
    Console::Error("Texture: cannot read '" + key + "': " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (converted == nullptr) {
    Console::Error("Texture: cannot convert '" + key + "': " + SDL_GetError());
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(1, 1);
  // Replaces the 1x1 surface made by the constructor. The size fields must follow, because the
  // bounds checks in Pixel and Write use them.
  texture->surface_.reset(converted);
  texture->width_ = converted->w;
  texture->height_ = converted->h;
  texture->name_ = key;
  loaded[key] = texture;
  return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const Rgba8> pixels) {
  auto texture = std::make_shared<Texture>(width, height);
  assert(pixels.size() >= static_cast<std::size_t>(texture->width_) * texture->height_);
  texture->Write(0, 0, width, height, pixels);
  return texture;
}

Rgba8 Texture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  Rgba8 pixel;
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
  return pixel;
}

void Texture::Write(int x, int y, int width, int height, std::span<const Rgba8> pixels) {
  assert(pixels.size() >= static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0));
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  auto* base = static_cast<std::uint8_t*>(surface_->pixels);
  for (int row = y0; row < y1; ++row) {
    // Source rows stay width pixels apart even when the block is clipped. A block 4 wide written
    // at x = -1, y = 0 has x0 = 0, so its row 2 is read from index 2 * 4 + 1 = 9.
    const Rgba8* source = pixels.data() + static_cast<std::size_t>(row - y) * width + (x0 - x);
    std::memcpy(base + static_cast<std::ptrdiff_t>(row) * surface_->pitch +
                    static_cast<std::ptrdiff_t>(x0) * 4,
                source, static_cast<std::size_t>(x1 - x0) * 4);
  }
  ++version_;
}

SDL_Texture* Texture::Upload(const std::shared_ptr<SDL_Renderer>& renderer) const {
  if (!renderer) return nullptr;
  if (!gpu_) gpu_ = std::make_unique<Gpu>();
  // Also true on the first call and after the old renderer died, since lock() then yields null.
  if (gpu_->renderer.lock() != renderer) {
    gpu_->Release();
    gpu_->renderer = renderer;
    gpu_->failed = false;
    gpu_->texture = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32,
                                      SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (gpu_->texture == nullptr) {
      // Remembered so that a failed creation is not retried and logged at every draw; only a
      // change of renderer gives it another try.
      gpu_->failed = true;
      Console::Error("Texture: cannot create a " + std::to_string(width_) + "x" +
                     std::to_string(height_) + " texture: " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(gpu_->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(gpu_->texture, SDL_ScaleModeLinear);
    gpu_->version = 0;
  }
  if (gpu_->failed) return nullptr;
  if (gpu_->version != version_) {
    SDL_UpdateTexture(gpu_->texture, nullptr, surface_->pixels, surface_->pitch);
    gpu_->version = version_;
  }
  return gpu_->texture;
}

}  // namespace engine
