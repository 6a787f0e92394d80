#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Linear RGBA colour with float channels, nominally 0..1. Arithmetic does not clamp, so sums and
// products may leave the range; conversions to bytes (ToHex) clamp.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static const Color kWhite;
  static const Color kBlack;
  static const Color kClear;  // transparent black
  static const Color kRed;
  static const Color kGreen;  // pure (0, 1, 0)
  static const Color kBlue;
  static const Color kYellow;
  static const Color kCyan;
  static const Color kMagenta;
  static const Color kGrey;  // (0.5, 0.5, 0.5)

  // "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits in either case; the '#' is required.
  static std::optional<Color> FromHex(std::string_view text);
  // HTML colour names as used in markup, lower or upper case: black, white, red, green
  // (#008000), lime (#00FF00), blue, yellow, cyan, aqua, magenta, fuchsia, grey, gray, orange,
  // purple, clear.
  static std::optional<Color> FromName(std::string_view name);
  // Upper-case "#RRGGBBAA", or "#RRGGBB" without alpha; channels clamped to 0..1 and rounded.
  std::string ToHex(bool withAlpha = true) const;

  // t clamped to [0, 1]; every channel including alpha is blended.
  static Color Lerp(const Color& from, const Color& to, float t);
  static Color LerpUnclamped(const Color& from, const Color& to, float t);

  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Channel-wise product (tinting).
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  friend Color operator*(float s, const Color& c) { return c * s; }
  Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }

  bool operator==(const Color&) const = default;
};

inline constexpr Color Color::kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::kBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::kYellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::kCyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::kGrey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace engine
