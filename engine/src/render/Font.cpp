/*
 * Loads TrueType fonts through SDL2_ttf, measures characters and packs rendered glyphs into
 * texture pages. Measurements come from a face opened at one large size and are returned as
 * fractions of the em, so layout does not depend on the drawn size. Glyph pictures come from
 * separate faces at a few fixed sizes, are rendered on first request and then stay cached. Load
 * must succeed before anything else, since it sets the metric faces that the other methods read.
 */
#include "engine/render/Font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Console.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// Size at which metrics are read: large, so rounding to whole pixels costs little precision.
constexpr int kMetricSize = 256;
// Must stay in ascending order: RasterSizeFor takes the first size that is large enough and falls
// back to the last.
constexpr std::array<int, 12> kRasterSizes = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128, 160};
constexpr int kPageSize = 1024;
constexpr int kPadding = 1;  // transparent border around each picture, against filter bleeding

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

FontPtr Open(const std::string& path, int size) {
  return FontPtr(TTF_OpenFont(path.c_str(), size));
}

}  // namespace

struct Font::Impl {
  struct Face {
    std::string path;
    FontPtr metrics;
    std::map<int, FontPtr> rasters;
    std::unordered_map<char32_t, float> advances;

    TTF_Font* Raster(int size) {
      auto it = rasters.find(size);
      // A failed open is stored as null too, so the file is not tried again for each glyph.
      if (it == rasters.end()) it = rasters.emplace(size, Open(path, size)).first;
      return it->second.get();
    }
  };

  // SDL2_ttf is reference counted: every Font keeps it up. Declared first, so the faces below
  // close before it quits.
  struct TtfUser {
    // Remembered so that TTF_Quit is called just for an initialisation that succeeded, which keeps
    // the library's count balanced.
    bool ok = TTF_Init() == 0;
    ~TtfUser() {
      if (ok) TTF_Quit();
    }
  } ttf;
  std::string name;
  Face regular;
  Face bold;
  bool hasBold = false;
  float ascent = 0.8f;
  float descent = 0.2f;
  float lineHeight = 1.2f;

  // Held by pointer, so the page addresses stored in glyph images stay valid when this vector
  // grows.
  std::vector<std::shared_ptr<Texture>> pages;
  // The next free spot in the last page, which is filled in rows from the top; rowHeight is the
  // tallest block in the current row.
  int penX = 0, penY = 0, rowHeight = 0;
  std::unordered_map<std::uint64_t, GlyphImage> glyphs;

  // Bold requests fall back to the regular face when no bold face was loaded.
  Face& FaceFor(bool wantBold) { return wantBold && hasBold ? bold : regular; }

  char32_t Provided(Face& face, char32_t c) const {
    return TTF_GlyphIsProvided32(face.metrics.get(), c) ? c : U'?';
  }

  // Finds room for a w x h block; opens a new page when the current one is full.
  bool Reserve(int w, int h, int& x, int& y) {
    if (w > kPageSize || h > kPageSize) return false;
    // Starts a new row below the tallest block: at penX 1000, a block 40 wide would end at 1040,
    // past 1024. This comes before the page test because the new row may no longer fit in height.
    if (pages.empty() || penX + w > kPageSize) {
      penX = 0;
      penY += rowHeight;
      rowHeight = 0;
    }
    if (pages.empty() || penY + h > kPageSize) {
      pages.push_back(std::make_shared<Texture>(kPageSize, kPageSize));
      penX = penY = rowHeight = 0;
    }
    x = penX;
    y = penY;
    penX += w;
    rowHeight = std::max(rowHeight, h);
    return true;
  }

  GlyphImage Rasterise(char32_t c, bool wantBold, int size) {
    GlyphImage image;
    Face& face = FaceFor(wantBold);
    TTF_Font* font = face.Raster(size);
    if (font == nullptr) return image;
    c = TTF_GlyphIsProvided32(font, c) ? c : U'?';
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return image;
    // Rendered in white, so the tint multiplied in at drawing time gives the final colour.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return image;

    // Crop to the covered pixels.
    int left = rgba->w, top = rgba->h, right = -1, bottom = -1;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
      const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        // The fourth byte of each RGBA32 pixel is its alpha; fully transparent pixels do not widen
        // the crop.
        if (row[x * 4 + 3] == 0) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    // Holds if at least one pixel was covered. A blank glyph such as a space takes no room in the
    // atlas.
    if (right >= left) {
      const int w = right - left + 1, h = bottom - top + 1;
      int atlasX = 0, atlasY = 0;
      if (Reserve(w + 2 * kPadding, h + 2 * kPadding, atlasX, atlasY)) {
        std::vector<Rgba8> block(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
          // Copied row by row because the surface's pitch may be wider than its visible pixels.
          std::memcpy(&block[static_cast<std::size_t>(y) * w],
                      pixels + static_cast<std::ptrdiff_t>(top + y) * rgba->pitch +
                          static_cast<std::ptrdiff_t>(left) * 4,
                      static_cast<std::size_t>(w) * 4);
        }
        // Reserve has just placed the block in the last page, so back() is the right one.
        Texture& page = *pages.back();
        page.Write(atlasX + kPadding, atlasY + kPadding, w, h, block);
        // The pen sits at x = max(0, -minX) and on the baseline, `ascent` below the top.
        const float penX0 = static_cast<float>(std::max(0, -minX));
        const float baseline = static_cast<float>(TTF_FontAscent(font));
        const float scale = 1.0f / static_cast<float>(size);
        image.atlas = &page;
        image.uvMin = glm::vec2(atlasX + kPadding, atlasY + kPadding) / float(kPageSize);
        image.uvMax = glm::vec2(atlasX + kPadding + w, atlasY + kPadding + h) / float(kPageSize);
        // Stored per em with y upwards. At size 32, with ascent 30, crop left 2, crop top 8 and
        // the pen at 0, the offset is (2/32, 22/32).
        image.offset =
            glm::vec2(static_cast<float>(left) - penX0, baseline - static_cast<float>(top)) * scale;
        image.size = glm::vec2(w, h) * scale;
      }
    }
    SDL_FreeSurface(rgba);
    return image;
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Font::~Font() = default;

// Fonts are shared by path pair while someone holds them; the table keeps weak pointers and so
// does not extend their life. Failures return null and are not remembered, so a later call tries
// again.
std::shared_ptr<Font> Font::Load(std::string_view regularPath, std::string_view boldPath) {
  static std::unordered_map<std::string, std::weak_ptr<Font>> loaded;
  const std::string key = std::string(regularPath) + "|" + std::string(boldPath);
  if (auto it = loaded.find(key); it != loaded.end()) {
    if (auto font = it->second.lock()) return font;
  }
  auto impl = std::make_unique<Impl>();
  if (!impl->ttf.ok) {
    Console::Error(std::string("Font: SDL2_ttf did not start: ") + TTF_GetError());
    return nullptr;
  }
  impl->name = std::string(regularPath);
  const auto regular = Assets::PathOf(regularPath);
  if (!regular) {
    Console::Error("Font: no font '" + std::string(regularPath) + "' in the assets folder");
    return nullptr;
  }
  impl->regular.path = regular->string();
  impl->regular.metrics = Open(impl->regular.path, kMetricSize);
  if (!impl->regular.metrics) {
    Console::Error("Font: cannot read '" + std::string(regularPath) + "': " + TTF_GetError());
    return nullptr;
  }
  if (!boldPath.empty()) {
    const auto bold = Assets::PathOf(boldPath);
    if (bold) {
      impl->bold.path = bold->string();
      impl->bold.metrics = Open(impl->bold.path, kMetricSize);
    }
    // A missing bold face is reported but does not fail the load.
    impl->hasBold = impl->bold.metrics != nullptr;
    if (!impl->hasBold) {
      Console::Error("Font: cannot read bold face '" + std::string(boldPath) +
                     "'; bold text uses the regular face");
    }
  }
  TTF_Font* metrics = impl->regular.metrics.get();
  const float em = static_cast<float>(kMetricSize);
  impl->ascent = static_cast<float>(TTF_FontAscent(metrics)) / em;
  // SDL2_ttf gives the descent as a negative number below the baseline; it is negated so that
  // Descent is positive.
  impl->descent = static_cast<float>(-TTF_FontDescent(metrics)) / em;
  impl->lineHeight = static_cast<float>(TTF_FontLineSkip(metrics)) / em;
  std::shared_ptr<Font> font(new Font(std::move(impl)));
  loaded[key] = font;
  return font;
}

std::shared_ptr<Font> Font::Default() {
  // Asked for by every layout without a font: the look-up by name builds strings, this does not.
  static std::weak_ptr<Font> cached;
  if (auto font = cached.lock()) return font;
  auto font = Load("fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf");
  // After a failed load this stays empty, and the next call goes through Load again.
  cached = font;
  return font;
}

const std::string& Font::Name() const {
  return impl_->name;
}
bool Font::HasBold() const {
  return impl_->hasBold;
}
float Font::Ascent() const {
  return impl_->ascent;
}
float Font::Descent() const {
  return impl_->descent;
}
float Font::LineHeight() const {
  return impl_->lineHeight;
}

// Returns the advance as a fraction of the em, so 128 pixels at the metric size of 256 is 0.5. The
// result is cached per face under the requested character, even when '?' was measured in its
// place.
float Font::Advance(char32_t c, bool bold) const {
  Impl::Face& face = impl_->FaceFor(bold);
  if (auto it = face.advances.find(c); it != face.advances.end()) return it->second;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  const char32_t shown = impl_->Provided(face, c);
  TTF_GlyphMetrics32(face.metrics.get(), shown, &minX, &maxX, &minY, &maxY, &advance);
  const float value = static_cast<float>(advance) / static_cast<float>(kMetricSize);
  face.advances.emplace(c, value);
  return value;
}

// Uses the characters as they will be drawn, so a missing one is kerned as '?'.
float Font::Kerning(char32_t left, char32_t right, bool bold) const {
  Impl::Face& face = impl_->FaceFor(bold);
  const int kern = TTF_GetFontKerningSizeGlyphs32(face.metrics.get(), impl_->Provided(face, left),
                                                  impl_->Provided(face, right));
  return static_cast<float>(kern) / static_cast<float>(kMetricSize);
}

GlyphImage Font::Glyph(char32_t c, bool bold, float pixelSize) {
  const int size = RasterSizeFor(pixelSize);
  // Settled before the key is built, so bold requests without a bold face share the regular
  // glyph's entry.
  const bool useBold = bold && impl_->hasBold;
  // The character takes the low 32 bits, the bold flag bit 32 and the size the bits above, so the
  // parts cannot collide.
  const std::uint64_t key = static_cast<std::uint64_t>(c) |
                            (static_cast<std::uint64_t>(useBold) << 32) |
                            (static_cast<std::uint64_t>(size) << 33);
  if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;
  const GlyphImage image = impl_->Rasterise(c, useBold, size);
  // Images that came back without a picture are cached as well, which avoids rendering them again.
  impl_->glyphs.emplace(key, image);
  return image;
}

// Rounds up so that pictures are shrunk rather than enlarged: 21 gives 24. Above the largest size
// they are enlarged: 200 gives 160.
int Font::RasterSizeFor(float pixelSize) {
  for (int size : kRasterSizes) {
    if (static_cast<float>(size) >= pixelSize) return size;
  }
  return kRasterSizes.back();
}

int Font::AtlasPageCount() const {
  return static_cast<int>(impl_->pages.size());
}

}  // namespace engine
