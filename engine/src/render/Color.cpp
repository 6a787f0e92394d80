/*
 * Converts colours between float channels, hex text and names, and blends them. Parsing reports
 * bad input as an empty optional instead of substituting a colour. Hex output goes through ToByte,
 * which clamps and rounds, so a colour parsed by FromHex prints back as the same digits.
 */
#include "engine/render/Color.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::uint8_t ToByte(float channel) {
  // NaN is replaced first because std::clamp would let it through and lround has no defined result
  // for it. Rounding goes to the nearest byte: 0.5 gives 127.5, which becomes 128.
  const float clamped = std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f);
  return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr float kHalf = 128.0f / 255.0f;  // the 0x80 channel of the HTML names

// Here "green" is the half-intensity shade, while "lime" is Color::kGreen at full strength. Some
// colours appear under two names.
constexpr std::array kNamedColors{
    NamedColor{"black", Color::kBlack},
    NamedColor{"white", Color::kWhite},
    NamedColor{"red", Color::kRed},
    NamedColor{"green", Color{0.0f, kHalf, 0.0f, 1.0f}},
    NamedColor{"lime", Color::kGreen},
    NamedColor{"blue", Color::kBlue},
    NamedColor{"yellow", Color::kYellow},
    NamedColor{"cyan", Color::kCyan},
    NamedColor{"aqua", Color::kCyan},
    NamedColor{"magenta", Color::kMagenta},
    NamedColor{"fuchsia", Color::kMagenta},
    NamedColor{"grey", Color{kHalf, kHalf, kHalf, 1.0f}},
    NamedColor{"gray", Color{kHalf, kHalf, kHalf, 1.0f}},
    NamedColor{"orange", Color{1.0f, 165.0f / 255.0f, 0.0f, 1.0f}},
    NamedColor{"purple", Color{kHalf, 0.0f, kHalf, 1.0f}},
    NamedColor{"clear", Color::kClear},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts matter too: tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  // Accepts "#RRGGBB" or "#RRGGBBAA". This test also rejects empty text before front() is called.
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text.front() != '#') return std::nullopt;
  // Alpha starts at 1 and stays there when six digits are given. "#FF8000" yields 1, 128/255, 0
  // and alpha 1.
  std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
  const size_t count = (text.size() - 1) / 2;
  for (size_t i = 0; i < count; ++i) {
    const int hi = HexDigit(text[1 + 2 * i]);
    const int lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> Color::FromName(std::string_view name) {
  for (const NamedColor& entry : kNamedColors) {
    if (EqualsIgnoreCase(entry.name, name)) return entry.color;
  }
  return std::nullopt;
}

std::string Color::ToHex(bool withAlpha) const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  const std::array<float, 4> channels{r, g, b, a};
  for (size_t i = 0; i < (withAlpha ? 4u : 3u); ++i) {
    const std::uint8_t byte = ToByte(channels[i]);
    // High half first: byte 200 is 0xC8 and prints as "C8".
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
  return out;
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
  return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}

// Values of t outside 0 to 1 extrapolate: from 0.2 to 0.6 at t = 1.5 gives 0.8, and channels may
// leave the 0 to 1 range.
Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace engine
