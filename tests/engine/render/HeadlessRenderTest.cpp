/*
 * Builds small scenes, runs them through RenderSystem and checks the resulting pixels and frame
 * counters. The fixture gives an Engine a RenderSystem with a HeadlessBackend and a main camera; a
 * test then creates shapes, sprites or overlays, runs frames, and reads the image back from the
 * backend or from a saved PNG. Objects come from the static GameObject::Create, which is not
 * passed an engine, and the tests have one alive before they call it. The last tests use a
 * NullBackend to check what is still counted when nothing is drawn, and that the current system
 * goes away with its engine.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/TempFolder.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/NullBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// Pure blue differs from the red and green shapes and from the black letterbox bars, so a wrong
// pixel shows which of them it came from.
constexpr Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};

// The channels widen to int before the subtraction, so 0 - 255 is -255 and does not wrap. The
// tolerance applies to each channel alone and absorbs rounding: 127 matches 128.
bool Near(Rgba8 pixel, Rgba8 expected, int tolerance = 2) {
  return std::abs(pixel.r - expected.r) <= tolerance &&
         std::abs(pixel.g - expected.g) <= tolerance &&
         std::abs(pixel.b - expected.b) <= tolerance && std::abs(pixel.a - expected.a) <= tolerance;
}

// Goes through to_string because streaming a byte channel directly would print it as a character.
std::string Describe(Rgba8 p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
         std::to_string(p.a) + ")";
}

// A 100x200 canvas seen by a camera 20 units tall: 10 pixels per world unit, world origin at
// logical pixel (50, 100), i.e. output pixel (50, 100) with y flipped.
class HeadlessRender : public testing::Test {
 protected:
  // The default output of 0x0 gives an image of the canvas's own size, 100x200.
  explicit HeadlessRender(glm::vec2 output = {0, 0}) {
    render_ = &engine_.AddSystem<RenderSystem>(
        std::make_unique<HeadlessBackend>(glm::vec2(100, 200), output));
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    camera_ = &cameraObject.AddComponent<Camera>();
    // This is half the visible height: 200 pixels over 20 units. The width of 100 pixels then
    // shows world x from -5 to 5.
    camera_->SetOrthographicSize(10.0f);
    camera_->SetBackgroundColor(kBackground);
  }

  // The position is the shape's centre: size 2x1 at (2, 3) covers x 1..3 and y 2.5..3.5. The order
  // of calls matters, because shapes with equal sorting keys are drawn in the order they were
  // created.
  ShapeRenderer& Shape(glm::vec3 position, glm::vec2 size, const Color& color) {
    GameObject& object = GameObject::Create("Shape");
    object.transform().SetPosition(position);
    auto& shape = object.AddComponent<ShapeRenderer>();
    shape.SetSize(size);
    shape.SetColor(color);
    return shape;
  }

  // Runs one more frame before reading, so changes made since the last call show up; it also moves
  // the engine's time on. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
  // function that returns a value.
  PixelImage Frame() {
    engine_.RunFrames(1);
    PixelImage image;
    EXPECT_TRUE(render_->Backend().ReadPixels(image));
    return image;
  }

  Engine engine_;
  // Points into the system handed to engine_, so it must not be used after engine_ is gone.
  RenderSystem* render_ = nullptr;
  Camera* camera_ = nullptr;
};

TEST_F(HeadlessRender, RedRectangleLandsWhereTheCameraMapsIt) {
  // World (2, 3), 2x1 units: logical x 60..80, y 125..135, output rows 65..75.
  Shape({2, 3, 0}, {2, 1}, Color::kRed);
  const PixelImage image = Frame();
  ASSERT_EQ(image.width, 100);
  ASSERT_EQ(image.height, 200);
  const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  struct Probe {
    int x, y;
    Rgba8 expected;
  };
  // The red probes lie just inside the rectangle's edges, the blue ones beyond each side. (70,
  // 130) is where the rectangle would land if y were not flipped.
  for (const Probe& p :
       {Probe{70, 70, red}, Probe{61, 66, red}, Probe{78, 73, red}, Probe{70, 60, blue},
        Probe{70, 80, blue}, Probe{55, 70, blue}, Probe{85, 70, blue}, Probe{70, 130, blue}}) {
    EXPECT_TRUE(Near(image.At(p.x, p.y), p.expected))
        << "pixel " << p.x << "," << p.y << " is " << Describe(image.At(p.x, p.y));
  }
  // The background fill is not counted: one shape gives one draw call.
  EXPECT_EQ(render_->LastFrame().renderersDrawn, 1);
  EXPECT_EQ(render_->LastFrame().drawCalls, 1);
}

TEST_F(HeadlessRender, ScreenshotIsAPngOfTheFrame) {
  Shape({2, 3, 0}, {2, 1}, Color::kRed);
  engine_.RunFrames(1);
  TempFolder folder;
  // The folder "shots" does not exist yet; SaveScreenshot has to create it.
  const auto path = folder.path() / "shots" / "frame.png";
  ASSERT_TRUE(render_->SaveScreenshot(path));
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order in memory as r, g, b, a whatever the machine's endianness, which
  // the lambda below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 100);
  EXPECT_EQ(rgba->h, 200);
  auto pixel = [&](int x, int y) {
    // Rows are pitch bytes apart, which may be more than width times 4. With a pitch of 400, pixel
    // (70, 70) starts at byte 70 * 400 + 70 * 4 = 28280.
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) +
                    static_cast<std::ptrdiff_t>(y) * rgba->pitch +
                    static_cast<std::ptrdiff_t>(x) * 4;
    return Rgba8{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(Near(pixel(70, 70), {255, 0, 0, 255})) << Describe(pixel(70, 70));
  EXPECT_TRUE(Near(pixel(10, 10), {0, 0, 255, 255})) << Describe(pixel(10, 10));
  SDL_FreeSurface(rgba);
}

TEST_F(HeadlessRender, ScheduledScreenshotIsTakenOnceItsTimeHasCome) {
  TempFolder folder;
  const auto path = folder.path() / "late.png";
  // Due at 0.05 s. Three frames of 1/60 s would end right on that time, where rounding decides, so
  // the checks come after two and four frames.
  render_->ScheduleScreenshot({0.05, path});
  engine_.RunFrames(2, 1.0f / 60.0f);  // 0.033 s
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(render_->PendingScreenshots(), 1u);
  engine_.RunFrames(2, 1.0f / 60.0f);  // 0.067 s
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(render_->PendingScreenshots(), 0u);
}

TEST_F(HeadlessRender, OnDemandDrawingRasterisesOnlyTheFramesThatAreKept) {
  // From here on a frame still collects its renderers but is rasterised only if a screenshot needs
  // it.
  render_->SetDrawOnDemand(true);
  ShapeRenderer& shape = Shape({0, 0, 0}, {4, 4}, Color::kRed);
  TempFolder folder;
  render_->ScheduleScreenshot({0.04, folder.path() / "due.png"});
  engine_.RunFrames(2);  // 0.033 s
  EXPECT_EQ(render_->LastFrame().drawCalls, 0);
  EXPECT_EQ(render_->LastFrame().renderersCollected, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "due.png"));
  engine_.RunFrames(1);  // 0.05 s: the screenshot falls due, so this frame is drawn
  EXPECT_EQ(render_->LastFrame().drawCalls, 1);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "due.png"));
  // An explicit screenshot draws the state of the moment.
  shape.SetColor(Color::kGreen);
  engine_.RunFrames(1);
  EXPECT_EQ(render_->LastFrame().drawCalls, 0);
  ASSERT_TRUE(render_->SaveScreenshot(folder.path() / "now.png"));
  PixelImage image;
  // The frame just run was not drawn, and the one drawn before it showed red. Green here means
  // that SaveScreenshot drew the scene itself.
  ASSERT_TRUE(render_->Backend().ReadPixels(image));
  EXPECT_TRUE(Near(image.At(50, 100), {0, 255, 0, 255})) << Describe(image.At(50, 100));
}

TEST_F(HeadlessRender, TranslucentShapesBlendOverWhatIsBehind) {
  Shape({0, 0, 0}, {4, 4}, {1, 0, 0, 0.5f});
  // Half of red over half of blue: 0.5 * 255 = 127.5 in both channels, which may round either way.
  // Alpha stays 255 because the background is opaque.
  EXPECT_TRUE(Near(Frame().At(50, 100), {128, 0, 127, 255}, 3));
}

TEST_F(HeadlessRender, SortingOrderThenDepthDecideWhatIsOnTop) {
  // Both shapes cover the same pixels, so the centre shows whichever is drawn last. The settings
  // add up from step to step: at the end the red shape wins by its layer although the green one is
  // still nearer.
  ShapeRenderer& top = Shape({0, 0, 0}, {4, 4}, Color::kGreen);
  ShapeRenderer& bottom = Shape({0, 0, 0}, {4, 4}, Color::kRed);
  top.SetSortingOrder(1);
  EXPECT_TRUE(Near(Frame().At(50, 100), {0, 255, 0, 255}));
  top.SetSortingOrder(0);  // same key: creation order, the later one on top
  EXPECT_TRUE(Near(Frame().At(50, 100), {255, 0, 0, 255}));
  top.transform().SetPosition({0, 0, -1});  // nearer the camera: drawn after
  EXPECT_TRUE(Near(Frame().At(50, 100), {0, 255, 0, 255}));
  bottom.SetSortingLayer(1);  // a higher layer beats any depth
  EXPECT_TRUE(Near(Frame().At(50, 100), {255, 0, 0, 255}));
}

TEST_F(HeadlessRender, PropertyBlockAndMaterialColourWhatIsDrawn) {
  ShapeRenderer& shape = Shape({0, 0, 0}, {4, 4}, Color::kWhite);
  // The shape's own colour is white, so the material's yellow comes through unchanged.
  shape.SetSharedMaterial(Material::Create("Enemy", Color::kYellow));
  EXPECT_TRUE(Near(Frame().At(50, 100), {255, 255, 0, 255}));
  MaterialPropertyBlock block;
  block.SetColor(Material::kBaseColor, Color::kRed);
  shape.SetPropertyBlock(block);
  EXPECT_TRUE(Near(Frame().At(50, 100), {255, 0, 0, 255}));
  auto flash = Material::Create("Flash");
  // White emission brings all channels to 255, so the centre turns white although the red property
  // block set above is not taken off.
  flash->SetEmissionColor(Color::kWhite);
  shape.SetMaterial(flash);
  EXPECT_TRUE(Near(Frame().At(50, 100), {255, 255, 255, 255}));
}

TEST_F(HeadlessRender, HiddenInactiveAndCulledRenderersAreNotDrawn) {
  ShapeRenderer& hidden = Shape({0, 0, 0}, {4, 4}, Color::kRed);
  hidden.SetVisible(false);
  ShapeRenderer& inactive = Shape({0, 0, 0}, {4, 4}, Color::kRed);
  inactive.gameObject().SetActive(false);
  ShapeRenderer& disabled = Shape({0, 0, 0}, {4, 4}, Color::kRed);
  disabled.SetEnabled(false);
  ShapeRenderer& culled = Shape({0, 0, 0}, {4, 4}, Color::kRed);
  culled.gameObject().SetLayer(5);
  // Clears bit 5 and leaves the other layers visible to this camera.
  camera_->SetCullingMask(~(1u << 5));
  EXPECT_TRUE(Near(Frame().At(50, 100), {0, 0, 255, 255}));
  // Only the shape on layer 5 is collected. Hidden, inactive and disabled renderers drop out
  // before that, while the culling mask is a camera's choice and applies to what was collected.
  EXPECT_EQ(render_->LastFrame().renderersCollected, 1);
  EXPECT_EQ(render_->LastFrame().renderersDrawn, 0);
  // With all bits set the same shape appears, so the mask alone was keeping it out.
  camera_->SetCullingMask(~0u);
  EXPECT_TRUE(Near(Frame().At(50, 100), {255, 0, 0, 255}));
}

TEST_F(HeadlessRender, OverlaysDrawInScreenPixelsOverTheWorldByOrder) {
  Shape({0, 0, 0}, {10, 20}, Color::kRed);
  // Added first but with the higher order, so it must end up over the green one: order decides,
  // not the sequence of calls.
  render_->AddOverlay(2, [](DrawList& list) {
    list.AddRect({0, 0}, {20, 20}, Fill::Solid(Color::kWhite));
  });
  const auto green = render_->AddOverlay(1, [](DrawList& list) {
    list.AddRect({0, 0}, {40, 40}, Fill::Solid(Color::kGreen));
  });
  PixelImage image = Frame();
  // Overlay coordinates start at the bottom left with y going up, so logical y 5 is output row 200
  // - 5 = 195. The next probe, logical (30, 30), is outside the white square but inside the green
  // one.
  EXPECT_TRUE(Near(image.At(5, 195), {255, 255, 255, 255}));  // logical (5, 5): white on top
  EXPECT_TRUE(Near(image.At(30, 170), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(image.At(50, 100), {255, 0, 0, 255}));
  render_->RemoveOverlay(green);
  image = Frame();
  EXPECT_TRUE(Near(image.At(30, 170), {255, 0, 0, 255}));
}

TEST_F(HeadlessRender, SpriteShowsItsImageUprightAndTinted) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "sprites");
  // 8x8: top half red, bottom half green (image rows go down).
  std::vector<Rgba8> pixels(64);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      pixels[y * 8 + x] = y < 4 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 255, 0, 255};
  }
  // The surface uses the vector's memory and does not copy it, so pixels must outlive it. The
  // depth is 32 bits and the pitch 8 pixels * 4 bytes = 32.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 8, 8, 32, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(surface, (folder.path() / "sprites" / "split.png").string().c_str()), 0);
  SDL_FreeSurface(surface);
  // The asset root is static and would carry over into later tests, so it is kept here and put
  // back at the end.
  const auto oldRoot = Assets::Root();
  Assets::SetRoot(folder.path());

  auto& sprite = GameObject::Create("Sprite").AddComponent<SpriteRenderer>();
  ASSERT_TRUE(sprite.LoadSprite("sprites/split.png"));
  sprite.SetSize(glm::vec2(4, 4));  // 40x40 px around output (50, 100)
  PixelImage image = Frame();
  // The sprite covers rows 80 to 120, 5 pixels for each image row. Row 88 falls in image row 1 (8
  // / 5) and row 112 in image row 6 (32 / 5), both well away from the colour change at row 100,
  // where filtering could mix them.
  EXPECT_TRUE(Near(image.At(50, 88), {255, 0, 0, 255}, 8)) << Describe(image.At(50, 88));
  EXPECT_TRUE(Near(image.At(50, 112), {0, 255, 0, 255}, 8)) << Describe(image.At(50, 112));
  sprite.SetFlipY(true);
  sprite.SetColor({1, 1, 1, 1});
  image = Frame();
  EXPECT_TRUE(Near(image.At(50, 88), {0, 255, 0, 255}, 8)) << Describe(image.At(50, 88));
  // The sprite is still flipped, so red is now at the bottom, and the tint halves it: 0.5 * 255 is
  // about 128.
  sprite.SetColor({0.5f, 0.5f, 0.5f, 1});
  image = Frame();
  EXPECT_TRUE(Near(image.At(50, 112), {128, 0, 0, 255}, 8)) << Describe(image.At(50, 112));
  Assets::SetRoot(oldRoot);
}

class LetterboxedHeadlessRender : public HeadlessRender {
 protected:
  // A 100x200 canvas in a 400x200 output keeps scale 1, limited by the height. It sits at x
  // 150..250 with a bar 150 pixels wide on either side.
  LetterboxedHeadlessRender() : HeadlessRender({400, 200}) {}
};

TEST_F(LetterboxedHeadlessRender, CanvasIsCentredBetweenBlackBars) {
  Shape({2, 3, 0}, {2, 1}, Color::kRed);
  const PixelImage image = Frame();
  ASSERT_EQ(image.width, 400);
  EXPECT_TRUE(Near(image.At(10, 100), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(image.At(390, 100), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(image.At(160, 100), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(image.At(150 + 70, 70), {255, 0, 0, 255}));
  // Shapes beyond the canvas are clipped at its edge, not drawn over the bars.
  Shape({-5, 0, 0}, {2, 2}, Color::kGreen);  // logical x -10..10
  // Unclipped, the green shape would cover output x 140..160. Column 140 is in the bar and must
  // stay black; column 152 is inside the canvas.
  const PixelImage clipped = Frame();
  EXPECT_TRUE(Near(clipped.At(140, 100), {0, 0, 0, 255})) << Describe(clipped.At(140, 100));
  EXPECT_TRUE(Near(clipped.At(152, 100), {0, 255, 0, 255}));
}

// Shapes near and beyond the canvas's edges (world x -5..5, y -10..10): the ones with any pixel
// on the canvas are drawn, the ones wholly off it are skipped, and a skipped one would have put
// nothing on the canvas (its neighbour in the table that reaches in shows red pixels).
struct EdgeCase {
  // Becomes the end of the test's name, so it must be unique in the table and use only letters,
  // digits and underscores. The table fills these fields by position, so a field added in the
  // middle would shift the values after it.
  std::string name;
  glm::vec3 position;
  glm::vec2 size;
  float rotationDegrees = 0.0f;
  float scale = 1.0f;
  // In world units like the size; 0 leaves the outline unset.
  float outline = 0.0f;
  bool circle = false;
  // The expected result: true if at least one pixel should show, false if the shape should be
  // skipped.
  bool onCanvas = true;
};

// Gtest builds a new fixture, and so a new engine, for each case; the counters therefore see only
// that case's single shape.
class CulledAtTheCanvasEdge : public HeadlessRender,
                              public testing::WithParamInterface<EdgeCase> {};

TEST_P(CulledAtTheCanvasEdge, OnlyWhatCannotShowIsSkipped) {
  const EdgeCase& c = GetParam();
  ShapeRenderer& shape = Shape(c.position, c.size, Color::kRed);
  if (c.circle) shape.SetKind(ShapeRenderer::Kind::Circle);
  // The outline in red too, so that a shape seen only by its outline counts.
  if (c.outline > 0.0f) shape.SetOutline(c.outline, Color::kRed);
  shape.transform().SetEulerAngles({0.0f, 0.0f, c.rotationDegrees});
  shape.transform().SetLocalScale({c.scale, c.scale, 1.0f});
  const PixelImage image = Frame();
  int red = 0;
  for (int y = 0; y < image.height; ++y) {
    // Counts over the whole image, since the cases touch different edges and a shape may show only
    // a strip a few pixels wide.
    for (int x = 0; x < image.width; ++x) red += Near(image.At(x, y), {255, 0, 0, 255}) ? 1 : 0;
  }
  // The counters tell a skipped shape from one that was drawn but left no pixels, which the image
  // alone cannot do.
  EXPECT_EQ(render_->LastFrame().renderersCulled, c.onCanvas ? 0 : 1);
  EXPECT_EQ(render_->LastFrame().renderersDrawn, c.onCanvas ? 1 : 0);
  if (c.onCanvas) {
    EXPECT_GT(red, 0) << "drawn, yet not on the canvas";
  } else {
    EXPECT_EQ(red, 0);
  }
}

// The cases mostly pair a shape that reaches in with a similar one that does not. With size 1, x
// 5.3 has its left edge at 4.8, inside the limit of 5, while 5.7 has it at 5.2. At y 12.5 the
// 6x0.4 bar spans 12.3..12.7 when flat but 9.5..15.5 when turned by 90 degrees. At x 6.5 a scale
// of 4 moves the edge from 6 to 4.5. The outline of 0.8 brings in the circle at 5.7, even if only
// half of it lies outside the radius.
INSTANTIATE_TEST_SUITE_P(
    Edges, CulledAtTheCanvasEdge,
    testing::Values(EdgeCase{"centre", {0, 0, 0}, {1, 1}},
                    EdgeCase{"right_edge_reaching_in", {5.3f, 0, 0}, {1, 1}},
                    EdgeCase{"right_of_the_canvas", {5.7f, 0, 0}, {1, 1}, 0, 1, 0, false, false},
                    EdgeCase{"parked_above", {0, 14, 0}, {0.3f, 0.3f}, 0, 1, 0, false, false},
                    EdgeCase{"below_reaching_in", {0, -10.3f, 0}, {1, 1}},
                    EdgeCase{"rotated_upright_reaching_down", {0, 12.5f, 0}, {6, 0.4f}, 90},
                    EdgeCase{"lying_flat_above", {0, 12.5f, 0}, {6, 0.4f}, 0, 1, 0, false, false},
                    EdgeCase{"scaled_reaching_in", {6.5f, 0, 0}, {1, 1}, 0, 4},
                    EdgeCase{"unscaled_outside", {6.5f, 0, 0}, {1, 1}, 0, 1, 0, false, false},
                    EdgeCase{"outline_reaching_in", {5.7f, 0, 0}, {1, 1}, 0, 1, 0.8f, true},
                    EdgeCase{"circle_without_outline", {5.7f, 0, 0}, {1, 1}, 0, 1, 0, true, false}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

TEST(NullRender, CollectsRenderersButDrawsNothing) {
  Engine engine;
  auto& render = engine.AddSystem<RenderSystem>(std::make_unique<NullBackend>());
  EXPECT_FALSE(render.Draws());
  GameObject::Create("Camera").AddComponent<Camera>();
  std::vector<ShapeRenderer*> shapes;
  for (int i = 0; i < 3; ++i) {
    shapes.push_back(&GameObject::Create("Shape").AddComponent<ShapeRenderer>());
  }
  GameObject::Create("Hidden").AddComponent<ShapeRenderer>().SetVisible(false);
  engine.RunFrames(1);
  // A camera exists, but none is rendered with this backend, so the count stays 0 while the three
  // visible shapes are still collected.
  EXPECT_EQ(render.LastFrame().cameras, 0);
  EXPECT_EQ(render.LastFrame().renderersCollected, 3);
  EXPECT_EQ(render.LastFrame().renderersDrawn, 0);
  EXPECT_EQ(render.LastFrame().triangles, 0u);
  // Each frame counts afresh, whether or not the frame before was read.
  shapes[0]->SetVisible(false);
  engine.RunFrames(1);
  EXPECT_EQ(render.LastFrame().renderersCollected, 2);
  shapes[0]->SetVisible(true);
  shapes[1]->gameObject().SetActive(false);
  // One shape is back and another is inactive, so a frame collects 2. Two frames run without a
  // read in between, and a count that was not reset would show 4.
  engine.RunFrames(2);
  EXPECT_EQ(render.LastFrame().renderersCollected, 2);
  shapes[1]->gameObject().SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(render.LastFrame().renderersCollected, 3);
  PixelImage image;
  EXPECT_FALSE(render.Backend().ReadPixels(image));
  EXPECT_EQ(RenderSystem::Current(), &render);
  // The size comes from a NullBackend made without arguments. The camera was not tagged here, yet
  // Camera::Main() has to find it.
  EXPECT_EQ(Camera::Main()->ScreenSize(), glm::vec2(1080, 1920));
}

TEST(RenderSystemCurrent, IsClearedWithTheSystem) {
  {
    // The inner scope destroys the engine, and the system with it, before the last check runs.
    Engine engine;
    engine.AddSystem<RenderSystem>(std::make_unique<NullBackend>(glm::vec2(300, 600)));
    // This must stop the test on null, because the next line dereferences the pointer.
    ASSERT_NE(RenderSystem::Current(), nullptr);
    EXPECT_EQ(RenderSystem::Current()->ScreenSize(), glm::vec2(300, 600));
  }
  EXPECT_EQ(RenderSystem::Current(), nullptr);
}

}  // namespace
}  // namespace engine
