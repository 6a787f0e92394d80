/*
 * Opens a resizable window, attaches an SDL renderer to it and presents finished frames. The
 * constructor goes through video subsystem, window and renderer in that order; if a step fails for
 * good, it logs the error and returns, leaving the later parts unset. The destructor undoes what
 * was reached, in reverse order.
 */
#include "engine/render/WindowBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Console.hpp"

namespace engine {
namespace {

// A portrait window at the canvas aspect that fits the usable desktop area.
glm::vec2 DefaultWindowSize(glm::vec2 logical) {
  SDL_Rect usable{0, 0, 1280, 720};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = {0, 0, 1280, 720};
  // The height takes 85% of the desktop and the width follows the canvas aspect. A 1080x1920
  // canvas on a 1920x1040 desktop gets height 884 and width 884 * 1080 / 1920 = 497, below the
  // limit of 1728, so both stay.
  float height = 0.85f * static_cast<float>(usable.h);
  float width = height * logical.x / logical.y;
  if (width > 0.9f * static_cast<float>(usable.w)) {
    width = 0.9f * static_cast<float>(usable.w);
    height = width * logical.y / logical.x;
  }
  return {std::max(width, 90.0f), std::max(height, 160.0f)};
}

}  // namespace

WindowBackend::WindowBackend() : WindowBackend(Options{}) {}

WindowBackend::WindowBackend(const Options& options) : SdlBackend(options.logicalSize) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Console::Error(std::string("Render: cannot start SDL video: ") + SDL_GetError());
    return;
  }
  // Set only after success, because SDL counts the starts and stops of a subsystem and the
  // destructor must balance them.
  videoInit_ = true;
  const glm::vec2 size = options.windowSize.x > 0.0f && options.windowSize.y > 0.0f
                             ? options.windowSize
                             : DefaultWindowSize(options.logicalSize);
  window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)),
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    Console::Error(std::string("Render: cannot open the window: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_, 90, 160);
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, flags);
  if (renderer == nullptr) {
    Console::Warning(std::string("Render: no accelerated renderer (") + SDL_GetError() +
                     "); using the software renderer");
    // The second attempt gives up vsync along with acceleration.
    renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    Console::Error(std::string("Render: cannot create a renderer: ") + SDL_GetError());
    return;
  }
  SetRenderer(renderer);
}

WindowBackend::~WindowBackend() {
  // The renderer has to go before its window; the base class destructor runs after this body,
  // which would be too late.
  SetRenderer(nullptr);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Letterbox WindowBackend::PointLetterbox() const {
  int w = 0, h = 0;
  // This size is in window points, which can be fewer than the drawable pixels on a high-DPI
  // display. Without a window it stays 0x0.
  if (window_ != nullptr) SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::Fit(LogicalSize(), {static_cast<float>(w), static_cast<float>(h)});
}

void WindowBackend::Present() {
  SDL_RenderPresent(Renderer().get());
}

}  // namespace engine
