#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/TextLayout.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

class Font;

// An interface text laid out inside its rectangle: aligned horizontally and vertically, wrapped
// at the rectangle's width unless wrapping is off, with a line spacing multiplier. With rich text
// on (the default) the markup of RichText applies: <size=N> (canvas units, not changed by best
// fit), <color=#RRGGBB>, <b>, <i>, and "\n" breaks lines. Tag colours replace the text colour;
// the tint and canvas-group alpha still apply to them.
//
// Best fit picks the largest whole font size from BestFitMinSize to BestFitMaxSize at which the
// laid-out block fits the rectangle (the minimum when none does); otherwise FontSize is used.
//
// Not a raycast target by default, so a label does not take presses from the button under it.
// The layout is rebuilt only when the text, a setting or the rectangle's size changes.
class Text final : public Graphic {
 public:
  Text() : Graphic(false) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);

  // nullptr: the engine's default font.
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<Font> font);

  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  bool BestFit() const { return bestFit_; }
  void SetBestFit(bool enabled);
  float BestFitMinSize() const { return bestFitMin_; }
  float BestFitMaxSize() const { return bestFitMax_; }
  // Sizes below 1 are raised to 1; a minimum above the maximum is lowered to it.
  void SetBestFitSizes(float minSize, float maxSize);
  void SetBestFitMaxSize(float maxSize) { SetBestFitSizes(bestFitMin_, maxSize); }

  TextAlign Align() const { return align_; }
  TextVerticalAlign VerticalAlign() const { return verticalAlign_; }
  void SetAlignment(TextAlign align, TextVerticalAlign verticalAlign);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool RichTextEnabled() const { return richText_; }
  void SetRichText(bool enabled);
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  bool Bold() const { return bold_; }
  void SetBold(bool bold);

  // The size in use: the best-fit result or FontSize.
  float ResolvedFontSize();
  // The block at the resolved size for the current rectangle, around the alignment anchor.
  const TextLayout& Layout();
  // Where the layout's anchor sits in `rect` for the current alignment.
  glm::vec2 AnchorIn(const Rect& rect) const;

  void Draw(DrawList& list, const Rect& rect) override;

 private:
  TextStyle StyleAt(float size, float width) const;
  void Refresh(glm::vec2 boxSize);
  void MarkDirty() { dirty_ = true; }

  std::string text_;
  std::shared_ptr<Font> font_;
  float fontSize_ = 36.0f;
  bool bestFit_ = false;
  float bestFitMin_ = 10.0f;
  float bestFitMax_ = 40.0f;
  TextAlign align_ = TextAlign::Center;
  TextVerticalAlign verticalAlign_ = TextVerticalAlign::Middle;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  bool wrap_ = true;
  bool bold_ = false;

  TextLayout layout_;
  float resolvedSize_ = 0.0f;
  glm::vec2 layoutBox_{-1.0f};
  Color layoutColor_;
  bool dirty_ = true;
};

}  // namespace engine
