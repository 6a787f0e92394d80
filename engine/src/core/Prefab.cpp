/*
 * Builds objects from named builder functions: the registry stores prefabs by name, and
 * Instantiate runs the builder, then applies the name and, in one overload, the position and
 * rotation. A prefab without a builder instantiates to null.
 */
#include "engine/core/Prefab.hpp"

#include <string>

#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

GameObject* Prefab::Instantiate(Transform* parent) const {
  if (builder_ == nullptr) return nullptr;
  World::ConstructionScope scope(World::Current());
  GameObject& root = (*builder_)(parent);
  root.SetName(name_);
  return &root;
}

GameObject* Prefab::Instantiate(const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) const {
  if (builder_ == nullptr) return nullptr;
  // The scope stays open until the return, so naming and placement happen inside it as well as the
  // build.
  World::ConstructionScope scope(World::Current());
  GameObject& root = (*builder_)(parent);
  root.SetName(name_);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  return &root;
}

void PrefabRegistry::Register(std::string name, Prefab::Builder builder) {
  auto shared = std::make_shared<const Prefab::Builder>(std::move(builder));
  // Takes a copy of the name, because the next line moves it into the key, where an existing name
  // is replaced.
  Prefab prefab(name, std::move(shared));
  prefabs_[std::move(name)] = std::move(prefab);
}

Prefab PrefabRegistry::Get(std::string_view name) const {
  auto it = prefabs_.find(std::string(name));
  if (it == prefabs_.end()) {
    Console::Error("No template named '" + std::string(name) + "'");
    return {};
  }
  return it->second;
}

bool PrefabRegistry::Has(std::string_view name) const {
  return prefabs_.count(std::string(name)) != 0;
}

}  // namespace engine
