#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Color.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

class Texture;

enum class ImageShape { Rectangle, RoundedRectangle, Circle };

// A filled rectangle, rounded rectangle or circle (an ellipse in a non-square rectangle), or a
// picture stretched over the rectangle when a picture path is set. The picture, or the shape, is
// tinted by DrawColor().
//
// Fill amount shows only the left part of the element (0: nothing, 1: all), clipping the shape or
// the picture, for bars that fill from the left. An optional two-colour gradient runs across the
// element (left to right, or bottom to top) in place of the plain colour; its colours are
// multiplied by DrawColor() as well.
//
// The whole rectangle is the hit area whatever the shape or fill. Raycast target by default.
class Image final : public Graphic {
 public:
  Image() : Graphic(true) {}

  ImageShape Shape() const { return shape_; }
  void SetShape(ImageShape shape) { shape_ = shape; }
  // Corner radius of a rounded rectangle, in canvas units (clamped to half the shorter side
  // when drawn).
  float CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius);

  // Asset path of the picture ("sprites/coin.png"); empty: draw the shape.
  const std::string& PicturePath() const { return picturePath_; }
  void SetPicture(std::string_view assetPath);
  // A picture loaded elsewhere (shared); PicturePath becomes its name.
  void SetPicture(std::shared_ptr<Texture> picture);
  // Back to drawing the shape.
  void ClearPicture() { SetPicture(std::shared_ptr<Texture>()); }
  // The loaded picture, loaded on first use; nullptr without a path or when the file is missing
  // (the loader logs it once, and the shape is drawn instead).
  const std::shared_ptr<Texture>& Picture();

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]

  bool HasGradient() const { return hasGradient_; }
  const Color& GradientFrom() const { return gradientFrom_; }
  const Color& GradientTo() const { return gradientTo_; }
  bool GradientVertical() const { return gradientVertical_; }
  void SetGradient(const Color& from, const Color& to, bool vertical = false);
  void ClearGradient() { hasGradient_ = false; }

  void Draw(DrawList& list, const Rect& rect) override;

 private:
  ImageShape shape_ = ImageShape::Rectangle;
  float cornerRadius_ = 16.0f;
  std::string picturePath_;
  std::shared_ptr<Texture> picture_;
  bool pictureTried_ = false;
  float fillAmount_ = 1.0f;
  bool hasGradient_ = false;
  bool gradientVertical_ = false;
  Color gradientFrom_ = Color::kWhite;
  Color gradientTo_ = Color::kWhite;
};

}  // namespace engine
