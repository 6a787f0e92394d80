/*
 * Renders whole frames into an offscreen image and reads pixels back to see what the interface
 * really draws. The fixture puts a green ground behind a canvas, so green at a point means that no
 * interface element covered it. Tests build images or text, call Frame to run one frame and fetch
 * the pixels, and compare probes given in screen coordinates. The screen is 108 x 192, so 10
 * canvas units make one pixel, and probes keep a little away from edges.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UISystem.hpp"
#include "support/EngineFixture.hpp"

namespace {

using engine::Rgba8;
using glm::vec2;

// Pixel at a screen point (origin bottom-left).
Rgba8 At(const engine::PixelImage& image, int x, int y) {
  // Image rows count from the top, so screen y 0 is the last row, height - 1.
  return image.At(x, image.height - 1 - y);
}

// Each colour channel may be off by 3 to allow for rounding in drawing; alpha is not compared.
bool Near(Rgba8 pixel, Rgba8 expected) {
  return std::abs(pixel.r - expected.r) <= 3 && std::abs(pixel.g - expected.g) <= 3 &&
         std::abs(pixel.b - expected.b) <= 3;
}

struct Probe {
  std::string what;
  int x, y;
  Rgba8 expected;
};

void ExpectProbes(const engine::PixelImage& image, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    const Rgba8 pixel = At(image, p.x, p.y);
    EXPECT_TRUE(Near(pixel, p.expected))
        << p.what << " at (" << p.x << ", " << p.y << "): got " << int(pixel.r) << ","
        << int(pixel.g) << "," << int(pixel.b);
  }
}

// A 108 x 192 offscreen screen (a tenth of the reference resolution, so canvas units are a tenth
// of a pixel) with a camera over a green world, and the interface drawn on top.
class UIDrawTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    render_ = &Eng().AddSystem<engine::RenderSystem>(
        std::make_unique<engine::HeadlessBackend>(vec2(108, 192)));
    ui_ = &Eng().AddSystem<engine::UISystem>();

    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(10.0f);
    // Black differs from the ground's green, so a probe that expects green also fails if the world
    // was not drawn.
    camera.SetBackgroundColor(engine::Color::kBlack);
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    auto& shape = ground.AddComponent<engine::ShapeRenderer>();
    shape.SetSize({100, 100});
    shape.SetColor(engine::Color::kGreen);

    canvasObject_ = &engine::GameObject::Create("Canvas");
    canvasObject_->AddComponent<engine::Canvas>();
  }

  // A red image of `size` canvas units centred on the screen.
  engine::Image& RedImage(vec2 size, engine::GameObject* parent = nullptr) {
    // Without a parent the image goes directly under the fixture's canvas; passing another object
    // places it in that canvas instead.
    engine::GameObject& object =
        engine::GameObject::Create("Image", &(parent ? parent : canvasObject_)->transform());
    object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(engine::Color::kRed);
    return image;
  }

  engine::PixelImage Frame() {
    Frames(1);
    engine::PixelImage image;
    // This check does not stop the test, so after a failed read the probes go on to the image as
    // it was left.
    EXPECT_TRUE(render_->Backend().ReadPixels(image));
    return image;
  }

  static constexpr Rgba8 kRed{255, 0, 0, 255};
  static constexpr Rgba8 kGreen{0, 255, 0, 255};
  static constexpr Rgba8 kBlue{0, 0, 255, 255};

  engine::RenderSystem* render_ = nullptr;
  engine::UISystem* ui_ = nullptr;
  engine::GameObject* canvasObject_ = nullptr;
};

TEST_F(UIDrawTest, ImagesDrawOverTheWorldWhereTheirLayoutPutsThem) {
  // 400 x 400 units at scale 0.1: screen x 34..74, y 76..116.
  RedImage({400, 400});
  const engine::PixelImage image = Frame();
  EXPECT_EQ(ui_->ScreenSize(), vec2(108, 192)) << "the screen follows the render system";
  ExpectProbes(image, {{"centre", 54, 96, kRed},
                       {"inside the left edge", 35, 96, kRed},
                       {"left of the image", 32, 96, kGreen},
                       {"above the image", 54, 118, kGreen}});
}

TEST_F(UIDrawTest, FillAmountShowsOnlyTheLeftPart) {
  struct Case {
    engine::ImageShape shape;
    const char* name;
  };
  for (const Case& c : {Case{engine::ImageShape::Rectangle, "rectangle"},
                        Case{engine::ImageShape::RoundedRectangle, "rounded"},
                        Case{engine::ImageShape::Circle, "circle"}}) {
    SCOPED_TRACE(c.name);
    engine::Image& bar = RedImage({400, 400});
    bar.SetShape(c.shape);
    bar.SetFillAmount(0.5f);  // screen x 34..54 shown
    const engine::PixelImage image = Frame();
    ExpectProbes(image, {{"left half", 46, 96, kRed}, {"right half", 62, 96, kGreen}});
    // Without this the finished bar would stay on screen, and its red left half would satisfy the
    // next shape's left probe even if that shape drew nothing.
    bar.gameObject().SetActive(false);
  }
}

TEST_F(UIDrawTest, PictureFillClipsThePictureInsteadOfSqueezingIt) {
  // Eight texels wide: the left half red, the right half blue.
  std::vector<Rgba8> texels(8, Rgba8{255, 0, 0, 255});
  std::fill(texels.begin() + 4, texels.end(), Rgba8{0, 0, 255, 255});
  engine::Image& image = RedImage({400, 400});  // screen x 34..74
  // White replaces the helper's red, and the last probe looks for it once the picture is gone.
  image.SetColor(engine::Color::kWhite);
  image.SetPicture(engine::Texture::FromPixels(8, 1, texels));
  ExpectProbes(Frame(), {{"left part", 44, 96, kRed}, {"right part", 66, 96, kBlue}});

  // The colours meet at x 54, the middle of the image. Squeezing the whole picture into x 34..54
  // would move that seam to 44 and turn the probe at 50 blue; clipping keeps it red.
  image.SetFillAmount(0.5f);  // x 34..54 shows the texture's left half
  ExpectProbes(Frame(), {{"left of the cut", 50, 96, kRed}, {"past the cut", 60, 96, kGreen}});

  // The fill amount is still 0.5 here, so the probe stays in the left half, at x 44.
  image.ClearPicture();
  ExpectProbes(Frame(), {{"white shape again", 44, 96, Rgba8{255, 255, 255, 255}}});
}

TEST_F(UIDrawTest, CircleLeavesTheCornersEmpty) {
  RedImage({400, 400}).SetShape(engine::ImageShape::Circle);
  const engine::PixelImage image = Frame();
  // The corner probe is 18 pixels from the centre on both axes, about 25.5 away, which is outside
  // the radius of 20 but inside the image's square.
  ExpectProbes(image, {{"centre", 54, 96, kRed}, {"corner", 36, 78, kGreen}});
}

TEST_F(UIDrawTest, CanvasGroupAlphaAndSortOrderDecideWhatShows) {
  engine::Image& red = RedImage({400, 400});
  engine::GameObject& overlay = engine::GameObject::Create("Overlay");
  auto& overlayCanvas = overlay.AddComponent<engine::Canvas>();
  overlayCanvas.SetSortOrder(-1);
  engine::Image& blue = RedImage({200, 200}, &overlay);
  blue.SetColor(engine::Color::kBlue);

  // The overlay canvas was created later, yet its sort order of -1 puts it under the first one,
  // and the 40 pixel red square hides the 20 pixel blue one completely.
  ExpectProbes(Frame(), {{"lower canvas hidden below", 54, 96, kRed}});
  overlayCanvas.SetSortOrder(1);
  ExpectProbes(Frame(), {{"higher canvas on top", 54, 96, kBlue}});

  // One group sits on a canvas object above its image, the other on the image's own object; both
  // have to hide the image for the ground to show.
  overlay.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
  red.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
  ExpectProbes(Frame(), {{"transparent groups", 54, 96, kGreen}});
}

TEST_F(UIDrawTest, TextDrawsInsideItsRectangle) {
  engine::GameObject& object = engine::GameObject::Create("Label", &canvasObject_->transform());
  object.AddComponent<engine::RectTransform>().SetSizeDelta({800, 400});  // x 14..94, y 76..116
  auto& text = object.AddComponent<engine::Text>();
  text.SetText("WWW");
  text.SetFontSize(200);  // about 600 x 230 units: fits
  text.SetColor(engine::Color::kBlue);
  const engine::PixelImage image = Frame();
  int blueInside = 0;
  int blueOutside = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Blended pixels at the glyph edges are too far from pure blue to count, so the test needs
      // more than 50 solid pixels inside and none outside.
      if (!Near(At(image, x, y), kBlue)) continue;
      (x >= 14 && x <= 94 && y >= 76 && y <= 116 ? blueInside : blueOutside)++;
    }
  }
  EXPECT_GT(blueInside, 50);
  EXPECT_EQ(blueOutside, 0);
}

}  // namespace
