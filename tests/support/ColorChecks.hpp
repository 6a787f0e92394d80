#pragma once

#include <gtest/gtest.h>

#include "engine/render/Color.hpp"

namespace testing_support {

// Every channel of `actual` within 1e-5 of `expected`'s.
inline void ExpectColorNear(const engine::Color& actual, const engine::Color& expected) {
  constexpr float kEps = 1e-5f;
  EXPECT_NEAR(actual.r, expected.r, kEps);
  EXPECT_NEAR(actual.g, expected.g, kEps);
  EXPECT_NEAR(actual.b, expected.b, kEps);
  EXPECT_NEAR(actual.a, expected.a, kEps);
}

}  // namespace testing_support
