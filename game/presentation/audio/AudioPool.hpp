#pragma once

#include "core/types/AudioType.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Handle.hpp"

// An entry of the audio pool: one reusable source of one sound type. Entries compare by source.
struct AudioPool {
  engine::Handle<engine::AudioSource> sound;
  AudioType audioType = AudioType::Default;

  bool operator==(const AudioPool& other) const { return sound == other.sound; }
};
