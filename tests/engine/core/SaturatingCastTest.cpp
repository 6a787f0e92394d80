/*
 * Runs one table of doubles through SaturatingCast for three integer types and compares each
 * result with the answer written in its row. The rows sit just inside and just outside the limits
 * of a type, with infinities and NaN added, so a changed bound or rounding rule fails under the
 * name of its row.
 */
#include "engine/core/SaturatingCast.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

struct CastCase {
  const char* name;
  double value;
  std::int32_t asInt;
  std::int64_t asLong;
  std::uint8_t asByte;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

class SaturatingCastTest : public ::testing::TestWithParam<CastCase> {};

TEST_P(SaturatingCastTest, TruncatesInRangeAndSaturatesOutside) {
  const CastCase& c = GetParam();
  EXPECT_EQ(SaturatingCast<std::int32_t>(c.value), c.asInt);
  EXPECT_EQ(SaturatingCast<std::int64_t>(c.value), c.asLong);
  EXPECT_EQ(SaturatingCast<std::uint8_t>(c.value), c.asByte);
  // Narrowing to float can move a value over the limit: 2147483647.0 becomes 2147483648.0f, as
  // floats just below that are 128 apart, and the cast must still give INT_MAX.
  EXPECT_EQ(SaturatingCast<std::int32_t>(static_cast<float>(c.value)), c.asInt) << "from float";
}

// A row can saturate for one type only: 256.0 fits both wider types but stops at 255 as a byte.
// NaN is near neither limit and is expected as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, SaturatingCastTest,
    ::testing::Values(CastCase{"Zero", 0.0, 0, 0, 0}, CastCase{"TruncatesDown", 2.9, 2, 2, 2},
                      CastCase{"TruncatesTowardZero", -2.9, -2, -2, 0},
                      CastCase{"Byte", 255.5, 255, 255, 255},
                      CastCase{"ByteOverflow", 256.0, 256, 256, 255},
                      CastCase{"IntMax", 2147483647.0, INT_MAX, 2147483647, 255},
                      CastCase{"JustBeyondIntMax", 2147483648.0, INT_MAX, 2147483648LL, 255},
                      CastCase{"IntMin", -2147483648.0, INT_MIN, -2147483648LL, 0},
                      CastCase{"BelowIntMin", -2147483649.0, INT_MIN, -2147483649LL, 0},
                      CastCase{"Huge", 1e30, INT_MAX, LLONG_MAX, 255},
                      CastCase{"HugeNegative", -1e30, INT_MIN, LLONG_MIN, 0},
                      CastCase{"Infinity", kInf, INT_MAX, LLONG_MAX, 255},
                      CastCase{"NegativeInfinity", -kInf, INT_MIN, LLONG_MIN, 0},
                      CastCase{"NaN", std::numeric_limits<double>::quiet_NaN(), 0, 0, 0}),
    [](const ::testing::TestParamInfo<CastCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
