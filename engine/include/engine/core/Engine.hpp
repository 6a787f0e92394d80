#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/MainThreadQueue.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"

namespace engine {

// The running engine: the world of objects, the routine scheduler, scenes, templates, the
// main-thread queue and the platform systems, and the frame that drives them (order in
// World.hpp). One Engine exists at a time; creating it resets the clocks.
//
// The caller supplies each frame's real duration: the windowed runner measures it, headless
// runs pass a fixed step (a virtual clock), which makes them fast and deterministic.
class Engine {
 public:
  struct Options {
    int maxFixedStepsPerFrame = 8;  // physics backlog beyond this is dropped
  };

  Engine();
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Instance();
  static bool HasInstance();

  World& world() { return *world_; }
  Scheduler& scheduler() { return *scheduler_; }
  SceneManager& scenes() { return *scenes_; }
  PrefabRegistry& prefabs() { return prefabs_; }
  MainThreadQueue& mainThread() { return MainThreadQueue::Shared(); }

  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // One frame of `unscaledDelta` real seconds, taken as Time::ClampFrameDelta gives it.
  void RunFrame(float unscaledDelta);
  void RunFrames(int count, float unscaledDelta = 1.0f / 60.0f);
  // Runs frames until `seconds` of real (virtual) time have passed; nothing for a step that
  // advances no time.
  void RunSeconds(double seconds, float unscaledDelta = 1.0f / 60.0f);

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  template <typename Fn>
  void ForEachSystem(Fn&& fn);

  Options options_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  PrefabRegistry prefabs_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;
};

}  // namespace engine
