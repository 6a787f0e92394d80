/*
 * Keeps a string and its style and turns them into a text layout only when one is needed. The
 * setters store a value and mark the layout dirty; Layout() rebuilds it on the next request and
 * Draw() goes through Layout(), so several changes before a draw cost one rebuild.
 */
#include "engine/render/TextRenderer.hpp"

#include "engine/render/DrawList.hpp"
#include "engine/render/Font.hpp"

namespace engine {

TextStyle TextRenderer::DefaultStyle() {
  TextStyle style;
  style.size = 1.0f;
  return style;
}

void TextRenderer::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = std::string(text);
  MarkDirty();
}

void TextRenderer::SetFont(std::shared_ptr<Font> font) {
  style_.font = std::move(font);
  MarkDirty();
}

void TextRenderer::SetSize(float size) {
  if (size == style_.size) return;
  style_.size = size;
  MarkDirty();
}

void TextRenderer::SetColor(const Color& color) {
  if (color == style_.color) return;
  style_.color = color;
  MarkDirty();
}

void TextRenderer::SetAlign(TextAlign align) {
  style_.align = align;
  MarkDirty();
}

void TextRenderer::SetVerticalAlign(TextVerticalAlign align) {
  style_.verticalAlign = align;
  MarkDirty();
}

void TextRenderer::SetLineSpacing(float spacing) {
  style_.lineSpacing = spacing;
  MarkDirty();
}

void TextRenderer::SetMaxWidth(float width) {
  style_.maxWidth = width;
  MarkDirty();
}

void TextRenderer::SetRichText(bool enabled) {
  style_.richText = enabled;
  MarkDirty();
}

void TextRenderer::SetBold(bool bold) {
  style_.bold = bold;
  MarkDirty();
}

void TextRenderer::SetItalic(bool italic) {
  style_.italic = italic;
  MarkDirty();
}

// The reference is to the member that the next rebuild overwrites, so fetch it again after
// changing the text or style.
const TextLayout& TextRenderer::Layout() {
  if (dirty_) {
    layout_.Build(text_, style_);
    dirty_ = false;
  }
  return layout_;
}

void TextRenderer::Draw(DrawList& list, const RenderView&) {
  const TextLayout& layout = Layout();
  if (layout.Empty()) return;
  // The text is added at the local origin, so this transform alone places it. Without the matching
  // pop, later draws in the list would inherit it.
  list.PushTransform(LocalToWorld2D());
  list.AddText(layout, {0.0f, 0.0f}, Shade(Color::kWhite));
  list.PopTransform();
}

}  // namespace engine
