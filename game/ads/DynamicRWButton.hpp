#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/PointerHandler.hpp"

class DynamicRewardedController;

// The multiplier's claim button: a press (pointer-down, not release) asks for a rewarded
// advertisement, an advertisement ticket paying at once. A ready one stops the arrow and
// claims; a success pays; any other ending leaves like the get button; nothing loaded changes
// nothing. Sits on the claim button's object.
class DynamicRWButton final : public engine::Component, public engine::PointerHandler {
 public:
  engine::Handle<DynamicRewardedController> rewardedController;

  void OnPointerDown(const engine::PointerEvent& event) override;
  // The claim itself, for callers without a pointer event.
  void Claim();
};
