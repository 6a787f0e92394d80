#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.hpp"

namespace engine {

// One piece of laid-out rich text: a stretch of text in one style, or a line break. A line break
// carries the style in effect where it occurs, so the renderer can size that line.
struct TextRun {
  enum class Kind { Text, LineBreak };

  Kind kind = Kind::Text;
  std::string text;            // empty for a line break
  std::optional<float> size;   // none: the text component's own size
  std::optional<Color> color;  // none: the text component's own colour
  bool bold = false;
  bool italic = false;

  bool operator==(const TextRun&) const = default;
};

// The markup of interface texts:
//   <size=N>...</size>        N a positive number ("40", "12.5")
//   <color=V>...</color>      V is #RRGGBB, #RRGGBBAA or a name known to Color::FromName; the
//                             value may be wrapped in double quotes
//   <b>...</b>  <i>...</i>
// and "\n" for a line break. Tag names are case-insensitive. Tags nest; each kind closes its own
// most recent opening, so "<b><i>x</b>y</i>" is accepted. A tag that is unknown, has a bad value,
// or closes something that is not open is kept as literal text, as is a '<' without a '>'.
// Openings left unclosed at the end simply apply to the rest of the text.
class RichText {
 public:
  RichText() = delete;

  // Adjacent text in the same style is merged into one run; no run has empty text.
  static std::vector<TextRun> Parse(std::string_view markup);
  // The same into `out` (emptied first; its storage reused, so a text parsed again every time it
  // changes allocates nothing once it has grown).
  static void Parse(std::string_view markup, std::vector<TextRun>& out);
  // The text without its markup: text runs joined, line breaks as "\n".
  static std::string StripTags(std::string_view markup);
};

}  // namespace engine
