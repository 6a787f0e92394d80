#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Identity of a live engine object (scene object or component). Every object gets a
// process-unique instance number and a slot in the liveness registry, so that handles can
// tell when it is gone (see Handle). Objects are neither copyable nor movable: their address
// is their identity for the whole of their life.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique, increasing instance number (never reused within a process).
  int GetInstanceID() const { return instanceId_; }

  // Slot and generation in the liveness registry; used by Handle.
  std::uint32_t RegistrySlot() const { return slot_; }
  std::uint32_t RegistryGeneration() const { return generation_; }

  // Looks an object up by slot and generation; nullptr when it has been destroyed. Inline:
  // every handle read goes through it, many times per contact and per frame.
  static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slotCount_) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  // The registry's slot table as Resolve reads it, republished whenever the table grows; plain
  // zero-initialised pointers, so a lookup before the table exists finds nothing.
  static inline const Slot* slots_ = nullptr;
  static inline std::uint32_t slotCount_ = 0;
  friend struct ObjectRegistry;

  int instanceId_;
  std::uint32_t slot_;
  std::uint32_t generation_;
};

}  // namespace engine
