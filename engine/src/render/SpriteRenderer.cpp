/*
 * Draws a textured quad centred on the object's origin. The sprite's own texture wins over the
 * shared material's main texture, and with neither nothing is drawn and the size is zero.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <glm/common.hpp>

#include "engine/render/DrawList.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

bool SpriteRenderer::LoadSprite(std::string_view assetPath) {
  // A failed load also drops the previous sprite, so the material's texture takes over if there is
  // one.
  sprite_ = Texture::Load(assetPath);
  return sprite_ != nullptr;
}

glm::vec2 SpriteRenderer::DrawnSize() const {
  const Texture* texture = sprite_            ? sprite_.get()
                           : SharedMaterial() ? SharedMaterial()->MainTexture().get()
                                              : nullptr;
  if (texture == nullptr) return {0.0f, 0.0f};
  // An explicit size wins over the texture's: without one, 64 by 32 pixels at 16 pixels per unit
  // gives 4 by 2.
  if (size_) return *size_;
  return pixelsPerUnit_ > 0.0f ? texture->Size() / pixelsPerUnit_ : texture->Size();
}

bool SpriteRenderer::WorldBounds(glm::vec2& min, glm::vec2& max) const {
  // The absolute value keeps min below max when a size is negative.
  const glm::vec2 half = glm::abs(DrawnSize()) * 0.5f;
  LocalBoxToWorld(-half, half, min, max);
  return true;
}

void SpriteRenderer::Draw(DrawList& list, const RenderView&) {
  const Texture* texture = sprite_            ? sprite_.get()
                           : SharedMaterial() ? SharedMaterial()->MainTexture().get()
                                              : nullptr;
  if (texture == nullptr) return;
  const glm::vec2 half = DrawnSize() * 0.5f;
  glm::vec2 uvMin{0.0f, 0.0f}, uvMax{1.0f, 1.0f};
  // Swapping texture coordinates mirrors the image while the quad's corners stay put.
  if (flipX_) std::swap(uvMin.x, uvMax.x);
  if (flipY_) std::swap(uvMin.y, uvMax.y);
  list.PushTransform(LocalToWorld2D());
  list.AddImage(*texture, -half, half, Shade(color_), uvMin, uvMax);
  list.PopTransform();
}

}  // namespace engine
