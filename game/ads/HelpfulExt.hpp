#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/GameObject.hpp"

// Small generic operations over arrays and lists of the coffee break and other panels.
namespace HelpfulExt {

// Sets the active state of every element that is still alive, first to last.
inline void SetActiveElements(const std::vector<engine::GameObjectHandle>& objects, bool isActive) {
  for (const engine::GameObjectHandle& handle : objects) {
    if (engine::GameObject* object = handle.Get()) object->SetActive(isActive);
  }
}

// The first element that satisfies the predicate, or the element type's empty value.
template <typename T, typename Predicate>
T Find(const std::vector<T>& items, Predicate predicate) {
  for (const T& item : items) {
    if (predicate(item)) return item;
  }
  return T{};
}

// Calls the action on every element, first to last.
template <typename T, typename Action>
void ForEach(const std::vector<T>& items, Action action) {
  for (const T& item : items) action(item);
}

// True as soon as an element satisfies the predicate; false for a missing or empty list.
template <typename T, typename Predicate>
bool Contains(const std::vector<T>* items, Predicate predicate) {
  if (items == nullptr) return false;
  for (const T& item : *items) {
    if (predicate(item)) return true;
  }
  return false;
}

}  // namespace HelpfulExt
