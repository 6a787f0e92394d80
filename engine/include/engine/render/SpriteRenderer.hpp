#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Renderer.hpp"

namespace engine {

class Texture;

// An image in the object's local x-y plane, centred on its origin, tinted by `color` (and the
// material). Its size is `size` world units when set, else the image's pixels divided by
// pixelsPerUnit. With no image it draws nothing. The material's main texture is used when the
// renderer has no sprite of its own. The shaded colour multiplies the picture, so emission can
// only bring a tinted picture back towards its own colours, not brighten it beyond them.
class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Texture>& Sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Texture> sprite) { sprite_ = std::move(sprite); }
  // Loads the image from the assets folder (Texture::Load); false (logged) when missing.
  bool LoadSprite(std::string_view assetPath);

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  std::optional<glm::vec2> GetSize() const { return size_; }
  void SetSize(std::optional<glm::vec2> size) { size_ = size; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // The drawn size in local units (zero with no image).
  glm::vec2 DrawnSize() const;

  void Draw(DrawList& list, const RenderView& view) override;
  bool WorldBounds(glm::vec2& min, glm::vec2& max) const override;

 private:
  std::shared_ptr<Texture> sprite_;
  Color color_ = Color::kWhite;
  std::optional<glm::vec2> size_;
  float pixelsPerUnit_ = 100.0f;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
