/*
 * Supplies random floats, integers and unique ids from one shared state. The generator starts from
 * the device's entropy and InitState makes its sequence repeatable; Value and both Range overloads
 * draw from it, so a draw by one shifts what the others return later. Unique ids do not touch that
 * generator: they come from the installed source, or from the device when there is none. Reset
 * drops the source and reseeds the generator.
 */
#include "engine/core/Random.hpp"

#include <algorithm>
#include <random>
#include <utility>

namespace engine {
namespace {

// Advances the caller's state, so successive calls with the same variable give successive words.
constexpr std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Needs k from 1 to 31: with 0, the right shift would be by the full 32 bits, which is undefined.
constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

// xoshiro128** (Blackman and Vigna), state expanded from a 64-bit seed with splitmix64.
class Xoshiro128 {
 public:
  void Seed(std::uint64_t seed) {
    const std::uint64_t a = SplitMix64(seed);
    const std::uint64_t b = SplitMix64(seed);
    s_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
          static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    // The all-zero state is the generator's only fixed point.
    if (s_[0] == 0 && s_[1] == 0 && s_[2] == 0 && s_[3] == 0) s_[0] = 1;
  }

  std::uint32_t Next() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
  }

 private:
  std::array<std::uint32_t, 4> s_{1, 0, 0, 0};
};

std::uint64_t DeviceSeed64() {
  static std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) | device();
}

// Writes the version and variant bits of a random (version 4) UUID and leaves the other 122 bits
// alone: byte 6 0xAB becomes 0x4B and byte 8 0xFF becomes 0xBF.
void SetVersion4Layout(UniqueId& id) {
  id.bytes[6] = static_cast<std::uint8_t>((id.bytes[6] & 0x0F) | 0x40);
  id.bytes[8] = static_cast<std::uint8_t>((id.bytes[8] & 0x3F) | 0x80);
}

UniqueId DeviceUniqueId() {
  UniqueId id;
  for (std::size_t i = 0; i < id.bytes.size(); i += 8) {
    const std::uint64_t word = DeviceSeed64();
    for (std::size_t b = 0; b < 8; ++b)
      id.bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
  }
  SetVersion4Layout(id);
  return id;
}

struct RandomState {
  Xoshiro128 generator;
  Random::UniqueIdSource idSource;

  RandomState() { generator.Seed(DeviceSeed64()); }
};

RandomState& State() {
  static RandomState state;
  return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
  State().generator.Seed(seed);
}

float Random::Value() {
  // 24 bits fit a float's significand exactly, and dividing by 2^24 - 1 maps the extremes to
  // exactly 0 and 1, so both ends are reachable.
  const std::uint32_t bits = State().generator.Next() >> 8;
  return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float min, float max) {
  const float t = Value();
  if (t == 0.0f) return min;
  if (t == 1.0f) return max;
  // Interpolate in double so wide ranges cannot overflow, then keep rounding inside the bounds.
  const double value =
      static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
  // min may be larger than max; clamp needs its bounds in order.
  const auto [lo, hi] = std::minmax(min, max);
  return std::clamp(static_cast<float>(value), lo, hi);
}

int Random::Range(int min, int max) {
  // max is exclusive: Range(0, 10) gives 0 to 9. An empty or reversed range returns min without
  // drawing.
  if (max <= min) return min;
  // The full int range spans 4294967295, which overflows int but fits 32 unsigned bits.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-and-reject: unbiased, and only rejects when the low word is tiny.
  Xoshiro128& generator = State().generator;
  std::uint64_t product = static_cast<std::uint64_t>(generator.Next()) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    // This is 2^32 mod span. For span 10 it is 6, so low words 0 to 5 are drawn again and each
    // result keeps the same number of products. Being below span, it needs computing only when low
    // is too.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(generator.Next()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) +
                          static_cast<std::int64_t>(product >> 32));
}

UniqueId Random::NewUniqueId() {
  const UniqueIdSource& source = State().idSource;
  return source ? source() : DeviceUniqueId();
}

std::int32_t Random::UniqueIdHash(const UniqueId& id) {
  std::uint32_t hash = 0;
  for (std::size_t i = 0; i < id.bytes.size(); i += 4) {
    // Assembled byte by byte, so the hash does not depend on the machine's byte order.
    hash ^= static_cast<std::uint32_t>(id.bytes[i]) |
            (static_cast<std::uint32_t>(id.bytes[i + 1]) << 8) |
            (static_cast<std::uint32_t>(id.bytes[i + 2]) << 16) |
            (static_cast<std::uint32_t>(id.bytes[i + 3]) << 24);
  }
  return static_cast<std::int32_t>(hash);
}

void Random::SetUniqueIdSource(UniqueIdSource source) {
  State().idSource = std::move(source);
}

void Random::UseSeededUniqueIds(std::uint64_t seed) {
  // The lambda owns its state, so equal seeds replay equal ids and the shared generator is
  // unaffected.
  SetUniqueIdSource([state = seed]() mutable {
    UniqueId id;
    for (std::size_t i = 0; i < id.bytes.size(); i += 8) {
      const std::uint64_t word = SplitMix64(state);
      for (std::size_t b = 0; b < 8; ++b) {
        id.bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
      }
    }
    SetVersion4Layout(id);
    return id;
  });
}

void Random::Reset() {
  RandomState& state = State();
  state.idSource = nullptr;
  state.generator.Seed(DeviceSeed64());
}

}  // namespace engine
