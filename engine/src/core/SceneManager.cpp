/*
 * Keeps a list of registered scenes and swaps the World from one to another. LoadScene only
 * records the request; ApplyPendingLoad, called at the end of a frame or by LoadSceneNow, performs
 * it. Loading unloads the old scene's objects, makes the new scene active, runs its builder and
 * then tells the listeners.
 */
#include "engine/core/SceneManager.hpp"

#include <string>

#include "engine/core/Console.hpp"
#include "engine/core/World.hpp"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() {
  // The World must drop its pointer before the scene itself is destroyed with the members.
  world_.SetActiveScene(nullptr);
}

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
  for (Entry& e : entries_) {
    if (e.name == name) {
      e = Entry{std::move(name), buildIndex, std::move(builder)};
      return;
    }
  }
  entries_.push_back(Entry{std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::Has(std::string_view name) const {
  return FindByName(name) != nullptr;
}

const SceneManager::Entry* SceneManager::FindByName(std::string_view name) const {
  for (const Entry& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

const SceneManager::Entry* SceneManager::FindByIndex(int index) const {
  for (const Entry& e : entries_) {
    if (e.buildIndex == index) return &e;
  }
  return nullptr;
}

bool SceneManager::LoadScene(std::string_view name) {
  // A new request replaces the previous one, and a name that is not found cancels it.
  pending_ = FindByName(name);
  if (pending_ == nullptr) Console::Error("Scene '" + std::string(name) + "' is not registered");
  return pending_ != nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
  pending_ = FindByIndex(buildIndex);
  if (pending_ == nullptr) {
    Console::Error("No scene with build index " + std::to_string(buildIndex) + " is registered");
  }
  return pending_ != nullptr;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  if (!LoadScene(name)) return false;
  ApplyPendingLoad();
  return true;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
  if (!LoadScene(buildIndex)) return false;
  ApplyPendingLoad();
  return true;
}

void SceneManager::ApplyPendingLoad() {
  if (pending_ == nullptr) return;
  const Entry* entry = pending_;
  // Cleared before loading, so a builder or listener can request a further scene without having it
  // erased.
  pending_ = nullptr;
  Load(*entry);
}

void SceneManager::Load(const Entry& entry) {
  if (active_ != nullptr) {
    // Objects go while their scene still exists; it is destroyed when active_ is reassigned below.
    world_.UnloadObjectsOf(*active_);
    world_.SetActiveScene(nullptr);
  }
  active_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
  world_.SetActiveScene(active_.get());
  {
    World::ConstructionScope scope(world_);
    if (entry.builder) entry.builder();
  }
  // Copy: a listener may register another one.
  const std::vector<LoadedListener> listeners = listeners_;
  for (const LoadedListener& listener : listeners) listener(*active_);
}

}  // namespace engine
