/*
 * Checks the static random generator: seeded sequences, the limits and spread of float and integer
 * draws, and the making and hashing of unique ids. InitState fixes the sequence that Value and
 * Range draw from, while ids come from a separately chosen source, which may be default, seeded or
 * injected. Since this state is shared by the whole process, tests seed before drawing when they
 * need repeatable results, and the fixture resets it after each one.
 */
#include "engine/core/Random.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

class RandomTest : public ::testing::Test {
 protected:
  // Without this, a seeded or injected id source would carry over into the next test in the same
  // process.
  void TearDown() override { Random::Reset(); }
};

// Interleaves the three kinds of draw, so a change in how much state any of them consumes shifts
// the values after it. Integers below 1000 convert to float exactly, so comparing the results with
// == is sound.
std::vector<float> MixedDraws(int count) {
  std::vector<float> draws;
  for (int i = 0; i < count; ++i) {
    draws.push_back(Random::Value());
    draws.push_back(Random::Range(-5.0f, 5.0f));
    draws.push_back(static_cast<float>(Random::Range(0, 1000)));
  }
  return draws;
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
  Random::InitState(42);
  const std::vector<float> first = MixedDraws(200);
  Random::InitState(42);
  EXPECT_EQ(MixedDraws(200), first);
  Random::InitState(43);
  EXPECT_NE(MixedDraws(200), first);
}

// Pinned against an independent reference implementation of xoshiro128** seeded through
// splitmix64 with Lemire's bounded draw: a change here changes every seeded run.
TEST_F(RandomTest, SeededSequenceIsPortable) {
  Random::InitState(12345);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 100));
  EXPECT_THAT(draws, ElementsAre(53, 58, 47, 94, 29, 11, 33, 80));
}

TEST_F(RandomTest, ValueStaysInTheUnitInterval) {
  Random::InitState(7);
  for (int i = 0; i < 100000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    // The top end is included, unlike in the integer Range.
    ASSERT_LE(v, 1.0f);
  }
}

struct FloatRange {
  float min;
  float max;
};

class RandomFloatRangeTest : public RandomTest, public ::testing::WithParamInterface<FloatRange> {};

TEST_P(RandomFloatRangeTest, StaysInsideBothEnds) {
  const auto [min, max] = GetParam();
  // The ends may be given in reverse, as in the case {5, -5}, so they are sorted before checking.
  const float lo = std::min(min, max);
  const float hi = std::max(min, max);
  Random::InitState(99);
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::Range(min, max);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
  }
}

// The equal ends must always give 2. For -FLT_MAX to FLT_MAX, max - min overflows to infinity in
// float, so a plain min + (max - min) * t would leave the range.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRangeTest,
                         ::testing::Values(FloatRange{0.0f, 1.0f}, FloatRange{-0.1f, 0.3f},
                                           FloatRange{-3.5f, -1.25f}, FloatRange{2.0f, 2.0f},
                                           FloatRange{5.0f, -5.0f}, FloatRange{1e-8f, 1e8f},
                                           FloatRange{-FLT_MAX, FLT_MAX}));

// With only two representable floats in the range, both ends must come up: the range is
// inclusive at the top as well as the bottom.
TEST_F(RandomTest, FloatRangeReachesBothEnds) {
  for (const float min : {1.0f, -1.0f, 1000.0f}) {
    // The target is above every min here, so this is the next float up; for -1 that is a value
    // slightly closer to zero.
    const float max = std::nextafter(min, 1e9f);
    Random::InitState(5);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Random::Range(min, max));
    EXPECT_THAT(seen, ElementsAre(min, max)) << "range [" << min << ", " << max << "]";
  }
}

// Each end of [0, 1] has a 2^-24 chance per draw. Seed 95 was found by search to produce both
// within its first 2^20 draws, which keeps the test short and deterministic.
TEST_F(RandomTest, ValueAndRangeProduceTheirExactEnds) {
  constexpr int kDraws = 1 << 20;
  for (const auto& [min, max] : {std::pair{0.0f, 1.0f}, std::pair{-0.1f, 0.3f}}) {
    Random::InitState(95);
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < kDraws && !(sawMin && sawMax); ++i) {
      // Value is tested for [0, 1] and Range for the other pair, both from the same seed. The
      // comparisons below are exact, so a draw that merely rounds near an end does not count.
      const float v = (min == 0.0f && max == 1.0f) ? Random::Value() : Random::Range(min, max);
      sawMin = sawMin || v == min;
      sawMax = sawMax || v == max;
    }
    EXPECT_TRUE(sawMin) << "[" << min << ", " << max << "]";
    EXPECT_TRUE(sawMax) << "[" << min << ", " << max << "]";
  }
}

struct IntRange {
  int min;
  int max;
  std::set<int> expected;  // every value a draw may and must produce; empty: only check bounds
};

class RandomIntRangeTest : public RandomTest, public ::testing::WithParamInterface<IntRange> {};

TEST_P(RandomIntRangeTest, CoversMinToMaxExclusive) {
  const IntRange& c = GetParam();
  Random::InitState(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(c.min, c.max);
    // When max is not above min, no value satisfies both bounds; Range then returns min, as the
    // cases {5, 5}, {5, 4} and {10, -10} expect.
    if (c.max > c.min) {
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
    }
    seen.insert(v);
  }
  if (!c.expected.empty()) {
    // Equality also demands that every listed value turned up. With at most six values and 2000
    // draws a miss is very unlikely, and the fixed seed makes the outcome repeatable.
    EXPECT_EQ(seen, c.expected);
  }
}

// INT_MIN to INT_MAX spans 2^32 - 1 values, a width that does not fit in an int and is too many to
// list, so its set is empty and only the bounds are checked.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRange{0, 1, {0}}, IntRange{0, 2, {0, 1}},
                                           IntRange{-3, 3, {-3, -2, -1, 0, 1, 2}},
                                           IntRange{5, 5, {5}}, IntRange{5, 4, {5}},
                                           IntRange{10, -10, {10}}, IntRange{INT_MIN, INT_MAX, {}},
                                           IntRange{INT_MAX - 1, INT_MAX, {INT_MAX - 1}},
                                           IntRange{INT_MIN, INT_MIN + 2, {INT_MIN, INT_MIN + 1}}));

// A biased reduction (plain modulo of a narrow draw, off-by-one spans) shows up as a skewed count.
TEST_F(RandomTest, IntRangeIsUniform) {
  Random::InitState(11);
  std::map<int, int> counts;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 10)];
  ASSERT_EQ(counts.size(), 10u);
  for (const auto& [value, count] : counts) {
    // Each value is expected 10000 times, give or take 1000. The standard deviation is about 95,
    // so an even generator stays far inside the limit.
    EXPECT_NEAR(count, kDraws / 10, kDraws / 100) << "value " << value;
  }
}

TEST_F(RandomTest, SeededUniqueIdsAreReproducible) {
  Random::UseSeededUniqueIds(2024);
  std::vector<UniqueId> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::NewUniqueId());

  Random::UseSeededUniqueIds(2024);
  std::vector<UniqueId> again;
  for (int i = 0; i < 5; ++i) again.push_back(Random::NewUniqueId());
  EXPECT_EQ(again, first);

  Random::UseSeededUniqueIds(2025);
  EXPECT_NE(Random::NewUniqueId(), first[0]);

  // Compares the raw byte arrays, since std::array supplies the ordering that std::set needs.
  const std::set<std::array<std::uint8_t, 16>> distinct = {
      first[0].bytes, first[1].bytes, first[2].bytes, first[3].bytes, first[4].bytes};
  EXPECT_EQ(distinct.size(), 5u);
}

TEST_F(RandomTest, UniqueIdsCarryTheVersion4Layout) {
  // The default source has to come first, because seeding stays in effect until the source is
  // changed or reset.
  for (bool seeded : {false, true}) {
    if (seeded) Random::UseSeededUniqueIds(1);
    const UniqueId id = Random::NewUniqueId();
    // The high half of byte 6 holds the version, 4, and the top two bits of byte 8 are binary 10,
    // so that byte lies between 0x80 and 0xBF.
    EXPECT_EQ(id.bytes[6] >> 4, 4) << "seeded " << seeded;
    EXPECT_EQ(id.bytes[8] >> 6, 2) << "seeded " << seeded;
  }
}

TEST_F(RandomTest, DefaultUniqueIdsDiffer) {
  EXPECT_NE(Random::NewUniqueId(), Random::NewUniqueId());
}

TEST_F(RandomTest, InjectedSourceIsUsedUntilReset) {
  UniqueId fixed;
  // Byte 6 becomes 0xAB, whose high half is not 4. The injected id is therefore returned
  // unaltered, and an id in the version 4 layout can never equal it by chance.
  fixed.bytes.fill(0xAB);
  Random::SetUniqueIdSource([fixed] { return fixed; });
  EXPECT_EQ(Random::NewUniqueId(), fixed);
  EXPECT_EQ(Random::NewUniqueId(), fixed);

  Random::Reset();
  EXPECT_NE(Random::NewUniqueId(), fixed);

  Random::SetUniqueIdSource([fixed] { return fixed; });
  // Passing null drops the injected source, so ids are generated again without a full Reset.
  Random::SetUniqueIdSource(nullptr);
  EXPECT_NE(Random::NewUniqueId(), fixed);
}

TEST_F(RandomTest, UniqueIdHashDependsOnEveryByte) {
  // Hashing to 32 bits allows collisions, so a seeded id is used to get the same result on every
  // run.
  Random::UseSeededUniqueIds(77);
  const UniqueId id = Random::NewUniqueId();
  const std::int32_t hash = Random::UniqueIdHash(id);
  EXPECT_EQ(Random::UniqueIdHash(id), hash);
  for (std::size_t i = 0; i < id.bytes.size(); ++i) {
    UniqueId changed = id;
    // XOR with a nonzero constant always changes the byte, and starting from a fresh copy means
    // just one of the 16 differs each time.
    changed.bytes[i] ^= 0x5A;
    EXPECT_NE(Random::UniqueIdHash(changed), hash) << "byte " << i;
  }
}

}  // namespace
}  // namespace engine
