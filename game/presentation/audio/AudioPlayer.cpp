/*
 * Requests a hub sound on enabling, as long as a flag allows it.
 */
#include "presentation/audio/AudioPlayer.hpp"

#include "core/hub/ActionManager.hpp"
#include "engine/core/GameObject.hpp"

void AudioPlayer::OnEnable() {
  if (!shouldCreate) return;
  if (audioType != AudioType::Default) {
    engine::GameObject* target = parent.Get();
    ActionManager::PlayAudio.Invoke(audioType, returnPoolOnComplete,
                                    target != nullptr ? &target->transform() : nullptr);
  }
  // Without pool return the flag drops here, so later enablings stop at the first check.
  shouldCreate = returnPoolOnComplete;
}
