#include "engine/render/WindowBackend.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Under SDL_VIDEODRIVER=dummy the window is a framebuffer in memory, drawn by the software
// renderer: enough to check the letterbox and the drawing path of the windowed back end.
TEST(WindowBackend, LetterboxesThePortraitCanvasInALandscapeWindow) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // never a real window, even on a desktop
  WindowBackend::Options options;
  options.logicalSize = {100, 200};
  options.windowSize = {400, 200};
  options.vsync = false;
  WindowBackend window(options);
  ASSERT_TRUE(window.Ok());
  EXPECT_TRUE(window.Draws());
  const Letterbox box = window.CurrentLetterbox();
  EXPECT_EQ(box.outputSize, glm::vec2(400, 200));
  EXPECT_FLOAT_EQ(box.scale, 1.0f);
  EXPECT_EQ(box.offset, glm::vec2(150, 0));
  EXPECT_EQ(window.PointLetterbox().offset, glm::vec2(150, 0));

  DrawList list;
  list.Begin(box);
  list.AddRect({10, 10}, {30, 30}, Fill::Solid(Color::kRed));
  window.BeginFrame(Color::kBlue);
  window.Submit(list);
  PixelImage image;
  ASSERT_TRUE(window.ReadPixels(image));
  window.EndFrame();
  EXPECT_EQ(window.LastFrameDrawCalls(), 1);
  ASSERT_EQ(image.width, 400);
  EXPECT_EQ(image.At(20, 100), (Rgba8{0, 0, 0, 255}));          // bar
  EXPECT_EQ(image.At(200, 100), (Rgba8{0, 0, 255, 255}));       // canvas
  EXPECT_EQ(image.At(150 + 20, 180), (Rgba8{255, 0, 0, 255}));  // logical (20, 20)
}

}  // namespace
}  // namespace engine
