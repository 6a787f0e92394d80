/*
 * Saves the pixels a back end can read to a PNG file. The image is written to a temporary file
 * beside the target and then renamed, so a failed write does not leave a broken file under the
 * requested name.
 */
#include "engine/render/RenderBackend.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

#include "engine/core/Console.hpp"

namespace engine {

bool RenderBackend::SaveScreenshot(const std::filesystem::path& path) const {
  PixelImage image;
  if (!ReadPixels(image) || image.width <= 0 || image.height <= 0) {
    Console::Error("Screenshot: no frame to save to '" + path.string() + "'");
    return false;
  }
  // The surface borrows image.pixels without copying, so image must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      image.pixels.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Console::Error("Screenshot: " + std::string(SDL_GetError()));
    return false;
  }
  std::error_code error;
  // An error here is not checked, since a missing folder makes the PNG write below fail and be
  // reported.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  const bool written = IMG_SavePNG(surface, temporary.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!written) {
    Console::Error("Screenshot: cannot write '" + path.string() + "': " + IMG_GetError());
    std::filesystem::remove(temporary, error);
    return false;
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    // The message is read before remove, which overwrites error.
    Console::Error("Screenshot: cannot write '" + path.string() + "': " + error.message());
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace engine
