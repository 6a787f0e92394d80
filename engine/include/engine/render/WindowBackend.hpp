#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/SdlBackend.hpp"

struct SDL_Window;

namespace engine {

// A resizable, hi-DPI aware desktop window showing the portrait canvas letterboxed. The window
// starts at a portrait size that fits the desktop; the canvas keeps its logical size whatever the
// window's, and is redrawn at the window's real pixel density.
//
// Event handling (quit, resize, input) belongs to the input system; this back end reads the
// drawable size each frame, so resizes need no event from it. Construction failures log one
// line; Ok() then reports false and frames draw nothing.
class WindowBackend final : public SdlBackend {
 public:
  struct Options {
    std::string title = "Barrel Siege";
    glm::vec2 logicalSize{1080.0f, 1920.0f};
    // Window size in screen points; zero picks 85% of the desktop height at the canvas aspect.
    glm::vec2 windowSize{0.0f, 0.0f};
    bool vsync = true;
  };

  WindowBackend();
  explicit WindowBackend(const Options& options);
  ~WindowBackend() override;

  bool Ok() const { return window_ != nullptr && Renderer() != nullptr; }
  SDL_Window* Window() const { return window_; }
  // The fit of the canvas into the window in window points (the unit of SDL mouse events), for
  // mapping pointer positions to logical screen pixels.
  Letterbox PointLetterbox() const;

 protected:
  void Present() override;

 private:
  SDL_Window* window_ = nullptr;  // owned; destroyed after the renderer
  bool videoInit_ = false;
};

}  // namespace engine
