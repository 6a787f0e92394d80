#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.hpp"
#include "engine/render/RichText.hpp"

namespace engine {

class Font;

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

// What a block of text looks like. `size` is the em size in the caller's units (screen pixels for
// interface text, world units for world-space text); rich-text <size=N> values are in the same
// units.
struct TextStyle {
  std::shared_ptr<Font> font;  // nullptr: Font::Default()
  float size = 36.0f;
  Color color = Color::kWhite;
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  float lineSpacing = 1.0f;  // multiplier of the font's line height
  float maxWidth = 0.0f;     // > 0: wrap words onto new lines beyond this width
  bool richText = true;      // parse the markup of RichText; false: the text is literal
  bool bold = false;
  bool italic = false;
};

// A laid-out block of text: one positioned glyph per visible character, in local units with y up,
// placed around the anchor point (0, 0) by the alignment:
//   Left / Center / Right      each line's left edge, centre or right edge at x = 0
//   Top / Middle / Bottom      the first line's top, the block's centre, or the last line's
//                              bottom at y = 0
// Layout uses font metrics only (no rasterising), so it is cheap to build for measuring and
// costs nothing per frame once built; rebuild it when the text or the style changes.
class TextLayout {
 public:
  struct Glyph {
    char32_t code = 0;
    glm::vec2 pen{0.0f};  // origin on the baseline
    float size = 0.0f;    // em size of this glyph's run
    Color color = Color::kWhite;
    bool bold = false;
    bool italic = false;
  };
  struct Line {
    float width = 0.0f;
    float baseline = 0.0f;  // y of the baseline
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
  };

  TextLayout() = default;

  // Lays out `text` (markup when style.richText). An empty text gives an empty layout.
  void Build(std::string_view text, const TextStyle& style);
  // Lays out runs already parsed (RichText::Parse); run sizes and colours override the style's.
  void Build(std::span<const TextRun> runs, const TextStyle& style);

  const std::vector<Glyph>& Glyphs() const { return glyphs_; }
  const std::vector<Line>& Lines() const { return lines_; }
  // Width of the widest line and height of all lines.
  glm::vec2 Size() const { return size_; }
  // Bottom-left corner of the block's bounding box relative to the anchor.
  glm::vec2 Min() const { return min_; }
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  bool Empty() const { return glyphs_.empty(); }

 private:
  std::shared_ptr<Font> font_;
  std::vector<Glyph> glyphs_;
  std::vector<Line> lines_;
  glm::vec2 size_{0.0f};
  glm::vec2 min_{0.0f};
};

}  // namespace engine
