/*
 * Links a button's click to one sound request, through the asset when set and otherwise through
 * the hub.
 */
#include "presentation/audio/SoundFeedback.hpp"

#include "core/hub/ActionManager.hpp"
#include "engine/ui/Button.hpp"
#include "presentation/audio/AudioManager.hpp"

void SoundFeedback::Awake() {
  // With no button on the object, no click is subscribed.
  if (auto* button = GetComponent<engine::Button>()) {
    button->OnClick().Add(this, &SoundFeedback::OnClick);
  }
}

void SoundFeedback::OnDestroy() {
  if (auto* button = GetComponent<engine::Button>()) {
    button->OnClick().Remove(this, &SoundFeedback::OnClick);
  }
}

void SoundFeedback::OnClick() {
  if (audioManager != nullptr) {
    audioManager->PlayAudio(audioType, true, nullptr);
  } else {
    ActionManager::PlayAudio.Invoke(audioType, true, nullptr);
  }
}
