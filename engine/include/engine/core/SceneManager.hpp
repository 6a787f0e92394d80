#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.hpp"

namespace engine {

class World;

// Scenes registered by name and build index. A scene is built by its builder function,
// which creates the scene's objects (inside a construction scope, so Awake runs once the whole
// scene exists). Loading replaces the active scene at the end of the frame: every object of
// the old scene is destroyed (objects in the persistent scene stay), then the new one is built.
class SceneManager {
 public:
  using Builder = std::function<void()>;
  using LoadedListener = std::function<void(const Scene&)>;

  explicit SceneManager(World& world);
  ~SceneManager();

  void Register(std::string name, int buildIndex, Builder builder);
  bool Has(std::string_view name) const;

  // Requests a load at the end of the frame. Unknown scenes log an error and return false.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // Loads at once; only outside a frame (start-up, tests).
  bool LoadSceneNow(std::string_view name);
  bool LoadSceneNow(int buildIndex);

  const Scene* ActiveScene() const { return active_.get(); }
  bool LoadPending() const { return pending_ != nullptr; }

  // Called after every load, once the new scene is built.
  void AddLoadedListener(LoadedListener listener) { listeners_.push_back(std::move(listener)); }

  // Called by the Engine at the end of the frame.
  void ApplyPendingLoad();

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    Builder builder;
  };
  const Entry* FindByName(std::string_view name) const;
  const Entry* FindByIndex(int index) const;
  void Load(const Entry& entry);

  World& world_;
  std::vector<Entry> entries_;
  std::unique_ptr<Scene> active_;
  const Entry* pending_ = nullptr;
  std::vector<LoadedListener> listeners_;
};

}  // namespace engine
