/*
 * Keeps a game object's components registered with the world and switches them on and off with its
 * place in the hierarchy. An object counts as active when its own flag is set and its parent, if
 * any, is active too. SetActive and OnParentChanged both end in RefreshActiveInHierarchy, which
 * passes a change to the components first and then down through the children.
 */
#include "engine/GameObject.hpp"

#include "engine/Component.hpp"
#include "engine/Scheduler.hpp"
#include "engine/World.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  world_.Register(c);
  if (activeInHierarchy_) world_.Activate(c);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
  // A detached object has no parent to take a scene from and keeps the one it had.
  if (Transform* parent = transform_.Parent()) scene_ = parent->gameObject().scene_;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy_;
  const bool now = activeSelf_ && parentActive;
  // Children depend on this object only through this flag, so an unchanged result ends the walk
  // here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Handlers may add components or re-parent: walk copies, and re-check state as we go.
  std::vector<ComponentHandle> components;
  components.reserve(components_.size());
  for (const auto& c : components_) components.emplace_back(c.get());
  for (const ComponentHandle& h : components) {
    Component* c = h.Get();
    if (c == nullptr || activeInHierarchy_ != now) continue;
    if (now) {
      world_.Activate(*c);
    } else {
      world_.Deactivate(*c);
    }
  }
  const std::vector<Transform*> children = transform_.Children();
  for (Transform* child : children) {
    // A child that a handler moved away now follows its new parent.
    if (child->Parent() == &transform_) child->gameObject().RefreshActiveInHierarchy();
  }
}

}  // namespace engine
