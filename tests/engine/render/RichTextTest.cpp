/*
 * Checks the parser that turns text with inline style tags into a flat list of runs, each a piece
 * of text or a line break with the style in force there. The tables pair markup with the expected
 * runs, built by Text and Break, and a single parameterised test compares them through both forms
 * of Parse. One table holds markup that is understood, the other markup that has to survive as
 * literal text. A last test checks that removing the tags follows the same rules. The PrintTo
 * functions make failures readable.
 */
#include "engine/render/RichText.hpp"

#include <ostream>

#include <gtest/gtest.h>

namespace engine {

// Internal linkage: found by argument-dependent lookup here without clashing with other tests.
static void PrintTo(const TextRun& run, std::ostream* os) {
  if (run.kind == TextRun::Kind::LineBreak) {
    *os << "{break";
  } else {
    *os << "{\"" << run.text << "\"";
  }
  // Size and colour are optional, so they are printed only when a tag set them. A run without them
  // is left to the defaults of whoever draws it.
  if (run.size) *os << " size=" << *run.size;
  if (run.color) *os << " color=" << run.color->ToHex();
  if (run.bold) *os << " b";
  if (run.italic) *os << " i";
  *os << "}";
}

namespace {

// Defaults on each field let a case name only what differs from plain text. Designated
// initialisers must follow the declaration order, so size comes before bold.
struct Style {
  std::optional<float> size = std::nullopt;
  std::optional<Color> color = std::nullopt;
  bool bold = false;
  bool italic = false;
};

// The values are passed by position. Bold and italic have the same type, so swapping those two in
// TextRun would still compile and quietly exchange them here.
TextRun Text(std::string text, Style style = {}) {
  return {TextRun::Kind::Text, std::move(text), style.size, style.color, style.bold, style.italic};
}

// A break has no text but still carries a style, and that style takes part in the comparison.
TextRun Break(Style style = {}) {
  return {TextRun::Kind::LineBreak, "", style.size, style.color, style.bold, style.italic};
}

const Style kBold{.bold = true};
const Style kItalic{.italic = true};
const Style kBoldItalic{.bold = true, .italic = true};

struct ParseCase {
  const char* name;
  const char* markup;
  std::vector<TextRun> runs;
};

// The suites below give no name generator, so tests are numbered and this is where the case name
// appears. Without it the test library would print the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.name;
}

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, ProducesRuns) {
  EXPECT_EQ(RichText::Parse(GetParam().markup), GetParam().runs) << GetParam().markup;
  // Into a list that held another text, parsed with every tag left open: the same runs, none of
  // the earlier styles.
  std::vector<TextRun> reused;
  RichText::Parse("<b><i><size=30><color=#00FF00>left open", reused);
  // This form has to replace the contents of the list, not append to it: the Empty case expects no
  // runs although the list held "left open" before.
  RichText::Parse(GetParam().markup, reused);
  EXPECT_EQ(reused, GetParam().runs) << GetParam().markup;
}

// Each kind of style nests on its own, so closings may come in any order, and closing a size or
// colour brings back the one around it. In "<b><b>x</b>y</b>z" the first closing leaves one bold
// open, so x and y have the same style and merge into "xy", while z is plain. Neighbouring text of
// equal style is joined, which is why "a<b></b>b<i></i>" is a single run. In the eight-digit
// colour, 80 is hexadecimal for 128, hence an alpha of 128 / 255.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, RichTextParse,
    ::testing::Values(
        ParseCase{"Empty", "", {}}, ParseCase{"Plain", "plain text", {Text("plain text")}},
        ParseCase{"ClaimButton",
                  "<size=40>CLAIM</size>\n120",
                  {Text("CLAIM", {.size = 40.0f}), Break(), Text("120")}},
        ParseCase{"FractionalSize", "<size=12.5>s</size>", {Text("s", {.size = 12.5f})}},
        ParseCase{"HexColour",
                  "<color=#FF0000>red</color> rest",
                  {Text("red", {.color = Color::kRed}), Text(" rest")}},
        ParseCase{"HexColourWithAlpha",
                  "<color=#00FF0080>x</color>",
                  {Text("x", {.color = Color{0.0f, 1.0f, 0.0f, 128.0f / 255.0f}})}},
        ParseCase{"NamedColour", "<color=white>w</color>", {Text("w", {.color = Color::kWhite})}},
        ParseCase{"QuotedColour", "<color=\"red\">q</color>", {Text("q", {.color = Color::kRed})}},
        ParseCase{"BoldAndItalic",
                  "<b>bold</b> and <i>it</i>",
                  {Text("bold", kBold), Text(" and "), Text("it", kItalic)}},
        ParseCase{"TagNamesIgnoreCase",
                  "<B>x</B><SIZE=3>y</Size>",
                  {Text("x", kBold), Text("y", {.size = 3.0f})}},
        ParseCase{
            "NestedStyles",
            "<size=20><b>a<i>b</i></b>c</size>",
            {Text("a", {.size = 20.0f, .bold = true}),
             Text("b", {.size = 20.0f, .bold = true, .italic = true}), Text("c", {.size = 20.0f})}},
        ParseCase{"NestedColoursRestoreTheOuter",
                  "<color=red>r<color=blue>b</color>r</color>",
                  {Text("r", {.color = Color::kRed}), Text("b", {.color = Color::kBlue}),
                   Text("r", {.color = Color::kRed})}},
        ParseCase{"NestedSizesRestoreTheOuter",
                  "<size=10>a<size=20>b</size>c</size>d",
                  {Text("a", {.size = 10.0f}), Text("b", {.size = 20.0f}),
                   Text("c", {.size = 10.0f}), Text("d")}},
        ParseCase{
            "RepeatedBoldNeedsTwoClosings", "<b><b>x</b>y</b>z", {Text("xy", kBold), Text("z")}},
        ParseCase{
            "ClosingsOutOfOrder", "<b><i>x</b>y</i>", {Text("x", kBoldItalic), Text("y", kItalic)}},
        ParseCase{"UnclosedAppliesToTheRest",
                  "a<b>x\ny",
                  {Text("a"), Text("x", kBold), Break(kBold), Text("y", kBold)}},
        ParseCase{"LineBreaksCarryTheStyle",
                  "<size=30>a\n\nb</size>",
                  {Text("a", {.size = 30.0f}), Break({.size = 30.0f}), Break({.size = 30.0f}),
                   Text("b", {.size = 30.0f})}},
        ParseCase{"EmptyStylesAreNotRuns", "a<b></b>b<i></i>", {Text("ab")}},
        ParseCase{"LogHelperForm",
                  "<b><color=yellow>msg</color></b>",
                  {Text("msg", {.color = Color::kYellow, .bold = true})}}));

// A tag that is not understood stays in the text and does not change the style, and it joins the
// text around it into one run. Closings count only against open tags: in "<b>x</b></b>" the second
// closing has nothing to close, so it becomes plain text. A "<" without a valid tag does not
// swallow a later one, so "1 <2 <b>x</b>" still makes x bold. A line break ends an unfinished tag,
// which leaves both halves as text.
INSTANTIATE_TEST_SUITE_P(
    MalformedStaysLiteral, RichTextParse,
    ::testing::Values(
        ParseCase{"SizeNotANumber", "<size=abc>x", {Text("<size=abc>x")}},
        ParseCase{"SizeWithUnit", "<size=40px>x", {Text("<size=40px>x")}},
        ParseCase{"SizeNegative", "<size=-4>x", {Text("<size=-4>x")}},
        ParseCase{"SizeZero", "<size=0>x", {Text("<size=0>x")}},
        ParseCase{"SizeEmpty", "<size=>x", {Text("<size=>x")}},
        ParseCase{"ShortHex", "<color=#12345>x</color>", {Text("<color=#12345>x</color>")}},
        ParseCase{"UnknownColourName", "<color=reddish>x", {Text("<color=reddish>x")}},
        ParseCase{"UnknownTag", "<u>x</u>", {Text("<u>x</u>")}},
        ParseCase{"ClosingWithoutOpening", "</b>x</size>", {Text("</b>x</size>")}},
        ParseCase{"ExtraClosing", "<b>x</b></b>", {Text("x", kBold), Text("</b>")}},
        ParseCase{"EmptyTag", "<>x", {Text("<>x")}},
        ParseCase{"SpaceInTag", "<b >x</ b>", {Text("<b >x</ b>")}},
        ParseCase{"LessThanInText", "a < b", {Text("a < b")}},
        ParseCase{"LessThanBeforeATag", "1 <2 <b>x</b>", {Text("1 <2 "), Text("x", kBold)}},
        ParseCase{"Unterminated", "x<b", {Text("x<b")}},
        ParseCase{"TagCannotSpanLines", "<size=10\n>x", {Text("<size=10"), Break(), Text(">x")}},
        ParseCase{"LiteralKeepsTheStyleAroundIt", "<b>a<u>b</b>", {Text("a<u>b", kBold)}}));

TEST(RichText, StripTagsKeepsTextAndLineBreaks) {
  struct Case {
    const char* markup;
    const char* plain;
  };
  for (const Case& c : {
           Case{"plain", "plain"},
           Case{"<size=40>CLAIM</size>\n120", "CLAIM\n120"},
           Case{"<color=#FF0000><b>Hit</b></color> <i>x</i>", "Hit x"},
           Case{"<u>keep</u> <b>a</b>", "<u>keep</u> a"},
           Case{"a < b\n<size=x>c", "a < b\n<size=x>c"},
           Case{"", ""},
       }) {
    // Adds the markup to a failure message, since the cases share one loop and one line number.
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(RichText::StripTags(c.markup), c.plain);
  }
}

}  // namespace
}  // namespace engine
