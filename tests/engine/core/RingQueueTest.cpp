#include "engine/core/RingQueue.hpp"

#include <deque>
#include <memory>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The ring against std::deque through growth and wrap-around: the same items in the same order.
TEST(RingQueueTest, KeepsFirstInFirstOutThroughGrowthAndWrapAround) {
  RingQueue<int> ring;
  std::deque<int> reference;
  int next = 0;
  // Uneven bursts of pushes and pops move the head around a ring that grows on the way.
  for (int round = 0; round < 40; ++round) {
    for (int i = 0; i < (round % 7) + 3; ++i) {
      ring.emplace_back(next);
      reference.push_back(next++);
    }
    for (int i = 0; i < (round % 5) + 1 && !reference.empty(); ++i) {
      ASSERT_EQ(ring.front(), reference.front()) << "round " << round;
      ring.pop_front();
      reference.pop_front();
    }
    ASSERT_EQ(ring.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i) ASSERT_EQ(ring[i], reference[i]);
  }
  while (!reference.empty()) {
    ASSERT_EQ(ring.front(), reference.front());
    ring.pop_front();
    reference.pop_front();
  }
  EXPECT_TRUE(ring.empty());
}

TEST(RingQueueTest, ItemsCyclingThroughDoNotGrowTheRing) {
  RingQueue<int> ring;
  for (int i = 0; i < 20; ++i) ring.emplace_back(i);
  const std::size_t capacity = ring.capacity();
  for (int i = 20; i < 5000; ++i) {
    ring.pop_front();
    ring.emplace_back(i);
  }
  EXPECT_EQ(ring.capacity(), capacity);
  EXPECT_EQ(ring.front(), 4980);
}

TEST(RingQueueTest, RemovedItemsAreReleasedAtOnce) {
  RingQueue<std::shared_ptr<int>> ring;
  auto item = std::make_shared<int>(7);
  ring.emplace_back(item);
  ring.emplace_back(item);
  EXPECT_EQ(item.use_count(), 3);
  ring.pop_front();
  EXPECT_EQ(item.use_count(), 2) << "a popped slot does not keep its item";
  ring.clear();
  EXPECT_EQ(item.use_count(), 1);
  EXPECT_TRUE(ring.empty());
}

}  // namespace
}  // namespace engine
