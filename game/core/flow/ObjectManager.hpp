#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/flow/GhostTextLayout.hpp"
#include "core/flow/Singleton.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/Camera.hpp"

// The scene's shared object services: the orthographic camera through which touch positions
// become world positions and money particles find the screen, and the damage-number pop.
// Installs PopGhostText on the hub on its first frame.
class ObjectManager final : public Singleton<ObjectManager> {
 public:
  // Authored in the scene.
  engine::Handle<engine::Camera> OrthoCamera;

  // Takes a ghost text from the GhostText pool at `position` and pops it with the message,
  // `range` and scale 1. Without a pool (none installed, or no GhostText pool) nothing happens.
  // Numbers crowding one spot are fanned out or dropped (GhostTextLayout).
  void PopGhostText(const std::string& message, glm::vec3 position, float range);
  // The pop itself, for every caller (the hub's PopGhostText, an enemy's damage number): a copy
  // of the GhostText pool at `position` pops the message with `range` and `scale`. Needs no
  // ObjectManager in the scene, only the pool on the hub.
  static void PopFromPool(std::string_view message, glm::vec3 position, float range, float scale);

 protected:
  void Start() override;

 private:
  GhostTextLayout layout_;
};
