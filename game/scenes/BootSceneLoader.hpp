#pragma once

#include "engine/core/Component.hpp"

// The boot scene's only object for now: on its first frame it asks for the game scene "Main",
// which replaces the boot scene at the end of that frame. The SDK boot sequence takes its place.
class BootSceneLoader final : public engine::Component {
 protected:
  void Start() override;
};
