#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

// A non-owning reference to an engine object that knows when its target is gone.
// Get() returns nullptr once the target has been destroyed (at the end of the frame in which
// Destroy was requested), so "if the stored instance is alive" is `if (auto* t = h.Get())`.
// A handle costs two integers and never keeps its target alive.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target != nullptr) {
      const Object* object = AsObject(target);
      slot_ = object->RegistrySlot();
      generation_ = object->RegistryGeneration();
    }
  }
  Handle(T& target) : Handle(&target) {}

  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const {
    if (generation_ == 0) return nullptr;
    Object* object = Object::Resolve(slot_, generation_);
    return object == nullptr ? nullptr : FromObject(object);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  void Reset() { slot_ = 0, generation_ = 0; }

  // Same target identity (both empty counts as equal), whether or not it is still alive.
  friend bool operator==(const Handle& a, const Handle& b) {
    return a.slot_ == b.slot_ && a.generation_ == b.generation_;
  }

 private:
  static const Object* AsObject(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(target);
    } else {
      return dynamic_cast<const Object*>(target);
    }
  }
  static T* FromObject(Object* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(object);
    } else {
      return dynamic_cast<T*>(object);
    }
  }

  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;  // 0 means empty
};

}  // namespace engine
