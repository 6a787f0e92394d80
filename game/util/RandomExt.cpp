/*
 * Draws a list index from the shared engine generator. The reseed replaces that generator's state,
 * so later draws made elsewhere follow from it as well.
 */
#include "util/RandomExt.hpp"

#include <cstdint>

#include "engine/core/Random.hpp"

namespace HalvexExtension {

void RandomExt::ReseedFromUniqueId() {
  const engine::UniqueId id = engine::Random::NewUniqueId();
  engine::Random::InitState(static_cast<std::uint32_t>(engine::Random::UniqueIdHash(id)));
}

std::size_t RandomExt::RandomIndex(std::size_t count) {
  assert(count > 0 && "RandomIndex needs at least one element");
  ReseedFromUniqueId();
  // Range works on int, so count must fit in one.
  const int index = engine::Random::Range(0, static_cast<int>(count));
  return static_cast<std::size_t>(index);
}

}  // namespace HalvexExtension
