/*
 * Lays out a string in its font and style and draws it, rebuilding the layout only when something
 * it depends on has changed. The setters call MarkDirty and do no layout themselves. Draw, Layout
 * and ResolvedFontSize go through Refresh, which rebuilds for the box it is given and, with best
 * fit on, searches for the largest whole size that fits.
 */
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SaturatingCast.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

// Slack for rounding in the layout's sums, so a block exactly as large as its box fits.
constexpr float kFitSlack = 0.01f;

}  // namespace

void Text::SetText(std::string_view text) {
  if (text_ == text) return;
  text_ = text;
  MarkDirty();
}

void Text::SetFont(std::shared_ptr<Font> font) {
  font_ = std::move(font);
  MarkDirty();
}

void Text::SetFontSize(float size) {
  fontSize_ = std::max(size, 1.0f);
  MarkDirty();
}

void Text::SetBestFit(bool enabled) {
  bestFit_ = enabled;
  MarkDirty();
}

void Text::SetBestFitSizes(float minSize, float maxSize) {
  // The maximum is settled first because it bounds the minimum: sizes 20 and 12 end as 12 and 12.
  // A clamp with its bounds crossed would be undefined.
  bestFitMax_ = std::max(maxSize, 1.0f);
  bestFitMin_ = std::clamp(minSize, 1.0f, bestFitMax_);
  MarkDirty();
}

void Text::SetAlignment(TextAlign align, TextVerticalAlign verticalAlign) {
  align_ = align;
  verticalAlign_ = verticalAlign;
  MarkDirty();
}

void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  MarkDirty();
}

void Text::SetRichText(bool enabled) {
  richText_ = enabled;
  MarkDirty();
}

void Text::SetWrap(bool wrap) {
  wrap_ = wrap;
  MarkDirty();
}

void Text::SetBold(bool bold) {
  bold_ = bold;
  MarkDirty();
}

TextStyle Text::StyleAt(float size, float width) const {
  TextStyle style;
  style.font = font_;
  style.size = size;
  style.color = GetColor();
  style.align = align_;
  style.verticalAlign = verticalAlign_;
  style.lineSpacing = lineSpacing_;
  // Zero is passed both when wrapping is off and when the box has no width to wrap to.
  style.maxWidth = wrap_ && width > 0.0f ? width : 0.0f;
  style.richText = richText_;
  style.bold = bold_;
  return style;
}

void Text::Refresh(glm::vec2 box) {
  // The colour is part of the built style, so a change of colour forces a rebuild even if nothing
  // marked the text dirty.
  if (!dirty_ && box == layoutBox_ && GetColor() == layoutColor_) return;
  dirty_ = false;
  layoutBox_ = box;
  layoutColor_ = GetColor();

  if (!bestFit_) {
    resolvedSize_ = fontSize_;
    layout_.Build(text_, StyleAt(resolvedSize_, box.x));
    return;
  }
  // Each probe rebuilds layout_, which afterwards holds the size tried last, not necessarily the
  // one chosen.
  const auto fits = [&](int size) {
    layout_.Build(text_, StyleAt(static_cast<float>(size), box.x));
    const glm::vec2 used = layout_.Size();
    return used.x <= box.x + kFitSlack && used.y <= box.y + kFitSlack;
  };
  // Rounding inwards keeps whole sizes within the limits: 10.2 to 20.7 searches 11 to 20. If no
  // whole size lies between them, as in 10.2 to 10.8, both ends become 11.
  const int lowest = SaturatingCast<int>(std::ceil(bestFitMin_));
  const int highest = std::max(lowest, SaturatingCast<int>(std::floor(bestFitMax_)));
  int chosen = highest;
  if (!fits(highest)) {
    // Largest fitting size below `highest`: `low` fits (or is the floor), `high` does not.
    int low = lowest;
    int high = highest;
    if (fits(low)) {
      // With low 10, high 20 and 13 the largest that fits, the probes are 15 (no), 12 (yes), 13
      // (yes) and 14 (no), which leaves low at 13.
      while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        (fits(mid) ? low : high) = mid;
      }
    }
    // If even the lowest size does not fit, it is used anyway and the text exceeds its box.
    chosen = low;
    // The last probe may have been a size that failed, so the layout is built again at the chosen
    // one.
    layout_.Build(text_, StyleAt(static_cast<float>(chosen), box.x));
  }
  resolvedSize_ = static_cast<float>(chosen);
}

float Text::ResolvedFontSize() {
  Refresh(rectTransform().LocalRect().Size());
  return resolvedSize_;
}

const TextLayout& Text::Layout() {
  Refresh(rectTransform().LocalRect().Size());
  return layout_;
}

glm::vec2 Text::AnchorIn(const Rect& rect) const {
  glm::vec2 anchor = rect.Center();
  if (align_ == TextAlign::Left) anchor.x = rect.x;
  if (align_ == TextAlign::Right) anchor.x = rect.XMax();
  // The y axis points up here, so the top edge is the larger y.
  if (verticalAlign_ == TextVerticalAlign::Top) anchor.y = rect.YMax();
  if (verticalAlign_ == TextVerticalAlign::Bottom) anchor.y = rect.y;
  return anchor;
}

void Text::Draw(DrawList& list, const Rect& rect) {
  Refresh(rect.Size());
  if (layout_.Empty()) return;
  Color tint = Tint();
  // The group's alpha is applied at draw time, so a change in it needs no new layout.
  tint.a *= CanvasGroup::AlphaAt(gameObject());
  list.AddText(layout_, AnchorIn(rect), tint);
}

}  // namespace engine
