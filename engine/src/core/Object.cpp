#include "engine/core/Object.hpp"

#include <cassert>
#include <vector>

namespace engine {

// Slot table of live objects. A slot's generation changes when its object dies, which
// invalidates every handle that still names the old generation. Generation 0 is never used.
struct ObjectRegistry {
  std::vector<Object::Slot> slots{Object::Slot{}};  // slot 0 is reserved for "empty"
  std::vector<std::uint32_t> freeSlots;
  int nextInstanceId = 1;

  void Publish() const {
    Object::slots_ = slots.data();
    Object::slotCount_ = static_cast<std::uint32_t>(slots.size());
  }
};

namespace {

ObjectRegistry& GetRegistry() {
  static ObjectRegistry registry;
  return registry;
}

}  // namespace

Object::Object() {
  ObjectRegistry& registry = GetRegistry();
  instanceId_ = registry.nextInstanceId++;
  if (registry.freeSlots.empty()) {
    slot_ = static_cast<std::uint32_t>(registry.slots.size());
    registry.slots.push_back({});
    registry.Publish();
  } else {
    slot_ = registry.freeSlots.back();
    registry.freeSlots.pop_back();
  }
  Slot& s = registry.slots[slot_];
  s.object = this;
  generation_ = s.generation;
}

Object::~Object() {
  ObjectRegistry& registry = GetRegistry();
  Slot& s = registry.slots[slot_];
  assert(s.object == this);
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  registry.freeSlots.push_back(slot_);
}

}  // namespace engine
