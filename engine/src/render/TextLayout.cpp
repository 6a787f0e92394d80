#include "engine/render/TextLayout.hpp"

#include <algorithm>

#include "engine/render/Font.hpp"

namespace engine {
namespace {

// Next code point of UTF-8 text; malformed bytes read as U+FFFD, one byte each.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07;
  } else {
    return U'\uFFFD';
  }
  if (i + extra > text.size()) {
    i = text.size();
    return U'\uFFFD';
  }
  for (int k = 0; k < extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return U'\uFFFD';
    c = (c << 6) | (next & 0x3F);
    ++i;
  }
  return c;
}

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t';
}

// One character while lines are being built, spaces included.
struct Placed {
  TextLayout::Glyph glyph;
  float advance = 0.0f;
};

struct LineBuild {
  std::vector<Placed> chars;
  float x = 0.0f;
  float maxSize = 0.0f;  // largest em size on the line, for its height
};

}  // namespace

void TextLayout::Build(std::string_view text, const TextStyle& style) {
  // Runs kept from one layout to the next on this thread (Build of runs never comes back here).
  thread_local std::vector<TextRun> runs;
  if (style.richText) {
    RichText::Parse(text, runs);
    Build(runs, style);
    return;
  }
  // Runs are overwritten in place, so their strings keep the room they grew to.
  std::size_t used = 0;
  const auto next = [&](TextRun::Kind kind) -> TextRun& {
    if (used == runs.size()) runs.emplace_back();
    TextRun& run = runs[used++];
    run.kind = kind;
    run.size.reset();
    run.color.reset();
    run.bold = run.italic = false;
    return run;
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (end > start) next(TextRun::Kind::Text).text.assign(text.substr(start, end - start));
    if (end == text.size()) break;
    next(TextRun::Kind::LineBreak).text.clear();
    start = end + 1;
  }
  Build(std::span<const TextRun>(runs.data(), used), style);
}

void TextLayout::Build(std::span<const TextRun> runs, const TextStyle& style) {
  glyphs_.clear();
  lines_.clear();
  size_ = min_ = glm::vec2(0.0f);
  font_ = style.font ? style.font : Font::Default();
  if (!font_) return;
  const Font& font = *font_;

  // Line storage is kept from one layout to the next on this thread, the first `count` lines in
  // use, so relaying a text (a counter, a damage number, a wrapped paragraph) allocates nothing
  // once it has grown.
  thread_local std::vector<LineBuild> lines;
  std::size_t count = 0;
  const auto newLine = [&]() -> LineBuild& {
    if (count == lines.size()) lines.emplace_back();
    LineBuild& line = lines[count++];
    line.chars.clear();
    line.x = 0.0f;
    line.maxSize = 0.0f;
    return line;
  };
  newLine();
  auto breakLine = [&](float sizeOfBreak) {
    LineBuild& line = lines[count - 1];
    if (line.chars.empty()) line.maxSize = std::max(line.maxSize, sizeOfBreak);
    newLine();
  };
  // Moves the characters after the last space of the current line onto a new line.
  auto wrap = [&]() -> bool {
    const std::size_t from = count - 1;
    const std::vector<Placed>& chars = lines[from].chars;
    auto space = std::find_if(chars.rbegin(), chars.rend(),
                              [](const Placed& p) { return IsSpace(p.glyph.code); });
    if (space == chars.rend()) return false;
    const auto cut = static_cast<std::size_t>(space.base() - chars.begin());  // after the space
    if (cut == chars.size()) return false;
    LineBuild& next = newLine();
    LineBuild& line = lines[from];  // newLine may have moved the lines
    const float shift = line.chars[cut].glyph.pen.x;
    for (std::size_t i = cut; i < line.chars.size(); ++i) {
      Placed moved = line.chars[i];
      moved.glyph.pen.x -= shift;
      next.maxSize = std::max(next.maxSize, moved.glyph.size);
      next.chars.push_back(moved);
    }
    next.x = line.x - shift;
    line.chars.resize(cut);
    return true;
  };

  for (const TextRun& run : runs) {
    const float size = run.size.value_or(style.size);
    if (run.kind == TextRun::Kind::LineBreak) {
      breakLine(size);
      continue;
    }
    const Color color = run.color.value_or(style.color);
    const bool bold = run.bold || style.bold;
    const bool italic = run.italic || style.italic;
    std::size_t i = 0;
    while (i < run.text.size()) {
      const char32_t c = NextCodePoint(run.text, i);
      if (c == U'\n') {
        breakLine(size);
        continue;
      }
      if (c == U'\r') continue;
      LineBuild& line = lines[count - 1];
      if (!line.chars.empty()) {
        const Placed& prev = line.chars.back();
        if (prev.glyph.size == size && prev.glyph.bold == bold) {
          line.x += font.Kerning(prev.glyph.code, c, bold) * size;
        }
      }
      const float advance = font.Advance(c, bold) * size;
      if (style.maxWidth > 0.0f && !IsSpace(c) && line.x + advance > style.maxWidth) wrap();
      LineBuild& current = lines[count - 1];
      Placed placed;
      placed.glyph = {c, {current.x, 0.0f}, size, color, bold, italic};
      placed.advance = advance;
      current.chars.push_back(placed);
      current.x += advance;
      current.maxSize = std::max(current.maxSize, size);
    }
  }

  // Vertical placement: the first line's top at y = 0, baselines going down.
  // Between two baselines: the upper line's descent, then this line's gap and ascent (for equal
  // sizes, exactly the font's line height), times the spacing.
  float baseline = 0.0f;
  float bottom = 0.0f;
  float widest = 0.0f;
  float previousSize = 0.0f;
  for (std::size_t l = 0; l < count; ++l) {
    LineBuild& build = lines[l];
    const float lineSize = build.maxSize > 0.0f ? build.maxSize : style.size;
    if (l == 0) {
      baseline = -font.Ascent() * lineSize;
    } else {
      baseline -= style.lineSpacing *
                  (font.Descent() * previousSize + (font.LineHeight() - font.Descent()) * lineSize);
    }
    previousSize = lineSize;
    bottom = baseline - font.Descent() * lineSize;
    float width = 0.0f;
    for (const Placed& p : build.chars) {
      if (!IsSpace(p.glyph.code)) width = p.glyph.pen.x + p.advance;
    }
    widest = std::max(widest, width);
    Line line;
    line.width = width;
    line.baseline = baseline;
    line.firstGlyph = glyphs_.size();
    const float alignShift = style.align == TextAlign::Left     ? 0.0f
                             : style.align == TextAlign::Center ? -0.5f * width
                                                                : -width;
    for (const Placed& p : build.chars) {
      if (IsSpace(p.glyph.code)) continue;
      Glyph glyph = p.glyph;
      glyph.pen = {glyph.pen.x + alignShift, baseline};
      glyphs_.push_back(glyph);
    }
    line.glyphCount = glyphs_.size() - line.firstGlyph;
    lines_.push_back(line);
  }

  const float height = -bottom;
  const float lift = style.verticalAlign == TextVerticalAlign::Top      ? 0.0f
                     : style.verticalAlign == TextVerticalAlign::Middle ? 0.5f * height
                                                                        : height;
  for (Glyph& glyph : glyphs_) glyph.pen.y += lift;
  for (Line& line : lines_) line.baseline += lift;
  const float left = style.align == TextAlign::Left     ? 0.0f
                     : style.align == TextAlign::Center ? -0.5f * widest
                                                        : -widest;
  size_ = {widest, height};
  min_ = {left, lift - height};
  if (glyphs_.empty()) {
    lines_.clear();
    size_ = min_ = glm::vec2(0.0f);
  }
}

}  // namespace engine
