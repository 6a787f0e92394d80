#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A first-in first-out queue in one ring of slots. Unlike std::deque, which allocates a block
// at the back and frees one at the front as items pass through, it allocates only when it holds
// more items than ever before (the ring doubles), so a queue that items keep cycling through
// (a pool's idle copies) costs nothing in the steady state. T must be default-constructible and
// movable; a removed slot is reset to T{}.
template <typename T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  std::size_t capacity() const { return slots_.size(); }

  template <typename... Args>
  T& emplace_back(Args&&... args) {
    if (count_ == slots_.size()) Grow();
    T& slot = slots_[(head_ + count_) % slots_.size()];
    slot = T(std::forward<Args>(args)...);
    ++count_;
    return slot;
  }

  T& front() {
    assert(count_ > 0);
    return slots_[head_];
  }
  const T& front() const {
    assert(count_ > 0);
    return slots_[head_];
  }

  // The item `index` places behind the front (0: the front).
  const T& operator[](std::size_t index) const {
    assert(index < count_);
    return slots_[(head_ + index) % slots_.size()];
  }

  void pop_front() {
    assert(count_ > 0);
    slots_[head_] = T{};
    head_ = (head_ + 1) % slots_.size();
    --count_;
  }

  void clear() {
    for (std::size_t i = 0; i < count_; ++i) slots_[(head_ + i) % slots_.size()] = T{};
    head_ = 0;
    count_ = 0;
  }

 private:
  void Grow() {
    std::vector<T> grown(slots_.empty() ? 8 : 2 * slots_.size());
    for (std::size_t i = 0; i < count_; ++i) {
      grown[i] = std::move(slots_[(head_ + i) % slots_.size()]);
    }
    slots_ = std::move(grown);
    head_ = 0;
  }

  std::vector<T> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace engine
