#include "engine/core/BlockRecycler.hpp"

#include <array>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB

struct Store {
  std::array<std::vector<void*>, kClasses> free;
  ~Store();
};

// Set once the store is gone (static destruction): later releases go to the heap.
bool gStoreGone = false;

Store::~Store() {
  for (auto& list : free) {
    for (void* block : list) ::operator delete(block);
  }
  gStoreGone = true;
}

Store& TheStore() {
  static Store store;
  return store;
}

// Size class of `size`, or kClasses when it is served by the heap directly.
std::size_t ClassOf(std::size_t size) {
  const std::size_t c = (size + kGranule - 1) / kGranule;
  return c == 0 ? 0 : (c <= kClasses ? c - 1 : kClasses);
}

}  // namespace

void* BlockRecycler::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!kRecycles || c == kClasses || gStoreGone) return ::operator new(size);
  std::vector<void*>& list = TheStore().free[c];
  if (list.empty()) return ::operator new((c + 1) * kGranule);
  void* block = list.back();
  list.pop_back();
  return block;
}

void BlockRecycler::Release(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t c = ClassOf(size);
  if (!kRecycles || c == kClasses || gStoreGone) {
    ::operator delete(block);
    return;
  }
  try {
    TheStore().free[c].push_back(block);
  } catch (const std::bad_alloc&) {
    ::operator delete(block);
  }
}

std::size_t BlockRecycler::Spare(std::size_t size) {
  const std::size_t c = ClassOf(size);
  return !kRecycles || c == kClasses || gStoreGone ? 0 : TheStore().free[c].size();
}

}  // namespace engine
