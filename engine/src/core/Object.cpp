#include "engine/core/Object.hpp"

#include <cassert>
#include <vector>

namespace engine {
namespace {

// Slot table of live objects. A slot's generation changes when its object dies, which
// invalidates every handle that still names the old generation. Generation 0 is never used.
struct Registry {
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots{Slot{}};  // slot 0 is reserved for "empty"
  std::vector<std::uint32_t> freeSlots;
  int nextInstanceId = 1;
};

Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& registry = GetRegistry();
  instanceId_ = registry.nextInstanceId++;
  if (registry.freeSlots.empty()) {
    slot_ = static_cast<std::uint32_t>(registry.slots.size());
    registry.slots.push_back({});
  } else {
    slot_ = registry.freeSlots.back();
    registry.freeSlots.pop_back();
  }
  Registry::Slot& s = registry.slots[slot_];
  s.object = this;
  generation_ = s.generation;
}

Object::~Object() {
  Registry& registry = GetRegistry();
  Registry::Slot& s = registry.slots[slot_];
  assert(s.object == this);
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  registry.freeSlots.push_back(slot_);
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
  Registry& registry = GetRegistry();
  if (slot >= registry.slots.size()) return nullptr;
  const Registry::Slot& s = registry.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
