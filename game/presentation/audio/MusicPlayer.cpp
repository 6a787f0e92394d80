/*
 * Combines the stored settings, ducking and several pause reasons into one volume and one pause
 * flag for the engine's audio system. Hub handlers record state as events arrive, Update eases the
 * duck level and pushes a changed volume, and Apply sends both values together. The count of
 * advertising pauses is shared by the whole process, so a player starting in a new scene takes it
 * up through Apply.
 */
#include "presentation/audio/MusicPlayer.hpp"

#include <algorithm>

#include "core/hub/ActionManager.hpp"
#include "core/registry/HalvexManagers.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Time.hpp"
#include "presentation/audio/AudioManager.hpp"

namespace {
int gAdvertisementPauses = 0;

void ApplyPause(bool paused) {
  if (engine::AudioSystem* audio = engine::AudioSystem::Current()) audio->SetMusicPaused(paused);
}
}  // namespace

void MusicPlayer::PauseForAdvertisement() {
  ++gAdvertisementPauses;
  ApplyPause(true);
}

void MusicPlayer::ResumeAfterAdvertisement() {
  // An unmatched resume is dropped, so the count cannot go below zero and swallow the next pause.
  if (gAdvertisementPauses == 0) return;
  --gAdvertisementPauses;
  if (gAdvertisementPauses == 0) ApplyPause(false);
}

bool MusicPlayer::AdvertisementPaused() {
  return gAdvertisementPauses > 0;
}

void MusicPlayer::ResetAdvertisementPauses() {
  gAdvertisementPauses = 0;
}

void MusicPlayer::Awake() {
  ActionManager::OnAudioSliderChanged.Add(this, &MusicPlayer::OnSettingsChanged);
  ActionManager::OnRWStatusChanged.Add(this, &MusicPlayer::OnRewardedStatusChanged);
  ActionManager::OnInterstitialCoffeeBreakStatusChanged.Add(
      this, &MusicPlayer::OnCoffeeBreakStatusChanged);
  ActionManager::OnLevelUp.Add(this, &MusicPlayer::OnLevelUp);
  ActionManager::Upgrade.Add(this, &MusicPlayer::OnUpgrade);
}

void MusicPlayer::OnDestroy() {
  ActionManager::OnAudioSliderChanged.Remove(this, &MusicPlayer::OnSettingsChanged);
  ActionManager::OnRWStatusChanged.Remove(this, &MusicPlayer::OnRewardedStatusChanged);
  ActionManager::OnInterstitialCoffeeBreakStatusChanged.Remove(
      this, &MusicPlayer::OnCoffeeBreakStatusChanged);
  ActionManager::OnLevelUp.Remove(this, &MusicPlayer::OnLevelUp);
  ActionManager::Upgrade.Remove(this, &MusicPlayer::OnUpgrade);
}

void MusicPlayer::Start() {
  if (track.empty()) {
    // The scene's registry exists by now (the play button builds it when it is created).
    const HalvexManagers* managers = HalvexManagers::Instance();
    if (const auto* sounds = managers->Manager<AudioManager>(ManagerKind::AudioManager)) {
      track = sounds->music;
    }
  }
  engine::AudioSystem& audio = engine::AudioSystem::Instance();
  if (!track.empty() && audio.MusicPath() != track) audio.PlayMusic(track);
  // Level-ups heard since Awake already count, so the duck level starts at its goal instead of
  // easing towards it.
  ducked_ = ChoiceOpen();
  duck_ = ducked_ ? kDuckLevel : 1.0f;
  volume_ = TargetVolume();
  Apply();
}

bool MusicPlayer::ChoiceOpen() const {
  return choicesOpen_ > 0;
}

void MusicPlayer::OnLevelUp() {
  ++choicesOpen_;
}

void MusicPlayer::OnUpgrade(PerkData* /*perkData*/, bool fromOffer) {
  // Upgrades flagged fromOffer close no choice, and the zero check absorbs an upgrade with no
  // level-up before it. After two level-ups the first pick leaves the count at 1, so the music
  // stays ducked.
  if (!fromOffer && choicesOpen_ > 0) --choicesOpen_;
}

float MusicPlayer::TargetVolume() const {
  if (!PrefManager::IsMusicActive()) return 0.0f;
  return std::clamp(PrefManager::GetMusicVolume(), 0.0f, 1.0f) * duck_;
}

void MusicPlayer::Update() {
  ducked_ = ChoiceOpen();
  const float goal = ducked_ ? kDuckLevel : 1.0f;
  // The whole 0.65 span takes kDuckSeconds: a 0.05 s frame moves 0.05 * 0.65 / 0.25 = 0.13, so 1.0
  // reaches 0.35 in about five frames. Unscaled time keeps the fade moving while game time is
  // stopped.
  const float step = engine::Time::UnscaledDeltaTime() * (1.0f - kDuckLevel) / kDuckSeconds;
  duck_ = duck_ < goal ? std::min(goal, duck_ + step) : std::max(goal, duck_ - step);
  const float target = TargetVolume();
  // The clamped step lands exactly on the goal, so this exact comparison ends the engine calls
  // once the fade settles.
  if (target == volume_) return;
  volume_ = target;
  Apply();
}

void MusicPlayer::Apply() {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  if (audio == nullptr) return;
  audio->SetMusicVolume(volume_);
  // One remaining reason is enough to keep the music paused when another ends.
  audio->SetMusicPaused(rewardedShowing_ || coffeeBreakShowing_ || AdvertisementPaused());
}

void MusicPlayer::OnSettingsChanged(SettingButtonType type, float /*value*/) {
  if (type != SettingButtonType::Music) return;
  // Read back from the store: the on/off setter passes the volume, not the state.
  volume_ = TargetVolume();
  Apply();
}

void MusicPlayer::OnRewardedStatusChanged(bool showing) {
  rewardedShowing_ = showing;
  Apply();
}

void MusicPlayer::OnCoffeeBreakStatusChanged(bool showing) {
  coffeeBreakShowing_ = showing;
  Apply();
}
