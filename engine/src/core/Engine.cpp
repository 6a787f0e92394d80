/*
 * Owns the scheduler, world, scenes and systems, and advances them one frame at a time. RunFrame
 * fixes the order: clock, posted tasks, pending starts, fixed steps, updates, routines, late
 * updates, rendering, then removals and scene loads. RunFrames and RunSeconds repeat it until
 * their limit or a requested quit. The constructor publishes the instance before building its
 * parts, and the destructor clears that pointer last.
 */
#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Time.hpp"

namespace engine {
namespace {
Engine* gInstance = nullptr;
}  // namespace

Engine::Engine() : Engine(Options{}) {}

template <typename Fn>
void Engine::ForEachSystem(Fn&& fn) {
  // By index: a hook may add a system (created lazily on first use).
  for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

Engine::Engine(Options options) : options_(options) {
  assert(gInstance == nullptr && "only one Engine may exist at a time");
  gInstance = this;
  Time::Reset();
  scheduler_ = std::make_unique<Scheduler>();
  Scheduler::SetCurrent(scheduler_.get());
  world_ = std::make_unique<World>(*scheduler_);
  scenes_ = std::make_unique<SceneManager>(*world_);
}

Engine::~Engine() {
  // Objects first (their OnDestroy may use systems), then systems, then what is left to run.
  scenes_.reset();
  world_.reset();
  systems_.clear();
  scheduler_->Clear();
  Scheduler::SetCurrent(nullptr);
  scheduler_.reset();
  gInstance = nullptr;
}

Engine& Engine::Instance() {
  assert(gInstance != nullptr && "no Engine");
  return *gInstance;
}

bool Engine::HasInstance() {
  return gInstance != nullptr;
}

void Engine::RunFrame(float unscaledDelta) {
  unscaledDelta = Time::ClampFrameDelta(unscaledDelta);
  Time::BeginFrame(unscaledDelta);
  MainThreadQueue::Shared().Drain();
  ForEachSystem([&](EngineSystem& s) { s.BeginFrame(); });
  world_->RunPendingStarts();

  // Physics steps for the scaled time accumulated; none at time scale 0.
  const double fixed = Time::FixedDeltaTime();
  fixedAccumulator_ += static_cast<double>(unscaledDelta) * Time::TimeScale();
  // Backlog beyond the step limit is dropped, so one slow frame cannot trigger ever more steps.
  // With a step of 0.02 s and a limit of 5, a backlog of 0.5 s is cut to 0.1 s and five steps run.
  const double maxBacklog = fixed * options_.maxFixedStepsPerFrame;
  if (fixedAccumulator_ > maxBacklog) fixedAccumulator_ = maxBacklog;
  // The tolerance runs a step whose accumulated time falls short only by rounding; the remainder
  // carries over to the next frame.
  while (fixedAccumulator_ + 1e-9 >= fixed) {
    fixedAccumulator_ -= fixed;
    Time::BeginFixedStep();
    world_->RunFixedUpdate();
    ForEachSystem([&](EngineSystem& s) { s.FixedStep(static_cast<float>(fixed)); });
    scheduler_->AfterFixedStep();
    Time::EndFixedStep();
    world_->RunPendingStarts();
  }

  world_->RunUpdate();
  ForEachSystem([&](EngineSystem& s) { s.Update(); });
  scheduler_->Tick();
  world_->RunLateUpdate();
  ForEachSystem([&](EngineSystem& s) { s.LateUpdate(); });
  ForEachSystem([&](EngineSystem& s) { s.Render(); });

  scheduler_->EndOfFrame();
  ForEachSystem([&](EngineSystem& s) { s.EndFrame(); });
  // Both wait until the systems have finished the frame, so a scene requested by a hook does not
  // replace the objects being iterated.
  world_->ProcessDestroyed();
  scenes_->ApplyPendingLoad();
  Time::EndFrame();
}

void Engine::RunFrames(int count, float unscaledDelta) {
  for (int i = 0; i < count && !quitRequested_; ++i) RunFrame(unscaledDelta);
}

void Engine::RunSeconds(double seconds, float unscaledDelta) {
  // A step that advances no time would never reach the end.
  if (Time::ClampFrameDelta(unscaledDelta) <= 0.0f) return;
  const double end = Time::RealTime() + seconds - 1e-9;
  while (Time::RealTime() < end && !quitRequested_) RunFrame(unscaledDelta);
}

}  // namespace engine
