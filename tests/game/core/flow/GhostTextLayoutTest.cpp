/*
 * Checks how rising numbers are spread around one spot: each gets its own place while earlier ones
 * are alive, and a full spot refuses more.
 */
#include "core/flow/GhostTextLayout.hpp"

#include <set>
#include <utility>

#include <gtest/gtest.h>

namespace {

constexpr double kLife = 0.7;

TEST(GhostTextLayoutTest, NumbersOnOneSpotFanOutApartAndAFullSpotDropsTheRest) {
  GhostTextLayout layout;
  std::set<std::pair<float, float>> places;
  for (int i = 0; i < GhostTextLayout::kMaxStacked; ++i) {
    const auto at = layout.Place({2.0f, 5.0f, 0.0f}, 1.0 + 0.01 * i, kLife);
    ASSERT_TRUE(at.has_value()) << i;
    EXPECT_GE(at->y, 5.0f);
    places.emplace(at->x, at->y);
  }
  EXPECT_EQ(places.size(), static_cast<std::size_t>(GhostTextLayout::kMaxStacked))
      << "every number rising at once has a place of its own";
  // The set is ordered by x first, so its first entry is the leftmost place, two side steps from
  // the centre.
  EXPECT_EQ(places.begin()->first, 2.0f - 2 * GhostTextLayout::kSideStep);
  // A point 0.1 away still counts as the same spot.
  EXPECT_FALSE(layout.Place({2.1f, 5.0f, 0.0f}, 1.1, kLife).has_value()) << "the spot is full";

  // Elsewhere there is room, and once the first numbers are gone the spot takes numbers again at
  // its centre.
  EXPECT_EQ(layout.Place({-3.0f, 1.0f, 0.0f}, 1.1, kLife), glm::vec3(-3.0f, 1.0f, 0.0f));
  EXPECT_EQ(layout.Place({2.0f, 5.0f, 0.0f}, 1.0 + kLife + 0.1, kLife),
            glm::vec3(2.0f, 5.0f, 0.0f));
}

}  // namespace
