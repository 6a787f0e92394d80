#pragma once

#include <cstddef>
#include <typeinfo>
#include <unordered_map>

namespace engine {

// dynamic_cast<T*>(component), remembered by the component's dynamic type: whether the cast
// succeeds, and where the T part lies, is the same for every object of one most-derived type,
// so the runtime's type search (and its name comparisons) runs once per type and T, and every
// later cast is a hash look-up and an offset. Used for every typed look-up of components (the
// contact interfaces are looked up on both objects of every contact). Each thread keeps its own
// table; the first cast of each type adds one entry.
template <typename T, typename C>
T* ComponentCast(C* component) {
  if (component == nullptr) return nullptr;
  struct Known {
    std::ptrdiff_t offset = 0;
    bool is = false;
  };
  thread_local std::unordered_map<const std::type_info*, Known> known;
  const std::type_info* type = &typeid(*component);
  auto it = known.find(type);
  if (it == known.end()) {
    T* cast = dynamic_cast<T*>(component);
    Known k;
    if (cast != nullptr) {
      k.is = true;
      k.offset = static_cast<const char*>(static_cast<const void*>(cast)) -
                 static_cast<const char*>(static_cast<const void*>(component));
    }
    it = known.emplace(type, k).first;
  }
  if (!it->second.is) return nullptr;
  return static_cast<T*>(
      static_cast<void*>(static_cast<char*>(static_cast<void*>(component)) + it->second.offset));
}

}  // namespace engine
