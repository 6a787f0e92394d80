/*
 * Draws recorded lists through an SDL renderer, inside a letterboxed canvas. A frame runs
 * BeginFrame, then SubmitBase and Submit, then EndFrame; the clear is deferred until something is
 * drawn, or until EndFrame if nothing was. SubmitBase keeps a copy of the last untextured base
 * list and, once it repeats, bakes it into a target texture that later frames copy in one call.
 * The flags baseRemembered_ and baseBaked_ track those two stages, and clearPending_ ties them to
 * the deferred clear.
 */
#include "engine/render/SdlBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Console.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

SDL_BlendMode ToSdl(BlendMode mode) {
  return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

std::uint8_t ToByte(float channel) {
  // fmax returns the other operand for NaN, so a NaN channel ends as 0. Rounding is to nearest:
  // 0.5 gives 127.5 and then 128.
  return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

void SdlBackend::TextureDeleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

SdlBackend::SdlBackend(glm::vec2 logicalSize) : logicalSize_(logicalSize) {}

// Also removes the event watch, which holds a raw pointer to this object.
SdlBackend::~SdlBackend() {
  SetRenderer(nullptr);
}

// Takes ownership of the renderer. The base texture goes first because it belongs to the old
// renderer, and both flags drop with it so that nothing is copied from a missing image.
void SdlBackend::SetRenderer(SDL_Renderer* renderer) {
  baseTexture_.reset();
  baseTextureSize_ = {0, 0};
  baseRemembered_ = false;
  baseBaked_ = false;
  renderer_.reset();
  if (renderer != nullptr) renderer_ = std::shared_ptr<SDL_Renderer>(renderer, SDL_DestroyRenderer);
  // watching_ keeps the registration single when one renderer replaces another.
  if (renderer_ && !watching_) {
    SDL_AddEventWatch(&SdlBackend::WatchEvents, this);
    watching_ = true;
  } else if (!renderer_ && watching_) {
    SDL_DelEventWatch(&SdlBackend::WatchEvents, this);
    watching_ = false;
  }
}

// SDL may call a watch from the thread that posts the event, so this only raises a flag;
// SubmitBase picks it up on its next call.
int SdlBackend::WatchEvents(void* self, SDL_Event* event) {
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    static_cast<SdlBackend*>(self)->targetsLost_.store(true);
  }
  return 0;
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
  copiedBase_ = false;
  background_ = background;
  // Done before the first drawing, unless the frame's base is a copy covering the output.
  clearPending_ = true;
}

void SdlBackend::ClearIfPending() {
  if (!clearPending_) return;
  // Lowered before drawing, so later submissions in the frame do not wipe what is already there.
  clearPending_ = false;
  Clear();
}

void SdlBackend::Clear() {
  if (!renderer_) return;
  SDL_Renderer* r = renderer_.get();
  // The canvas fill below obeys the clip rectangle, so one left set would cut it short.
  SDL_RenderSetClipRect(r, nullptr);
  // With blending on, a background with alpha below 1 would mix with the black beneath instead of
  // replacing it.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const Letterbox box = CurrentLetterbox();
  const glm::vec2 size = box.ContentSize();
  const glm::vec2 output = OutputSize();
  const std::uint8_t red = ToByte(background_.r), green = ToByte(background_.g);
  const std::uint8_t blue = ToByte(background_.b), alpha = ToByte(background_.a);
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
  // Comes before the empty check, so even a list without batches gets the frame cleared.
  ClearIfPending();
  list.Finish();
  if (list.Batches().empty()) return;
  SDL_Renderer* r = renderer_.get();
  const Letterbox& box = list.Target();
  const glm::vec2 size = box.ContentSize();
  const SDL_Rect clip{static_cast<int>(std::floor(box.offset.x)),
                      static_cast<int>(std::floor(box.offset.y)),
                      static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y))};
  // Keeps shapes that reach past the canvas off the letterbox bars.
  SDL_RenderSetClipRect(r, &clip);

  const auto vertices = list.Vertices();
  const auto indices = list.Indices();
  const int stride = static_cast<int>(sizeof(DrawVertex));
  // Position, colour and uv are read in place from the same interleaved array, each from its own
  // start and one DrawVertex apart. Changing the layout of DrawVertex affects all three.
  const float* xy = &vertices.front().position.x;
  const auto* colors = reinterpret_cast<const SDL_Color*>(&vertices.front().color);
  const float* uv = &vertices.front().uv.x;
  for (const DrawList::Batch& batch : list.Batches()) {
    SDL_Texture* texture = batch.texture != nullptr ? batch.texture->Upload(renderer_) : nullptr;
    // A batch whose texture cannot be uploaded is skipped; going on with a null texture would draw
    // it as plain coloured geometry.
    if (batch.texture != nullptr && texture == nullptr) continue;
    if (texture != nullptr) {
      SDL_SetTextureBlendMode(texture, ToSdl(batch.blend));
    } else {
      // Blending opaque colour changes nothing, and costs the software renderer dearly.
      const bool plain = batch.opaque && batch.blend == BlendMode::Alpha;
      SDL_SetRenderDrawBlendMode(r, plain ? SDL_BLENDMODE_NONE : ToSdl(batch.blend));
    }
    // Each call passes the full vertex array and only its own slice of indices, so indices count
    // from the start of the list, not of the batch. The final 4 is the index size in bytes.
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

// For the same untextured list on successive frames: the first is remembered and drawn directly,
// the second is baked and copied, and the third only copied. Any failure along the way falls back
// to Submit, so the base is still drawn.
void SdlBackend::SubmitBase(DrawList& list) {
  if (!renderer_) return;
  list.Finish();
  const glm::vec2 output = OutputSize();
  const bool textured = std::any_of(list.Batches().begin(), list.Batches().end(),
                                    [](const DrawList::Batch& b) { return b.texture != nullptr; });
  // A reset loses the pixels of target textures but not the remembered list, so the image can be
  // baked again in this same call.
  if (targetsLost_.exchange(false)) baseBaked_ = false;
  if (textured || !SDL_RenderTargetSupported(renderer_.get())) {
    baseRemembered_ = false;
    baseBaked_ = false;
    Submit(list);
    return;
  }
  if (!baseRemembered_ || !SameAsBase(list, output)) {
    // New content: drawn directly, and kept in the image only if the next frame repeats it (a
    // camera shaking or a window being resized would otherwise pay for an image every frame).
    RememberBase(list, output);
    Submit(list);
    return;
  }
  if (!baseBaked_ && !BakeBase(list, output)) {
    Submit(list);
    return;
  }
  SDL_Renderer* r = renderer_.get();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetTextureBlendMode(baseTexture_.get(), SDL_BLENDMODE_NONE);
  if (SDL_RenderCopy(r, baseTexture_.get(), nullptr, nullptr) != 0) {
    Console::Error(std::string("Render: copying the kept base failed: ") + SDL_GetError());
    // The list stays remembered, so the next identical frame bakes again.
    baseBaked_ = false;
    Submit(list);
    return;
  }
  // The opaque copy covers every output pixel: BeginFrame's clear would be painted over.
  clearPending_ = false;
  copiedBase_ = true;
  ++frameDrawCalls_;
}

// The size checks precede memcmp and bound what it reads. Comparing bits can only err towards a
// redraw: 0.0 and -0.0 count as different.
bool SdlBackend::SameAsBase(const DrawList& list, glm::vec2 output) const {
  const auto vertices = list.Vertices();
  const auto indices = list.Indices();
  const auto batches = list.Batches();
  // Vertices are compared bit for bit: DrawVertex is floats and bytes without padding.
  static_assert(sizeof(DrawVertex) == 5 * sizeof(float));
  return base_.output == output && base_.target == list.Target() &&
         base_.background == background_ && base_.vertices.size() == vertices.size() &&
         base_.indices.size() == indices.size() &&
         std::equal(batches.begin(), batches.end(), base_.batches.begin(), base_.batches.end()) &&
         std::memcmp(base_.vertices.data(), vertices.data(),
                     vertices.size() * sizeof(DrawVertex)) == 0 &&
         std::memcmp(base_.indices.data(), indices.data(),
                     indices.size() * sizeof(std::uint32_t)) == 0;
}

void SdlBackend::RememberBase(const DrawList& list, glm::vec2 output) {
  base_.vertices.assign(list.Vertices().begin(), list.Vertices().end());
  base_.indices.assign(list.Indices().begin(), list.Indices().end());
  base_.batches.assign(list.Batches().begin(), list.Batches().end());
  base_.target = list.Target();
  base_.background = background_;
  base_.output = output;
  baseRemembered_ = true;
  // Any existing image shows the previous content; the texture itself is kept for reuse if the
  // size still fits.
  baseBaked_ = false;
}

// Renders the list into a texture the size of the output. Returning false leaves the output as the
// target, and the caller then draws directly.
bool SdlBackend::BakeBase(DrawList& list, glm::vec2 output) {
  SDL_Renderer* r = renderer_.get();
  const glm::ivec2 size{static_cast<int>(output.x), static_cast<int>(output.y)};
  if (size.x <= 0 || size.y <= 0) return false;
  if (!baseTexture_ || baseTextureSize_ != size) {
    baseTexture_.reset(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
    baseTextureSize_ = baseTexture_ ? size : glm::ivec2{0, 0};
    if (!baseTexture_) {
      Console::Error(std::string("Render: cannot make the base image: ") + SDL_GetError());
      // Not tried again until the content changes.
      baseRemembered_ = false;
      return false;
    }
    // Copied texel for texel over the output.
    SDL_SetTextureScaleMode(baseTexture_.get(), SDL_ScaleModeNearest);
  }
  if (SDL_SetRenderTarget(r, baseTexture_.get()) != 0) {
    Console::Error(std::string("Render: cannot draw into the base image: ") + SDL_GetError());
    baseRemembered_ = false;
    return false;
  }
  // The image needs its own background and bars, so a clear is forced here. Submit uses up the
  // flag, and the frame's own value is put back because the output is still uncleared if the copy
  // fails afterwards.
  const bool pending = clearPending_;
  clearPending_ = true;
  Submit(list);
  clearPending_ = pending;
  SDL_SetRenderTarget(r, nullptr);
  baseBaked_ = true;
  ++baseImageBuilds_;
  return true;
}

void SdlBackend::EndFrame() {
  // Covers a frame in which nothing was submitted, which would otherwise present old pixels.
  ClearIfPending();
  lastDrawCalls_ = frameDrawCalls_;
  lastCopiedBase_ = copiedBase_;
  if (renderer_) Present();
}

bool SdlBackend::ReadPixels(PixelImage& out) const {
  if (!renderer_) return false;
  const glm::vec2 size = OutputSize();
  out.width = static_cast<int>(size.x);
  out.height = static_cast<int>(size.y);
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, Rgba8{});
  if (out.pixels.empty()) return false;
  // RGBA32 names the byte order r, g, b, a on any endianness, matching Rgba8 storage. The pitch is
  // in bytes: a width of 1280 gives 5120.
  return SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                              out.width * 4) == 0;
}

}  // namespace engine
