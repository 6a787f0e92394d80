/*
 * Resolves the authored material name to a shared library material; a missing or empty name leaves
 * flashMaterial null.
 */
#include "core/registry/MaterialManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/render/Material.hpp"

void MaterialManager::Read(const nlohmann::json& data) {
  const std::string name = data.value("flashMaterial", std::string());
  flashMaterial = name.empty() ? nullptr : engine::Material::Library(name);
}
