#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"

// Base of scene components that exist once per scene load (ObjectManager, GameEndPanel,
// MoneyParticle, CameraMovement, CanvasManager): `class ObjectManager : public
// Singleton<ObjectManager>`.
//
// Instance() is found lazily. While the stored instance is alive it is returned; otherwise the
// active components of type T are collected: exactly one is stored, none leaves the store empty,
// and more than one is a scene mistake that is logged as an error and resolved by destroying the
// objects of all of them (at the end of the frame), leaving the store empty.
//
// The store is a Handle, so it empties itself when the scene that held the instance unloads.
// Main thread only.
template <typename T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* alive = instance_.Get()) return alive;
    instance_.Reset();
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    std::vector<T*> found = world.FindObjectsOfType<T>();
    if (found.size() == 1) {
      instance_ = found.front();
    } else if (found.size() > 1) {
      engine::Console::Error("You have more than one " + TypeName() +
                             " in the scene. You only need 1, it's a singleton!");
      for (T* copy : found) world.Destroy(copy->gameObject());
    }
    return instance_.Get();
  }
  static void SetInstance(T* instance) { instance_ = instance; }
  // Forgets the stored instance (tests; a new engine makes the old handle dead anyway).
  static void ResetInstance() { instance_.Reset(); }

  // The unqualified class name of T, as the error line shows it.
  static std::string TypeName() {
    int status = 0;
    const char* mangled = typeid(T).name();
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
  }

 protected:
  Singleton() = default;

 private:
  static inline engine::Handle<T> instance_;
};
