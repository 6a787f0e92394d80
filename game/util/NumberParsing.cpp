/*
 * Turns text into numbers and booleans without locale, exceptions or shared state. Floating-point
 * text goes through ScanNumber, which reduces it to a sign, significant digits and a power of ten,
 * and then through ToFloating, which rounds that to the wanted type; the infinity and NaN words
 * are tried only when the scan fails. Integers have their own stricter scanner that checks the
 * range digit by digit. Booleans compare words, first as given and then trimmed.
 */
#include "util/NumberParsing.hpp"

#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace {

constexpr std::string_view kCurrencySymbol = "\xC2\xA4";  // U+00A4 in UTF-8

bool IsNumberWhite(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reading past the end gives NUL, which no branch of the scanners accepts, so their loops stop
// there without a separate bounds check.
char At(std::string_view text, std::size_t i) {
  return i < text.size() ? text[i] : '\0';
}

// True as well when nothing is left, so it doubles as the end-of-text test.
bool OnlyNulsFrom(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] != '\0') return false;
  }
  return true;
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Unicode white space as the text-trimming rules know it (separators, the ASCII controls
// tab to carriage return, next line and no-break space).
bool IsUnicodeWhite(char32_t c) {
  return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Decodes the UTF-8 sequence of `length` bytes at `text[from]`; U+FFFF (never white) when it is
// not a well-formed sequence.
char32_t DecodeAt(std::string_view text, std::size_t from, std::size_t length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[from + i]); };
  const unsigned char lead = byte(0);
  std::size_t expected = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    expected = 1, c = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    expected = 2, c = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    expected = 3, c = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    expected = 4, c = lead & 0x07u;
  }
  // A stray continuation byte leaves `expected` at 0, and a length that disagrees with the lead
  // byte is refused too. The backward trim relies on this, since it guesses where a sequence
  // starts.
  if (expected == 0 || expected != length) return 0xFFFF;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0xFFFF;
    c = (c << 6) | (byte(i) & 0x3Fu);
  }
  return c;
}

std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // An invalid lead byte counts as one byte; DecodeAt then gives U+FFFF for it and trimming stops.
  return 1;
}

// Trims whole UTF-8 sequences from both ends and returns a view into the same text. `alsoNul` adds
// NUL to the trimmed characters, which ParseBool needs.
std::string_view TrimUnicodeWhite(std::string_view text, bool alsoNul) {
  const auto trims = [&](char32_t c) { return IsUnicodeWhite(c) || (alsoNul && c == 0); };
  while (!text.empty()) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text.front()));
    // The length test comes first, so a sequence cut off by the end of the text is never read past
    // it.
    if (length > text.size() || !trims(DecodeAt(text, 0, length))) break;
    text.remove_prefix(length);
  }
  while (!text.empty()) {
    // Steps back over at most three continuation bytes to find the lead byte of the last
    // character.
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
      --start;
    }
    if (!trims(DecodeAt(text, start, text.size() - start))) break;
    text.remove_suffix(text.size() - start);
  }
  return text;
}

// A scanned decimal number: `digits` (no leading zeros, empty for zero) times ten to `exponent`.
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

// The number grammar under `styles`: leading part (white space, sign or "(", currency), digits
// with point and thousands separators, exponent, trailing part (white space, sign, ")",
// currency), then only NULs. White space is not allowed right after a leading sign unless a
// currency symbol has been read.
std::optional<DecimalNumber> ScanNumber(std::string_view text, std::uint32_t styles) {
  using S = NumberParsing::Style;
  DecimalNumber number;
  bool sawSign = false;
  bool openParen = false;
  bool sawCurrency = false;
  bool currencyLeft = (styles & S::kAllowCurrencySymbol) != 0;
  std::size_t p = 0;

  // Leading part. Its items may come in varied order, but one sign or "(" at most and one currency
  // symbol at most.
  for (;; ++p) {
    const char ch = At(text, p);
    // "- 5" stops at the space and then fails for want of a digit, while the same text with the
    // currency symbol after the sign may go on.
    const bool whiteAllowed = (styles & S::kAllowLeadingWhite) != 0 && (!sawSign || sawCurrency);
    if (IsNumberWhite(ch) && whiteAllowed) continue;
    if ((styles & S::kAllowLeadingSign) != 0 && !sawSign && (ch == '+' || ch == '-')) {
      sawSign = true;
      number.negative = ch == '-';
    } else if (ch == '(' && (styles & S::kAllowParentheses) != 0 && !sawSign) {
      sawSign = true;
      openParen = true;
      number.negative = true;
    } else if (currencyLeft && text.substr(p).starts_with(kCurrencySymbol)) {
      sawCurrency = true;
      currencyLeft = false;
      // One byte less than the symbol, because the loop's own ++p steps over the last one.
      p += kCurrencySymbol.size() - 1;
    } else {
      break;
    }
  }

  bool sawDigit = false;
  bool sawPoint = false;
  std::int64_t fractionDigits = 0;
  for (;; ++p) {
    const char ch = At(text, p);
    if (IsDigit(ch)) {
      sawDigit = true;
      // Leading zeros are dropped here but still counted below as fraction digits: "0.05" gives
      // digits "5" and fractionDigits 2, so 5 times ten to -2.
      if (ch != '0' || !number.digits.empty()) number.digits += ch;
      if (sawPoint) ++fractionDigits;
    } else if (ch == '.' && (styles & S::kAllowDecimalPoint) != 0 && !sawPoint) {
      sawPoint = true;
    } else if (ch == ',' && (styles & S::kAllowThousands) != 0 && sawDigit && !sawPoint) {
      // A group separator carries no value.
    } else {
      break;
    }
  }
  if (!sawDigit) return std::nullopt;

  std::int64_t exponent = 0;
  if (const char ch = At(text, p); (ch == 'e' || ch == 'E') && (styles & S::kAllowExponent) != 0) {
    const std::size_t mark = p;
    ++p;
    bool negativeExponent = false;
    if (At(text, p) == '+') {
      ++p;
    } else if (At(text, p) == '-') {
      ++p;
      negativeExponent = true;
    }
    if (IsDigit(At(text, p))) {
      constexpr std::int64_t kCap = 1'000'000'000;  // far past any finite double
      for (; IsDigit(At(text, p)); ++p) {
        // Once the cap is reached further digits are read but not added, so the exponent stays
        // below 10^10 and cannot overflow.
        if (exponent < kCap) exponent = exponent * 10 + (At(text, p) - '0');
      }
      if (negativeExponent) exponent = -exponent;
    } else {
      p = mark;  // "1e" or "1e+": the "e" is left for the trailing part, which refuses it
    }
  }

  for (;; ++p) {
    const char ch = At(text, p);
    if (IsNumberWhite(ch) && (styles & S::kAllowTrailingWhite) != 0) continue;
    // sawSign carries over from the leading part, so "-5-" and "(5)-" are refused.
    if ((styles & S::kAllowTrailingSign) != 0 && !sawSign && (ch == '+' || ch == '-')) {
      sawSign = true;
      number.negative = ch == '-';
    } else if (ch == ')' && openParen) {
      openParen = false;
    } else if (currencyLeft && text.substr(p).starts_with(kCurrencySymbol)) {
      currencyLeft = false;
      p += kCurrencySymbol.size() - 1;
    } else {
      break;
    }
  }
  // An unclosed "(" or any leftover character other than NUL fails the whole text.
  if (openParen || !OnlyNulsFrom(text, p)) return std::nullopt;

  // Trailing zeros move into the exponent: "1200" becomes 12 with exponent 2, and "1.50" becomes
  // 15 with exponent 1 - 2 = -1.
  while (!number.digits.empty() && number.digits.back() == '0') {
    number.digits.pop_back();
    ++exponent;
  }
  number.exponent = exponent - fractionDigits;
  return number;
}

// Rounds the scanned decimal to T by handing it to std::from_chars in the form "15e-1".
template <typename T>
T ToFloating(const DecimalNumber& number) {
  constexpr T kInfinity = std::numeric_limits<T>::infinity();
  T value = 0;
  if (!number.digits.empty()) {
    // The value lies in [10^(magnitude-1), 10^magnitude).
    const std::int64_t magnitude =
        static_cast<std::int64_t>(number.digits.size()) + number.exponent;
    // Finite doubles end near 10^308 and the smallest are near 10^-324, so beyond 400 either way
    // the answer is known without converting.
    if (magnitude > 400) {
      value = kInfinity;
    } else if (magnitude >= -400) {
      const std::string text = number.digits + "e" + std::to_string(number.exponent);
      const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
      // from_chars reports overflow and underflow with the same error and leaves `value`
      // unchanged, so the magnitude decides. As a float, "1e39" has magnitude 40 and gives
      // infinity; "1e-60" has magnitude -59 and gives zero.
      if (result.ec == std::errc::result_out_of_range) value = magnitude > 0 ? kInfinity : T(0);
    }
  }
  // Negating after the conversion keeps the sign of zero, so "-0" gives -0.0.
  return number.negative ? -value : value;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text, std::uint32_t styles) {
  if (const auto number = ScanNumber(text, styles)) return ToFloating<T>(*number);

  std::string_view word = TrimUnicodeWhite(text, false);
  if (EqualsIgnoreCase(word, "Infinity")) return std::numeric_limits<T>::infinity();
  if (EqualsIgnoreCase(word, "-Infinity")) return -std::numeric_limits<T>::infinity();
  if (EqualsIgnoreCase(word, "NaN")) return std::numeric_limits<T>::quiet_NaN();
  // Only one "+" is taken off, and "-Infinity" is not tried again, so "+-Infinity" fails.
  if (word.starts_with('+')) {
    word.remove_prefix(1);
    if (EqualsIgnoreCase(word, "Infinity")) return std::numeric_limits<T>::infinity();
    if (EqualsIgnoreCase(word, "NaN")) return std::numeric_limits<T>::quiet_NaN();
    return std::nullopt;
  }
  if (word.starts_with('-') && EqualsIgnoreCase(word.substr(1), "NaN")) {
    return std::numeric_limits<T>::quiet_NaN();
  }
  return std::nullopt;
}

// Collects the digits in the unsigned type, where the magnitude of the lowest negative value also
// fits, and applies the sign at the end.
template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
  using U = std::make_unsigned_t<T>;
  std::size_t p = 0;
  while (p < text.size() && IsNumberWhite(text[p])) ++p;
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
    negative = text[p] == '-';
    ++p;
  }
  if (!IsDigit(At(text, p))) return std::nullopt;

  // The negative side reaches one further: for 32 bits 2147483648 against 2147483647.
  const U limit = static_cast<U>(std::numeric_limits<T>::max()) + (negative ? 1u : 0u);
  U magnitude = 0;
  bool overflow = false;
  for (; p < text.size() && IsDigit(text[p]); ++p) {
    const U digit = static_cast<U>(text[p] - '0');
    // Tests before multiplying, so nothing wraps. With magnitude 214748364 and digit 8, the
    // positive limit gives 214748363 and overflows, while the negative limit gives 214748364 and
    // passes.
    if (overflow || magnitude > (limit - digit) / 10) {
      overflow = true;
    } else {
      magnitude = static_cast<U>(magnitude * 10 + digit);
    }
  }
  while (p < text.size() && IsNumberWhite(text[p])) ++p;
  if (overflow || !OnlyNulsFrom(text, p)) return std::nullopt;
  // Subtracting in the unsigned type wraps by definition, which yields the minimum value without a
  // signed overflow.
  return static_cast<T>(negative ? static_cast<U>(U{0} - magnitude) : magnitude);
}

}  // namespace

std::optional<std::int32_t> NumberParsing::ParseInt32(std::string_view text) {
  return ParseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> NumberParsing::ParseInt64(std::string_view text) {
  return ParseInteger<std::int64_t>(text);
}

std::optional<float> NumberParsing::ParseFloat(std::string_view text, std::uint32_t styles) {
  return ParseFloating<float>(text, styles);
}

std::optional<double> NumberParsing::ParseDouble(std::string_view text, std::uint32_t styles) {
  return ParseFloating<double>(text, styles);
}

std::optional<bool> NumberParsing::ParseBool(std::string_view text) {
  // The text is tried as given before the trimmed form.
  for (const std::string_view candidate : {text, TrimUnicodeWhite(text, true)}) {
    if (EqualsIgnoreCase(candidate, "true")) return true;
    if (EqualsIgnoreCase(candidate, "false")) return false;
  }
  return std::nullopt;
}
