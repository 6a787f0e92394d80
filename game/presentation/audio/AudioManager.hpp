#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/registry/ScriptableBase.hpp"
#include "core/types/AudioType.hpp"
#include "engine/core/Handle.hpp"
#include "presentation/audio/AudioContainer.hpp"
#include "presentation/audio/AudioPool.hpp"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

class AudioPoolHolder;

// The sound-effects catalogue and its pool of reusable sources; a data asset registered in
// HalvexManagers ("AudioManager") and reached through the hub entries it installs:
// ActionManager::PlayAudio, ActionManager::GetAudioSource and ActionManager::GetRandomPitchValue.
// Any code plays an effect with one line:
//   ActionManager::PlayAudio.Invoke(AudioType::Toast, true, nullptr);
//
// Authored as {"type": "AudioManager", "music": "audio/music_loop.ogg", "sounds": [{"type":
// "CannonShot", "clip": "audio/cannon_shot.wav", "pitchRange": [0.94, 1.06], "clipVolume": 0.5,
// "loop": false, "maxVoices": 3, "ignoreTimeScale": false}, ...]}; clips are loaded when the asset
// is read, and an entry whose clip cannot be had stays in the catalogue without one (it plays
// nothing).
//
// The pool lives for the whole run, in a holder object "AudioPool" kept across scene loads:
// the first Initialize() makes it together with maxVoices sources of every capped type, so that
// play makes no scene objects (the game's simulation is not disturbed by sound); a type without a
// cap grows its pool by one source whenever it is asked for while all its sources are in use.
// Every Initialize() (once per scene load) forgets pending returns, subscribes the sources to
// the freshly emptied hub again and has every source stopped and parked on the next frame. A source
// lent to a scene parent goes with that scene and is forgotten.
//
// A source taken from the pool is in use until ReturnToPool; a play through the hub schedules
// that return for the clip's played length plus 0.5 s (game time, or real time for an entry that
// ignores the time scale).
//
// Nothing plays and no source is taken while sound effects are off ("sound_state" not 1), for a
// type with no entry or clip, or for a type with maxVoices sources in use. Pitches come from the
// manager's own generator, seeded at Initialize(), so sound never draws from the game's random
// numbers and a run sounds the same every time.
//
// Main thread only.
class AudioManager : public ScriptableBase {
 public:
  static constexpr float kReturnDelay = 0.5f;
  static constexpr std::uint32_t kPitchSeed = 0x5eed1u;

  AudioManager() = default;
  // One pool per asset: a copy would share the holder and its pending returns.
  AudioManager(const AudioManager&) = delete;
  ~AudioManager() override;

  // The catalogue; the first entry of a type is the one used.
  std::vector<AudioContainer> sounds;
  // Idle entries, oldest first.
  std::vector<AudioPool> audioPool;
  // Asset path of the looping music track ("" for none).
  std::string music;

  void Initialize() override;
  void Read(const nlohmann::json& data) override;

  // Hub ActionManager::PlayAudio: a source of the type from the pool, at a random pitch of the
  // entry's range, started; returned to the pool after its length + 0.5 s when `returnToPool`.
  engine::AudioSource* PlayAudioDelegate(AudioType soundType, bool returnToPool,
                                         engine::Transform* parent);
  // Hub ActionManager::GetAudioSource: a prepared source that is not playing yet.
  engine::AudioSource* GetAudio(AudioType type, bool playOnAwake, engine::Transform* parent,
                                bool returnPoolOnComplete);
  // Hub ActionManager::GetRandomPitchValue: uniform within the entry's pitch range; 1 without one.
  float GetRandomPitchValue(AudioType type);
  // A source of the type played at its own pitch and returned after its length + 0.5 s.
  void PlayAudio(AudioType type, bool playOnAwake, engine::Transform* parent);
  // The first catalogue entry of the type, or nullptr.
  const AudioContainer* GetAudioData(AudioType type) const;
  // Parks the entry's source, inactive, under the pool parent; an entry already idle (or whose
  // source is gone) is not added again.
  void ReturnToPool(const AudioPool& audioItem);

  // The holder's transform, or nullptr before Initialize() or once its scene is gone.
  engine::Transform* PoolParent() const;
  // Pool entries of the type, idle and in use.
  std::size_t EntryCount(AudioType type) const;
  // Sources of the type playing now.
  std::size_t Sounding(AudioType type) const;
  // Sources of the type taken and not yet returned.
  std::size_t InUse(AudioType type) const;

 private:
  AudioPoolHolder* Holder();
  bool Playable(const AudioContainer* entry) const;
  AudioPool GetPooledSound(AudioType type, bool playOnAwake, engine::Transform* parent);
  void CreatePoolableSound(AudioType type, bool playOnAwake, engine::Transform* parent);
  void ScheduleReturn(const AudioPool& entry, const AudioContainer& container);
  // Returns the entries whose time is up; run by the holder every frame.
  void ReturnDue();
  void OnTimeScaleChanged();
  void InstallHubEntries();

  engine::Handle<AudioPoolHolder> poolParent_;
  void MakeHolder();
  void ParkAll();
  // Every entry made (idle and in use), for the per-type counts.
  std::vector<AudioPool> entries_;
  // Pending returns, checked every frame by the holder rather than run as delayed calls: sound
  // keeps out of the scheduler the game's routines run on.
  struct TimedReturn {
    AudioPool entry;
    double due = 0.0;
    bool realTime = false;
  };
  std::vector<TimedReturn> timedReturns_;
  // Sources in use when the last Initialize() ran, parked on the next frame.
  std::vector<AudioPool> toPark_;
  std::minstd_rand pitchRandom_{kPitchSeed};
};
