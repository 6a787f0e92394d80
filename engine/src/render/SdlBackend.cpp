#include "engine/render/SdlBackend.hpp"

#include <SDL.h>

#include <cmath>

#include "engine/core/Console.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

SDL_BlendMode ToSdl(BlendMode mode) {
  return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

SdlBackend::~SdlBackend() = default;

void SdlBackend::SetRenderer(SDL_Renderer* renderer) {
  renderer_.reset();
  if (renderer != nullptr) renderer_ = std::shared_ptr<SDL_Renderer>(renderer, SDL_DestroyRenderer);
}

glm::vec2 SdlBackend::OutputSize() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Letterbox SdlBackend::CurrentLetterbox() const {
  return Letterbox::Fit(logicalSize_, OutputSize());
}

void SdlBackend::BeginFrame(const Color& background) {
  frameDrawCalls_ = 0;
  if (!renderer_) return;
  SDL_Renderer* r = renderer_.get();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const Letterbox box = CurrentLetterbox();
  const glm::vec2 size = box.ContentSize();
  const glm::vec2 output = OutputSize();
  const std::uint8_t red = ToByte(background.r), green = ToByte(background.g);
  const std::uint8_t blue = ToByte(background.b), alpha = ToByte(background.a);
  // A canvas that fills the output has no bars: one clear to its colour paints the same pixels
  // as a black clear and a canvas fill, at half the fill cost.
  const bool noBars =
      box.offset.x <= 0.0f && box.offset.y <= 0.0f && size.x >= output.x && size.y >= output.y;
  if (noBars) {
    SDL_SetRenderDrawColor(r, red, green, blue, alpha);
    SDL_RenderClear(r);
    return;
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_FRect content{box.offset.x, box.offset.y, size.x, size.y};
  SDL_SetRenderDrawColor(r, red, green, blue, alpha);
  SDL_RenderFillRectF(r, &content);
}

void SdlBackend::Submit(DrawList& list) {
  if (!renderer_) return;
  list.Finish();
  if (list.Batches().empty()) return;
  SDL_Renderer* r = renderer_.get();
  const Letterbox& box = list.Target();
  const glm::vec2 size = box.ContentSize();
  const SDL_Rect clip{static_cast<int>(std::floor(box.offset.x)),
                      static_cast<int>(std::floor(box.offset.y)),
                      static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y))};
  SDL_RenderSetClipRect(r, &clip);

  const auto vertices = list.Vertices();
  const auto indices = list.Indices();
  const int stride = static_cast<int>(sizeof(DrawVertex));
  const float* xy = &vertices.front().position.x;
  const auto* colors = reinterpret_cast<const SDL_Color*>(&vertices.front().color);
  const float* uv = &vertices.front().uv.x;
  for (const DrawList::Batch& batch : list.Batches()) {
    SDL_Texture* texture = batch.texture != nullptr ? batch.texture->Upload(renderer_) : nullptr;
    if (batch.texture != nullptr && texture == nullptr) continue;
    if (texture != nullptr) {
      SDL_SetTextureBlendMode(texture, ToSdl(batch.blend));
    } else {
      // Blending opaque colour changes nothing, and costs the software renderer dearly.
      const bool plain = batch.opaque && batch.blend == BlendMode::Alpha;
      SDL_SetRenderDrawBlendMode(r, plain ? SDL_BLENDMODE_NONE : ToSdl(batch.blend));
    }
    const int result = SDL_RenderGeometryRaw(
        r, texture, xy, stride, colors, stride, texture != nullptr ? uv : nullptr,
        texture != nullptr ? stride : 0, static_cast<int>(vertices.size()),
        indices.data() + batch.firstIndex, static_cast<int>(batch.indexCount), 4);
    if (result != 0) {
      Console::Error(std::string("Render: geometry call failed: ") + SDL_GetError());
      break;
    }
    ++frameDrawCalls_;
  }
  SDL_RenderSetClipRect(r, nullptr);
}

void SdlBackend::EndFrame() {
  lastDrawCalls_ = frameDrawCalls_;
  if (renderer_) Present();
}

bool SdlBackend::ReadPixels(PixelImage& out) const {
  if (!renderer_) return false;
  const glm::vec2 size = OutputSize();
  out.width = static_cast<int>(size.x);
  out.height = static_cast<int>(size.y);
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, Rgba8{});
  if (out.pixels.empty()) return false;
  return SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                              out.width * 4) == 0;
}

}  // namespace engine
