#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Animator;
}

// Starts the studio logo's animation and reports its end. On creation it takes the animator of
// its own object; at the end of the first frame it sets the animator bool "Start", and the
// clip's closing event calls OnLogoAnimationCompleted, which raises
// SDKActions::OnSDKLogoAnimationCompleted.
class SDKLogoAnimationEventHandler : public engine::Component {
 public:
  engine::Handle<engine::Animator> logoAnimator;

  void OnLogoAnimationCompleted();

 protected:
  void Awake() override;
  void Start() override;
};
