#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Text-to-value parsing with the rules the remote values and the level-settings funnel are
// written against: a culture-independent number grammar driven by style flags, the fixed
// integer form, and the true/false words.
//
// The number culture is always the invariant one: sign "+" / "-", decimal point ".", thousands
// separator ",", currency symbol "¤" (U+00A4), infinity "Infinity" / "-Infinity", not-a-number
// "NaN". The integer form stands for the device's current culture too, whose sign characters are
// the same on every device the game targets. Number white space is the ASCII set (tab, line
// feed, vertical tab, form feed, carriage return, space); NUL characters after a number are
// ignored. Every parser returns nullopt when the text does not match; none of them logs.
class NumberParsing {
 public:
  // Style flags for ParseFloat / ParseDouble; combine with |.
  enum Style : std::uint32_t {
    kNone = 0,
    kAllowLeadingWhite = 1u << 0,
    kAllowTrailingWhite = 1u << 1,
    kAllowLeadingSign = 1u << 2,
    kAllowTrailingSign = 1u << 3,
    kAllowParentheses = 1u << 4,  // "(5)" is -5
    kAllowDecimalPoint = 1u << 5,
    kAllowThousands = 1u << 6,  // "," after the first digit and before the point, ignored
    kAllowExponent = 1u << 7,
    kAllowCurrencySymbol = 1u << 8,  // one "¤", before or after the digits
  };
  // White space around the number and a leading sign.
  static constexpr std::uint32_t kIntegerStyle =
      kAllowLeadingWhite | kAllowTrailingWhite | kAllowLeadingSign;
  // kIntegerStyle plus a decimal point and an exponent.
  static constexpr std::uint32_t kFloatStyle = kIntegerStyle | kAllowDecimalPoint | kAllowExponent;
  // Every style.
  static constexpr std::uint32_t kAnyStyle =
      kFloatStyle | kAllowTrailingSign | kAllowParentheses | kAllowThousands | kAllowCurrencySymbol;

  // The integer form: optional white space, an optional sign directly before the digits, ASCII
  // digits, optional white space. A decimal point, a thousands separator or a value outside the
  // type's range fails.
  static std::optional<std::int32_t> ParseInt32(std::string_view text);
  static std::optional<std::int64_t> ParseInt64(std::string_view text);

  // A decimal number under `styles`, rounded to the nearest value of the type. A magnitude too
  // large for the type gives an infinity and one too small gives a (signed) zero. Whatever the
  // styles, the infinity and not-a-number words are accepted in any letter case, with white
  // space (Unicode) around them and an optional sign before "Infinity" and "NaN".
  static std::optional<float> ParseFloat(std::string_view text, std::uint32_t styles);
  static std::optional<double> ParseDouble(std::string_view text, std::uint32_t styles);

  // "true" or "false" in any letter case, with Unicode white space and NUL characters around.
  static std::optional<bool> ParseBool(std::string_view text);
};
