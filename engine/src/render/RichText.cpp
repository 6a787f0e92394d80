/*
 * Turns markup with b, i, size and color tags into a flat list of styled runs. Parser scans the
 * text once from left to right: tags change its stacks and counters, and each stretch of text or
 * line break is emitted with the style in force at that point. Whatever is not a valid tag stays
 * in the output as plain text, so bad markup shows up instead of vanishing. StripTags runs the
 * same parse and keeps only the characters.
 */
#include "engine/render/RichText.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

// The whole value has to be one finite positive number: "12.5" gives 12.5, while "18px" stops at
// 'p' short of the end and is refused, as are "0", "-3" and "inf".
std::optional<float> ParseSize(std::string_view v) {
  float size = 0.0f;
  const char* end = v.data() + v.size();
  const auto [ptr, ec] = std::from_chars(v.data(), end, size);
  if (ec != std::errc() || ptr != end || !std::isfinite(size) || size <= 0.0f) return std::nullopt;
  return size;
}

// Style stacks while parsing. Each tag kind has its own stack, so closings need not follow the
// order of openings.
class Parser {
 public:
  // Parses into `out`, which is emptied first.
  void Run(std::string_view markup, std::vector<TextRun>& out) {
    runs_ = &out;
    out.clear();
    // A reused Parser still holds the tags its last markup left open; without this reset they
    // would style the next text. Clearing keeps the capacity.
    sizes_.clear();
    colors_.clear();
    bold_ = 0;
    italic_ = 0;
    size_t i = 0;
    while (i < markup.size()) {
      const char c = markup[i];
      if (c == '\n') {
        // The break carries the current style, so a consumer can read a size from it even on an
        // empty line. Open tags stay in force across it.
        TextRun lineBreak = Styled();
        lineBreak.kind = TextRun::Kind::LineBreak;
        runs_->push_back(std::move(lineBreak));
        ++i;
      } else if (c == '<') {
        // A tag ends at the first '>'; a '<' or line break before it means this '<' is text.
        const size_t end = markup.find_first_of("<>\n", i + 1);
        if (end != std::string_view::npos && markup[end] == '>' &&
            ApplyTag(markup.substr(i + 1, end - i - 1))) {
          i = end + 1;
        } else {
          // Only the '<' is taken as text and scanning resumes right after it. For "<foo>" this
          // appends "<" and then "foo>", which AppendText joins into one run.
          AppendText(markup.substr(i, 1));
          ++i;
        }
      } else {
        const size_t end = std::min(markup.find_first_of("<\n", i), markup.size());
        AppendText(markup.substr(i, end - i));
        i = end;
      }
    }
    runs_ = nullptr;
  }

 private:
  TextRun Styled() const {
    TextRun run;
    if (!sizes_.empty()) run.size = sizes_.back();
    if (!colors_.empty()) run.color = colors_.back();
    run.bold = bold_ > 0;
    run.italic = italic_ > 0;
    return run;
  }

  // Extends the last run when the style is the same, so "a<b></b>b" gives a single run "ab". A
  // line break is never extended, so text after it starts a new run.
  void AppendText(std::string_view text) {
    TextRun run = Styled();
    if (!runs_->empty()) {
      TextRun& last = runs_->back();
      if (last.kind == TextRun::Kind::Text && last.size == run.size && last.color == run.color &&
          last.bold == run.bold && last.italic == run.italic) {
        last.text += text;
        return;
      }
    }
    run.text = text;
    runs_->push_back(std::move(run));
  }

  // Applies a recognised, well-formed tag and reports whether it was one.
  bool ApplyTag(std::string_view tag) {
    if (!tag.empty() && tag.front() == '/') {
      const std::string name = Lower(tag.substr(1));
      // A closing tag with nothing open returns false, so Run shows it as text.
      if (name == "b") return Close(bold_);
      if (name == "i") return Close(italic_);
      if (name == "size") return Pop(sizes_);
      if (name == "color") return Pop(colors_);
      return false;
    }

    const size_t eq = tag.find('=');
    // Without '=' only b and i are accepted; "<size>" has no value and stays text, and so does
    // "<b=1>", which fails the name checks further down.
    if (eq == std::string_view::npos) {
      const std::string name = Lower(tag);
      int* depth = name == "b" ? &bold_ : name == "i" ? &italic_ : nullptr;
      if (depth == nullptr) return false;
      ++*depth;
      return true;
    }

    const std::string name = Lower(tag.substr(0, eq));
    const std::string_view value = Unquote(tag.substr(eq + 1));
    if (name == "size") {
      const auto size = ParseSize(value);
      if (!size) return false;
      sizes_.push_back(*size);
      return true;
    }
    if (name == "color") {
      auto color = Color::FromHex(value);
      if (!color) color = Color::FromName(value);
      if (!color) return false;
      colors_.push_back(*color);
      return true;
    }
    return false;
  }

  static bool Close(int& depth) {
    if (depth == 0) return false;
    --depth;
    return true;
  }

  template <typename T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  std::vector<TextRun>* runs_ = nullptr;
  std::vector<float> sizes_;
  std::vector<Color> colors_;
  // Depth counters, not flags: in "<b><b>x</b>y" the y is still bold, because one opening remains.
  int bold_ = 0;
  int italic_ = 0;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup) {
  std::vector<TextRun> runs;
  Parser().Run(markup, runs);
  return runs;
}

// Replaces the contents of `out` but reuses its storage, unlike the overload that returns a new
// vector.
void RichText::Parse(std::string_view markup, std::vector<TextRun>& out) {
  // The tag stacks are kept from one parse to the next on this thread.
  thread_local Parser parser;
  parser.Run(markup, out);
}

std::string RichText::StripTags(std::string_view markup) {
  std::string plain;
  for (const TextRun& run : Parse(markup)) {
    if (run.kind == TextRun::Kind::LineBreak) {
      plain += '\n';
    } else {
      plain += run.text;
    }
  }
  return plain;
}

}  // namespace engine
