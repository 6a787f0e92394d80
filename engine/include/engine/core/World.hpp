#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

class Scene;
class Scheduler;

// Owns every scene object and drives the component lifecycle.
//
// Lifecycle of a component
//   Awake      once, as soon as the component exists on an object that is active in the
//              hierarchy (at AddComponent, or when its object first becomes active). Inside a
//              construction scope (scene and template building) Awake and OnEnable are held
//              back until the whole tree is built, then run in the order the components
//              were added.
//   OnEnable   after Awake, and whenever the component or its object becomes enabled/active.
//   Start      once, before the component's first FixedUpdate or Update, at the next
//              "pending starts" point of the frame while it is enabled and active.
//   FixedUpdate / Update / LateUpdate   every physics step / every frame, while enabled and
//              active and started. Only classes that override them are called.
//   OnDisable  when the component or its object stops being enabled/active, and before
//              OnDestroy. Deactivating an object also stops the routines and delayed calls of
//              its components.
//   OnDestroy  at the end of the frame in which Destroy was requested (if Awake ran).
//
// Order within one frame (Engine::RunFrame)
//   1. main-thread tasks posted from other threads; systems' BeginFrame (input)
//   2. pending starts
//   3. for each physics step due (none at time scale 0; backlog clamped):
//        FixedUpdate, systems' FixedStep (physics, then contact dispatch), fixed-step waits,
//        pending starts
//   4. Update (components existing at the start of the phase), systems' Update (tweens)
//   5. routines and delayed calls due this frame
//   6. LateUpdate, systems' LateUpdate
//   7. systems' Render
//   8. end of frame: end-of-frame waits, deferred destruction, then a requested scene load
//
// Destruction is always deferred to step 8, so destroying, deactivating or spawning inside
// any callback (contacts included) is safe. Handles to a destroyed object or component
// report it gone from then on.
class World {
 public:
  explicit World(Scheduler& scheduler);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running Engine.
  static World& Current();
  static bool HasCurrent();

  GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Requests destruction of the object and its subtree at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroys at once. Only for use outside the frame's walks (tests, shutdown).
  void DestroyImmediate(GameObject& object);
  // Moves the object's root into the persistent scene, which scene loads never unload.
  void DontDestroyOnLoad(GameObject& object);

  Scene* ActiveScene() const { return activeScene_; }
  Scene& PersistentScene() { return *persistentScene_; }
  void SetActiveScene(Scene* scene) { activeScene_ = scene; }
  // Destroys every object of `scene` now (used by the scene manager at the end of a frame).
  void UnloadObjectsOf(const Scene& scene);

  // Every component of type T on live objects, in object creation order.
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& object : objects_) {
      if (object->IsDestroying() || (!includeInactive && !object->ActiveInHierarchy())) continue;
      object->GetComponents(out);
    }
    return out;
  }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (object->IsDestroying() || (!includeInactive && !object->ActiveInHierarchy())) continue;
      if (T* t = object->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // First active object with this name.
  GameObject* Find(std::string_view name) const;
  std::size_t ObjectCount() const { return objects_.size(); }

  // While alive, Awake/OnEnable of newly added components and activated objects are held
  // back and run, in order, when the outermost scope closes.
  class ConstructionScope {
   public:
    explicit ConstructionScope(World& world);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    World& world_;
  };

  // Frame phases, called by the Engine in the order documented above.
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void ProcessDestroyed();

  Scheduler& scheduler() { return scheduler_; }

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component& component);
  void Activate(Component& component);  // Awake if needed, then OnEnable if enabled
  void Deactivate(Component& component);
  void CallAwake(Component& component);
  void CallOnEnable(Component& component);
  void CallOnDisable(Component& component);
  void RunPhase(std::vector<Component*>& list, std::uint8_t bit, void (Component::*fn)());
  void RunDestroyCallbacks(Component& component);
  void CompactLists();
  // Puts the components started by this call of RunPendingStarts into the phase lists, in
  // registration order.
  void EnterPhaseLists();

  Scheduler& scheduler_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObjectHandle> pendingObjects_;
  std::vector<ComponentHandle> pendingComponents_;
  // Lists ProcessDestroyed works with, kept between calls so that destroying allocates nothing
  // once they have grown.
  struct Scratch {
    std::vector<GameObjectHandle> doomedRoots;
    std::vector<ComponentHandle> doomedComponents;
    std::vector<ComponentHandle> components;
    std::vector<GameObjectHandle> objects;
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack;
    std::vector<GameObjectHandle> handles;
  };
  Scratch destroyScratch_;
  // Started components in registration order (a phase calls nothing that has not started, so
  // idle pooled copies and hidden panels that never started are not walked each phase).
  std::vector<Component*> updateList_;
  std::vector<Component*> fixedList_;
  std::vector<Component*> lateList_;
  std::vector<Component*> starting_;  // started, not yet in the phase lists
  std::uint64_t registrations_ = 0;
  std::vector<ComponentHandle> startList_;
  std::vector<ComponentHandle> heldBack_;
  int constructionDepth_ = 0;
  bool listsDirty_ = false;
  std::unique_ptr<Scene> persistentScene_;
  Scene* activeScene_ = nullptr;
};

}  // namespace engine
