/*
 * Checks that random picks depend on the seeded unique-id source and not on the general generator,
 * and that they stay within the list. Both sources are global, so TearDown resets them after each
 * test.
 */
#include "util/RandomExt.hpp"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.hpp"

namespace {

class RandomExtTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Random::Reset(); }

  static std::vector<std::size_t> Picks(std::uint64_t seed, int count, std::size_t size) {
    engine::Random::UseSeededUniqueIds(seed);
    std::vector<std::size_t> picks;
    for (int i = 0; i < count; ++i) {
      engine::Random::Range(0.0f, 1.0f);  // unrelated draws between picks
      picks.push_back(HalvexExtension::RandomExt::RandomIndex(size));
    }
    return picks;
  }
};

TEST_F(RandomExtTest, PicksFollowTheUniqueIdSourceNotTheDrawsBefore) {
  const std::vector<std::size_t> first = Picks(5, 20, 7);
  // Puts the general generator in another state, so equal picks cannot come from it.
  engine::Random::InitState(999);
  const std::vector<std::size_t> again = Picks(5, 20, 7);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, Picks(6, 20, 7));
}

TEST_F(RandomExtTest, EveryElementCanBePickedAndNoneOutsideTheList) {
  engine::Random::UseSeededUniqueIds(11);
  std::vector<int> items = {10, 20, 30, 40};
  std::set<int> seen;
  // With four items and 200 draws a missing one is next to impossible, and the set seed makes the
  // outcome repeatable.
  for (int i = 0; i < 200; ++i) {
    const int item = HalvexExtension::RandomExt::RandomItem(items);
    seen.insert(item);
  }
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));
  // A list of one leaves index 0 as the only valid answer.
  EXPECT_EQ(HalvexExtension::RandomExt::RandomIndex(1), 0u);
}

}  // namespace
