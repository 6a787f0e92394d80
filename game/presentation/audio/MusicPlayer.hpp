#pragma once

#include <string>

#include "core/types/SettingButtonType.hpp"
#include "engine/core/Component.hpp"

class PerkData;

// Plays the looping music track of the game scene and keeps it in step with the player.
//
// The music follows "Music_state" and "music_volume" at once (ActionManager::OnAudioSliderChanged
// with Music), ducks to kDuckLevel while a level-up choice is open, and pauses while an
// advertisement is on screen: between ActionManager::OnRWStatusChanged true and false, between
// OnInterstitialCoffeeBreakStatusChanged true and false, and between the advertising layer's
// own calls PauseForAdvertisement() and ResumeAfterAdvertisement(). Ducking eases over
// kDuckSeconds of real time; everything else is immediate. A choice is open from
// ActionManager::OnLevelUp to the ActionManager::Upgrade of the perk taken on the panel. The stream
// belongs to the engine's AudioSystem and goes on across scene loads (the next scene's player picks
// it up without a restart of the track). Main thread only.
class MusicPlayer final : public engine::Component {
 public:
  static constexpr float kDuckLevel = 0.35f;
  static constexpr float kDuckSeconds = 0.25f;

  // Asset path of the track; empty takes the audio manager's "music".
  std::string track;

  // Hooks for the advertising layer, counted (two pauses need two resumes); they hold across
  // scene loads. Safe to call with no music player in the scene.
  static void PauseForAdvertisement();
  static void ResumeAfterAdvertisement();
  static bool AdvertisementPaused();
  // Forgets the advertising pauses (tests, a fresh process).
  static void ResetAdvertisementPauses();

  // The volume the music should have now, ducking included (0 with music off).
  float TargetVolume() const;
  float CurrentVolume() const { return volume_; }
  bool Ducked() const { return ducked_; }

  void OnSettingsChanged(SettingButtonType type, float value);
  void OnRewardedStatusChanged(bool showing);
  void OnCoffeeBreakStatusChanged(bool showing);
  // A level-up opens a perk choice (one waits behind another); a perk taken from the panel
  // closes one.
  void OnLevelUp();
  void OnUpgrade(PerkData* perkData, bool fromOffer);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool ChoiceOpen() const;
  void Apply();

  float volume_ = 0.0f;
  float duck_ = 1.0f;
  bool ducked_ = false;
  bool rewardedShowing_ = false;
  bool coffeeBreakShowing_ = false;
  int choicesOpen_ = 0;
};
