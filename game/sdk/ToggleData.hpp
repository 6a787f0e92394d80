#pragma once

#include "engine/render/Color.hpp"
#include "sdk/ToggleState.hpp"

// How a switch looks in one state: the background and knob colours (this engine's images are
// drawn shapes, so the state's "image" is its colour) and the knob's anchored X.
struct ToggleData {
  ToggleState state = ToggleState::Active;
  engine::Color toggleBG = engine::Color::kWhite;
  engine::Color toggleHandle = engine::Color::kWhite;
  float handlePositionX = 0.0f;
};
