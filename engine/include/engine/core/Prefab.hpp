#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;
class Transform;

// A template: a named builder that makes a fresh object tree each time it is instantiated.
// Cheap to copy; an empty Prefab instantiates nothing.
class Prefab {
 public:
  using Builder = std::function<GameObject&(Transform* parent)>;

  Prefab() = default;
  Prefab(std::string name, std::shared_ptr<const Builder> builder)
      : name_(std::move(name)), builder_(std::move(builder)) {}

  const std::string& Name() const { return name_; }
  bool Valid() const { return builder_ != nullptr; }

  // Builds the tree under `parent` (nullptr: top level) inside a construction scope, so its
  // components' Awake runs once the whole tree exists. The root is named after the template.
  GameObject* Instantiate(Transform* parent = nullptr) const;
  GameObject* Instantiate(const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr) const;

 private:
  std::string name_;
  std::shared_ptr<const Builder> builder_;
};

// Every registered template, by name.
class PrefabRegistry {
 public:
  void Register(std::string name, Prefab::Builder builder);
  // The template, or an invalid Prefab (with an error line) when none has that name.
  Prefab Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  void Clear() { prefabs_.clear(); }

 private:
  std::unordered_map<std::string, Prefab> prefabs_;
};

}  // namespace engine
