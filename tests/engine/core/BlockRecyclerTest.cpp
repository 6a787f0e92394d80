#include "engine/core/BlockRecycler.hpp"

#include <cstddef>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct SizeCase {
  std::size_t size;
  std::size_t sameClass;  // another size the same block may serve
  bool recycled;
};

class BlockRecyclerTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BlockRecyclerTest, AReleasedBlockServesTheNextRequestOfItsClass) {
  SizeCase c = GetParam();
  c.recycled = c.recycled && BlockRecycler::kRecycles;  // sanitizer builds hand every block back
  // The recycler keeps its blocks for the whole process, so whatever ran before may have left
  // spares of this class: the counts are taken relative to the store as this block finds it.
  void* block = BlockRecycler::Allocate(c.size);
  const std::size_t whileLive = BlockRecycler::Spare(c.size);
  std::memset(block, 0xab, c.size);  // the whole requested size is usable
  BlockRecycler::Release(block, c.size);
  EXPECT_EQ(BlockRecycler::Spare(c.size), c.recycled ? whileLive + 1 : 0u);
  void* again = BlockRecycler::Allocate(c.sameClass);
  if (c.recycled) {
    EXPECT_EQ(again, block);
    EXPECT_EQ(BlockRecycler::Spare(c.size), whileLive);
  }
  std::memset(again, 0xcd, c.sameClass);
  BlockRecycler::Release(again, c.sameClass);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockRecyclerTest,
                         ::testing::Values(SizeCase{1, 64, true}, SizeCase{64, 1, true},
                                           SizeCase{65, 128, true}, SizeCase{200, 193, true},
                                           SizeCase{2048, 1985, true},
                                           SizeCase{2049, 4000, false}));

TEST(BlockRecyclerTest, BlocksOfDifferentClassesAreKeptApart) {
  if (!BlockRecycler::kRecycles) GTEST_SKIP() << "blocks are not recycled in this build";
  void* small = BlockRecycler::Allocate(40);
  void* large = BlockRecycler::Allocate(300);
  BlockRecycler::Release(small, 40);
  BlockRecycler::Release(large, 300);
  void* large2 = BlockRecycler::Allocate(300);
  void* small2 = BlockRecycler::Allocate(40);
  EXPECT_EQ(large2, large);
  EXPECT_EQ(small2, small);
  // Many live at once are distinct blocks.
  std::vector<void*> live;
  for (int i = 0; i < 16; ++i) live.push_back(BlockRecycler::Allocate(100));
  for (std::size_t i = 0; i < live.size(); ++i) {
    for (std::size_t j = i + 1; j < live.size(); ++j) EXPECT_NE(live[i], live[j]);
  }
  for (void* p : live) BlockRecycler::Release(p, 100);
  BlockRecycler::Release(small2, 40);
  BlockRecycler::Release(large2, 300);
}

}  // namespace
}  // namespace engine
