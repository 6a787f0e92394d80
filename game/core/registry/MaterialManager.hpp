#pragma once

#include <memory>
#include <string>

#include "core/registry/ScriptableBase.hpp"

namespace engine {
class Material;
}  // namespace engine

// Registry asset of shared materials, reached through the hub provider MaterialManager.
// Authored as {"type": "MaterialManager", "flashMaterial": "<material library name>"}.
class MaterialManager : public ScriptableBase {
 public:
  // The material an enemy shows for a moment when hit; nullptr when not authored.
  std::shared_ptr<engine::Material> flashMaterial;

  void Read(const nlohmann::json& data) override;
};
