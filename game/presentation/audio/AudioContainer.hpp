#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "core/types/AudioType.hpp"

namespace engine {
class AudioClip;
}  // namespace engine

// One entry of the audio catalogue (AudioManager::sounds), authored in the asset.
struct AudioContainer {
  AudioType type = AudioType::Default;
  std::shared_ptr<const engine::AudioClip> clip;
  // Lowest and highest pitch of a play through the hub; a small spread keeps rapid repeats from
  // sounding mechanical.
  glm::vec2 pitchRange{1.0f, 1.0f};
  // The clip's own volume factor, multiplied by the stored sound-effects volume.
  float clipVolume = 1.0f;
  bool loop = false;
  // Most plays of this type sounding at once (0: no limit). A request beyond it plays nothing:
  // a volley of many bullets is one shot layered a few times, not a wall of identical shots.
  int maxVoices = 0;
  // Interface sounds (buttons, panels) play on while game time is stopped; the others pause
  // with the game.
  bool ignoreTimeScale = false;
};
