#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Renderer.hpp"
#include "engine/render/TextLayout.hpp"

namespace engine {

class Font;

// World-space text in the object's local x-y plane, anchored at its origin by the alignment,
// transformed by its object. `size` is the em size in local units (a size of 1 shows capitals
// about 0.73 units tall). With rich text on, the markup of RichText colours, sizes and styles
// runs of the text; otherwise the text is literal.
//
// The layout is rebuilt only when the text or a style setting changes, and glyph pictures are
// cached in the font's atlas, so an unchanged text costs only its quads each frame.
class TextRenderer : public Renderer {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);

  const std::shared_ptr<Font>& GetFont() const { return style_.font; }
  void SetFont(std::shared_ptr<Font> font);
  float Size() const { return style_.size; }
  void SetSize(float size);
  const Color& GetColor() const { return style_.color; }
  void SetColor(const Color& color);
  TextAlign Align() const { return style_.align; }
  void SetAlign(TextAlign align);
  TextVerticalAlign VerticalAlign() const { return style_.verticalAlign; }
  void SetVerticalAlign(TextVerticalAlign align);
  float LineSpacing() const { return style_.lineSpacing; }
  void SetLineSpacing(float spacing);
  float MaxWidth() const { return style_.maxWidth; }
  void SetMaxWidth(float width);
  bool RichTextEnabled() const { return style_.richText; }
  void SetRichText(bool enabled);
  void SetBold(bool bold);
  void SetItalic(bool italic);
  const TextStyle& Style() const { return style_; }

  // The current layout (rebuilt first if stale); local units.
  const TextLayout& Layout();

  void Draw(DrawList& list, const RenderView& view) override;

 private:
  static TextStyle DefaultStyle();
  void MarkDirty() { dirty_ = true; }

  std::string text_;
  TextStyle style_ = DefaultStyle();
  TextLayout layout_;
  bool dirty_ = true;
};

}  // namespace engine
