#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ComponentCast.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Component;
class Scene;
class World;

// A scene object: a name, an active flag, a layer, a transform and a list of components.
// Created through World::CreateObject (or GameObject::Create) and owned by the World; its
// components are owned by it. Destroy is deferred to the end of the frame (see World).
//
// Activity: ActiveSelf() is the object's own flag; ActiveInHierarchy() is true when it and all
// of its ancestors are active. Components receive their lifecycle calls only while their
// object is active in the hierarchy (the order is documented in World.hpp).
class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  // Creates an object at the top level of the active scene (or under `parent`).
  static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  Scene* scene() const { return scene_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // True between a Destroy request and the end of the frame.
  bool IsDestroying() const { return destroying_; }

  // Adds a component. Awake and OnEnable run at once when the object is active in the
  // hierarchy (deferred to the end of a construction scope while one is open).
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  // First component of type T (or implementing interface T) on this object, or nullptr.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Calls `fn(T&)` on every component of this object that is a T (or implements interface T),
  // in list order: the walk of a contact handler over the other object. Safe against the list
  // changing under `fn`: components are removed only at the end of the frame, and one added by
  // `fn` is appended and visited in its turn. When `fn` returns bool, false ends the walk (the
  // caller died, say).
  template <typename T, typename Fn>
  void ForEachComponent(Fn&& fn) const {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      auto* t = ComponentCast<T>(components_[i].get());
      if (t == nullptr) continue;
      if constexpr (std::is_same_v<std::invoke_result_t<Fn&, T&>, bool>) {
        if (!fn(*t)) return;
      } else {
        fn(*t);
      }
    }
  }
  // This object first, then its descendants in tree order (depth first).
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_.Children()) {
      child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // Calls `fn(T&)` on what GetComponentsInChildren would list, in the same order, without
  // building the list. `fn` must not add or remove components or children in the tree.
  template <typename T, typename Fn>
  void ForEachComponentInChildren(Fn&& fn, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get())) fn(*t);
    }
    for (Transform* child : transform_.Children()) {
      child->gameObject().ForEachComponentInChildren<T>(fn, includeInactive);
    }
  }
  // This object, then its ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Whether any component ever attached here has an interface role (kept after removal).
  bool HasUiRoles() const { return uiRoles_ != 0; }

 private:
  friend class Transform;
  friend class World;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  // Recomputes activeInHierarchy for this subtree and runs enable/disable transitions.
  void RefreshActiveInHierarchy();

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;  // Destroy requested
  bool destroyed_ = false;   // destroy callbacks have run; freed at the end of this frame
  bool dontDestroyOnLoad_ = false;
  std::uint8_t uiRoles_ = 0;    // union of the attached components' interface roles
  std::size_t worldIndex_ = 0;  // position in World's object list
  Scene* scene_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

using GameObjectHandle = Handle<GameObject>;

}  // namespace engine
