#pragma once

#include "core/types/AudioType.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

// Plays a sound when its object is enabled, through ActionManager::PlayAudio.
//
// With returnPoolOnComplete (the default) it plays on every enabling and the source goes back
// to the pool after the clip; without, it plays on the first enabling only and keeps the source.
// `parent` is where the source is attached (empty: the pool's holder). Default plays nothing.
class AudioPlayer final : public engine::Component {
 public:
  AudioType audioType = AudioType::Default;
  engine::GameObjectHandle parent;
  bool returnPoolOnComplete = true;
  bool shouldCreate = true;

 protected:
  void OnEnable() override;
};
