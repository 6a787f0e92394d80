#pragma once

#include <memory>

#include "core/types/AudioType.hpp"
#include "engine/core/Component.hpp"

class AudioManager;

// Plays a sound when the button on its object is clicked (pressed and released over it; a press
// alone plays nothing): audioManager->PlayAudio(audioType, true, none). Without an asset the
// play goes through ActionManager::PlayAudio. Put it on an object with an engine::Button, after
// the button; the subscription is made when the component wakes.
class SoundFeedback final : public engine::Component {
 public:
  std::shared_ptr<AudioManager> audioManager;
  AudioType audioType = AudioType::ButtonClick;

  void OnClick();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
