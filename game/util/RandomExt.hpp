#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace HalvexExtension {

// The utility library's random pick. Every pick first reseeds the shared engine::Random
// generator from a fresh unique identifier, then draws one index uniformly, so picks follow the
// unique-id source (seeded runs and tests that set a source repeat them exactly) rather than
// whatever draws happened before. Main thread only.
class RandomExt {
 public:
  RandomExt() = delete;

  // Reseeds the shared generator from a fresh unique id.
  static void ReseedFromUniqueId();
  // A uniform index in [0, count) after reseeding; count must be at least 1.
  static std::size_t RandomIndex(std::size_t count);

  // One element picked uniformly; the list must not be empty (a programming error).
  template <typename T>
  static T& RandomItem(std::vector<T>& items) {
    assert(!items.empty() && "RandomItem needs at least one element");
    return items[RandomIndex(items.size())];
  }
  template <typename T>
  static const T& RandomItem(const std::vector<T>& items) {
    assert(!items.empty() && "RandomItem needs at least one element");
    return items[RandomIndex(items.size())];
  }
};

}  // namespace HalvexExtension
