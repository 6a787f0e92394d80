#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class Texture;

// Where a glyph's picture sits in an atlas page, for drawing one character.
struct GlyphImage {
  const Texture* atlas = nullptr;  // nullptr: nothing to draw (space, missing glyph)
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  // Top-left corner of the picture relative to the pen on the baseline, and its size; em units
  // (multiply by the font size), y up.
  glm::vec2 offset{0.0f};
  glm::vec2 size{0.0f};
};

// A TrueType typeface (a regular file and an optional bold one) read through SDL2_ttf.
//
// Metrics are in em units: multiply by the font size (pixels, or world units, per em) to get
// lengths. They come from one high-resolution reference size, so layout does not depend on how
// large the text ends up on screen. Pictures are rasterised on demand at the smallest of a fixed
// set of pixel sizes that is at least the on-screen size (scaled down when drawn), and packed into
// atlas pages that are never moved or repacked: a GlyphImage stays valid for the font's life.
//
// Main thread only. Fonts keep SDL2_ttf initialised while they exist.
class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Typeface files from the assets folder ("fonts/DejaVuSans.ttf"). Loads are shared by path.
  // A missing or unreadable regular file logs one error line and gives nullptr; a missing bold
  // file logs one line and bold text uses the regular face.
  static std::shared_ptr<Font> Load(std::string_view regularPath, std::string_view boldPath = {});
  // DejaVu Sans with its bold face, shipped in assets/fonts/; nullptr (logged) when missing.
  static std::shared_ptr<Font> Default();

  const std::string& Name() const;
  bool HasBold() const;

  // Vertical metrics of the regular face, em units, all positive: ascent above the baseline,
  // descent below it, and the distance between two baselines.
  float Ascent() const;
  float Descent() const;
  float LineHeight() const;
  // Horizontal advance of one character; characters the face lacks advance like '?'.
  float Advance(char32_t c, bool bold = false) const;
  // Kerning adjustment to add between `left` and `right`.
  float Kerning(char32_t left, char32_t right, bool bold = false) const;

  // The picture of `c` for drawing at `pixelSize` output pixels per em, rasterised on first use.
  GlyphImage Glyph(char32_t c, bool bold, float pixelSize);
  // The raster size used for an on-screen size: the smallest of the fixed set (12 to 160 px)
  // that is at least `pixelSize`, or the largest.
  static int RasterSizeFor(float pixelSize);

  // Atlas pages rasterised so far (for tests and statistics).
  int AtlasPageCount() const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
