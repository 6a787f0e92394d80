#include "engine/core/GameObject.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/UiRevision.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

// A copy of a short list kept on the stack (most objects have a few components and children),
// so activating a pooled copy allocates nothing; a longer list spills to the heap.
template <typename T, std::size_t N>
class ShortCopy {
 public:
  template <typename Range, typename Convert>
  ShortCopy(const Range& range, Convert convert) : size_(range.size()) {
    T* out = inline_.data();
    if (size_ > N) {
      spill_.resize(size_);
      out = spill_.data();
    }
    for (const auto& item : range) *out++ = convert(item);
  }
  const T* begin() const { return size_ > N ? spill_.data() : inline_.data(); }
  const T* end() const { return begin() + size_; }

 private:
  std::array<T, N> inline_{};
  std::vector<T> spill_;
  std::size_t size_;
};

}  // namespace

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  if (HasUiRoles()) UiRevision::Bump();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  uiRoles_ |= c.UiRoles();
  if (c.UiRoles() != 0) UiRevision::Bump();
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
  if (Transform* parent = transform_.Parent()) scene_ = parent->gameObject().scene_;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy_;
  const bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (HasUiRoles()) UiRevision::Bump();  // every object of the subtree that changes comes here
  // Handlers may add components or re-parent: walk copies, and re-check state as we go.
  const ShortCopy<ComponentHandle, 8> components(
      components_, [](const std::unique_ptr<Component>& c) { return ComponentHandle(c.get()); });
  for (const ComponentHandle& h : components) {
    Component* c = h.Get();
    if (c == nullptr || activeInHierarchy_ != now) continue;
    if (now) {
      world_.Activate(*c);
    } else {
      world_.Deactivate(*c);
    }
  }
  const ShortCopy<Transform*, 8> children(transform_.Children(), [](Transform* t) { return t; });
  for (Transform* child : children) {
    if (child->Parent() == &transform_) child->gameObject().RefreshActiveInHierarchy();
  }
}

}  // namespace engine
