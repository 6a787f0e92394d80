#include "engine/core/World.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/Scene.hpp"
#include "engine/core/Scheduler.hpp"

namespace engine {
namespace {
World* gCurrent = nullptr;
}  // namespace

World::World(Scheduler& scheduler)
    : scheduler_(scheduler), persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  assert(gCurrent == nullptr && "only one World may exist at a time");
  gCurrent = this;
}

World::~World() {
  // Destroy everything with full callbacks, roots first, until nothing is left.
  while (!objects_.empty()) {
    for (const auto& object : objects_) {
      if (object->transform().Parent() == nullptr) Destroy(*object);
    }
    ProcessDestroyed();
  }
  gCurrent = nullptr;
}

World& World::Current() {
  assert(gCurrent != nullptr && "no World: create an Engine first");
  return *gCurrent;
}

bool World::HasCurrent() {
  return gCurrent != nullptr;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  ref.worldIndex_ = objects_.size();
  ref.scene_ = activeScene_;
  objects_.push_back(std::move(object));
  if (parent != nullptr) ref.transform().SetParent(parent, false);
  return ref;
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->ActiveInHierarchy() && !object->IsDestroying() && object->Name() == name) {
      return object.get();
    }
  }
  return nullptr;
}

void World::DontDestroyOnLoad(GameObject& object) {
  Transform& root = object.transform().Root();
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = persistentScene_.get();
    t->gameObject().dontDestroyOnLoad_ = true;
    for (Transform* child : t->Children()) stack.push_back(child);
  }
}

void World::Register(Component& component) {
  component.registration_ = registrations_++;
}

void World::EnterPhaseLists() {
  if (starting_.empty()) return;
  CompactLists();
  const auto before = [](const Component* a, const Component* b) {
    return a->registration_ < b->registration_;
  };
  std::sort(starting_.begin(), starting_.end(), before);
  // Merged from the back into the list's own storage: no buffer is taken, so a steady stream of
  // pooled objects starting allocates nothing once the lists have grown to size.
  for (auto* list : {&updateList_, &fixedList_, &lateList_}) {
    const std::size_t kept = list->size();
    list->resize(kept + starting_.size());
    auto out = list->end();
    auto old = list->begin() + static_cast<std::ptrdiff_t>(kept);
    auto added = starting_.end();
    while (added != starting_.begin()) {
      if (old != list->begin() && before(added[-1], old[-1])) {
        *--out = *--old;
      } else {
        *--out = *--added;
      }
    }
  }
  starting_.clear();
}

void World::CallAwake(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  startList_.emplace_back(&c);
  c.startQueued_ = true;
  c.Awake();
}

void World::CallOnEnable(Component& c) {
  if (c.enabledCalled_ || !c.enabled_ || c.destroying_) return;
  c.enabledCalled_ = true;
  // A component dropped from the start list while inactive waits there again from now on.
  if (c.awoken_ && !c.started_ && !c.startQueued_) {
    startList_.emplace_back(&c);
    c.startQueued_ = true;
  }
  c.OnEnable();
}

void World::CallOnDisable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void World::Activate(Component& c) {
  if (c.destroying_) return;
  if (constructionDepth_ > 0) {
    heldBack_.emplace_back(&c);
    return;
  }
  CallAwake(c);
  // Awake may have deactivated the object or disabled the component.
  if (c.gameObject_->ActiveInHierarchy()) CallOnEnable(c);
}

void World::Deactivate(Component& c) {
  CallOnDisable(c);
  scheduler_.StopOwnedBy(c);
}

World::ConstructionScope::ConstructionScope(World& world) : world_(world) {
  ++world_.constructionDepth_;
}

World::ConstructionScope::~ConstructionScope() {
  if (--world_.constructionDepth_ > 0) return;
  // Components added while flushing (by Awake) run at once, as depth is 0 again.
  std::vector<ComponentHandle> held = std::move(world_.heldBack_);
  world_.heldBack_.clear();
  for (const ComponentHandle& h : held) {
    Component* c = h.Get();
    if (c == nullptr || c->destroying_ || !c->gameObject_->ActiveInHierarchy()) continue;
    world_.Activate(*c);
  }
}

void World::RunPendingStarts() {
  if (startList_.empty()) return;
  // Start may create components whose Awake (or OnEnable) appends to startList_: walk by index.
  // One that is not active and enabled leaves the list; its next OnEnable queues it again, so
  // idle pooled copies are not walked at every call.
  for (std::size_t i = 0; i < startList_.size(); ++i) {
    Component* c = startList_[i].Get();
    if (c == nullptr) continue;
    c->startQueued_ = false;
    if (c->started_ || c->destroying_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    starting_.push_back(c);
    c->Start();
  }
  startList_.clear();
  EnterPhaseLists();
}

void World::RunPhase(std::vector<Component*>& list, std::uint8_t bit, void (Component::*fn)()) {
  // Components added during the phase are not called until their Start has run.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c == nullptr || !c->started_ || c->destroying_ || !c->IsActiveAndEnabled()) continue;
    (c->*fn)();
    if ((c->phases_ & bit) == 0 && list[i] == c) {
      list[i] = nullptr;  // the class does not override this phase
      listsDirty_ = true;
    }
  }
}

void World::RunFixedUpdate() {
  RunPhase(fixedList_, Component::kFixedBit, &Component::FixedUpdate);
}
void World::RunUpdate() {
  RunPhase(updateList_, Component::kUpdateBit, &Component::Update);
}
void World::RunLateUpdate() {
  RunPhase(lateList_, Component::kLateBit, &Component::LateUpdate);
}

void World::Destroy(GameObject& object) {
  if (object.destroying_) return;
  object.destroying_ = true;
  pendingObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroying_ || component.destroyRequested_) return;
  component.destroyRequested_ = true;
  pendingComponents_.emplace_back(&component);
}

void World::DestroyImmediate(GameObject& object) {
  Destroy(object);
  ProcessDestroyed();
}

void World::UnloadObjectsOf(const Scene& scene) {
  for (const auto& object : objects_) {
    if (object->scene_ == &scene && object->transform().Parent() == nullptr) Destroy(*object);
  }
  ProcessDestroyed();
}

namespace {
// The subtree of `root` in tree order (depth first, parents before children). `stack` is
// scratch space.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out,
                    std::vector<Transform*>& stack) {
  stack.clear();
  stack.push_back(&root.transform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    out.push_back(&t->gameObject());
    const auto& children = t->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
}
}  // namespace

void World::RunDestroyCallbacks(Component& c) {
  c.destroying_ = true;
  CallOnDisable(c);
  scheduler_.StopOwnedBy(c);
  if (c.awoken_) {
    c.awoken_ = false;
    c.OnDestroy();
  }
  scheduler_.StopOwnedBy(c);  // in case OnDestroy started something
}

void World::ProcessDestroyed() {
  if (pendingObjects_.empty() && pendingComponents_.empty()) return;
  // The lists come from the world's scratch space (taken, so that a nested call made from a
  // destroy callback gets lists of its own) and go back to it, emptied, at the end.
  Scratch scratch = std::move(destroyScratch_);
  std::vector<GameObjectHandle>& doomedRoots = scratch.doomedRoots;
  std::vector<ComponentHandle>& doomedComponents = scratch.doomedComponents;
  std::vector<GameObject*>& subtree = scratch.subtree;
  std::vector<Transform*>& stack = scratch.stack;
  std::vector<GameObjectHandle>& handles = scratch.handles;
  // Callbacks may request more destruction: loop until nothing new is pending.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // Swapped, so the pending list keeps the scratch list's storage for the next requests.
    std::vector<ComponentHandle>& components = scratch.components;
    components.clear();
    components.swap(pendingComponents_);
    for (const ComponentHandle& h : components) {
      Component* c = h.Get();
      if (c == nullptr || c->destroying_) continue;
      RunDestroyCallbacks(*c);
      doomedComponents.push_back(h);
    }
    std::vector<GameObjectHandle>& objects = scratch.objects;
    objects.clear();
    objects.swap(pendingObjects_);
    for (const GameObjectHandle& h : objects) {
      GameObject* root = h.Get();
      if (root == nullptr || root->destroyed_) continue;
      subtree.clear();
      CollectSubtree(*root, subtree, stack);
      handles.assign(subtree.begin(), subtree.end());
      // OnDisable for the whole subtree first, then OnDestroy, as a tree goes down together.
      for (const GameObjectHandle& oh : handles) {
        GameObject* o = oh.Get();
        if (o == nullptr || o->destroyed_) continue;
        o->destroying_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
          Component& c = *o->components_[i];
          c.destroying_ = true;
          CallOnDisable(c);
          scheduler_.StopOwnedBy(c);
        }
      }
      for (const GameObjectHandle& oh : handles) {
        GameObject* o = oh.Get();
        if (o == nullptr || o->destroyed_) continue;
        o->destroyed_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i)
          RunDestroyCallbacks(*o->components_[i]);
      }
      doomedRoots.push_back(h);
    }
  }
  // Phase lists drop every doomed component in one pass, while the memory is still valid.
  for (auto* list : {&updateList_, &fixedList_, &lateList_, &starting_}) {
    std::erase_if(*list, [](Component* c) { return c == nullptr || c->destroying_; });
  }
  listsDirty_ = false;
  for (const ComponentHandle& h : doomedComponents) {
    Component* c = h.Get();
    if (c == nullptr) continue;
    auto& owned = c->gameObject_->components_;
    owned.erase(std::find_if(owned.begin(), owned.end(),
                             [c](const std::unique_ptr<Component>& p) { return p.get() == c; }));
  }
  for (const GameObjectHandle& h : doomedRoots) {
    GameObject* root = h.Get();
    if (root == nullptr) continue;
    root->transform().DetachFromParent();
    subtree.clear();
    CollectSubtree(*root, subtree, stack);
    // Free children before parents; anything added to the tree during the callbacks goes too.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
      GameObject* o = *it;
      for (const auto& c : o->components_) {
        if (!c->destroying_) RunDestroyCallbacks(*c);
      }
      for (auto* list : {&updateList_, &fixedList_, &lateList_, &starting_}) {
        if (!o->destroyed_)
          std::erase_if(*list, [o](Component* c) { return &c->gameObject() == o; });
      }
      o->transform().children_.clear();
      const std::size_t index = o->worldIndex_;
      assert(objects_[index].get() == o);
      std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
      if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
      }
      objects_.pop_back();
    }
  }
  doomedRoots.clear();
  doomedComponents.clear();
  scratch.components.clear();
  scratch.objects.clear();
  subtree.clear();
  handles.clear();
  destroyScratch_ = std::move(scratch);
}

void World::CompactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  for (auto* list : {&updateList_, &fixedList_, &lateList_}) {
    std::erase(*list, static_cast<Component*>(nullptr));
  }
}

}  // namespace engine
