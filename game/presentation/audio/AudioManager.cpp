/*
 * Reads the sound catalogue from JSON and serves plays from reusable AudioSource objects kept
 * under a holder that survives scene loads. Initialize prepares the pool and connects it to
 * ActionManager. A request passes GetAudio's checks, takes or creates a source through
 * GetPooledSound and may get a timed return. entries_ tracks the sources made, audioPool the idle
 * ones and timedReturns_ those due back. The holder's frame hook drives ReturnDue, whose
 * ReturnToPool makes a source idle again.
 */
#include "presentation/audio/AudioManager.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "presentation/audio/AudioPoolHolder.hpp"
#include "presentation/audio/PoolableSound.hpp"

namespace {

// A missing or unknown type throws, whereas a pitchRange of the wrong length is logged and leaves
// the default of 1 to 1.
AudioContainer ReadContainer(const nlohmann::json& item, const std::string& asset) {
  AudioContainer entry;
  const std::string typeName = item.at("type").get<std::string>();
  const auto type = ParseAudioType(typeName);
  if (!type) {
    throw nlohmann::json::type_error::create(302, "not a sound type: " + typeName, &item);
  }
  entry.type = *type;
  if (const auto clip = item.find("clip"); clip != item.end()) {
    entry.clip = engine::AudioClip::Load(clip->get<std::string>());
  }
  if (const auto range = item.find("pitchRange"); range != item.end()) {
    const auto values = range->get<std::vector<float>>();
    if (values.size() == 2) {
      entry.pitchRange = {values[0], values[1]};
    } else {
      engine::Console::Error("AudioManager " + asset + ": pitchRange of " + typeName +
                             " wants two numbers");
    }
  }
  entry.clipVolume = item.value("clipVolume", entry.clipVolume);
  entry.loop = item.value("loop", entry.loop);
  entry.maxVoices = item.value("maxVoices", entry.maxVoices);
  entry.ignoreTimeScale = item.value("ignoreTimeScale", entry.ignoreTimeScale);
  // Needs the final pitch range, so it must follow the parsing above.
  if (entry.clip != nullptr) entry.clip->PreparePitches(entry.pitchRange.x, entry.pitchRange.y);
  return entry;
}

}  // namespace

AudioManager::~AudioManager() {
  // The asset may go before the holder (tests drop the asset cache): the holder's hooks point at
  // it, so they end here.
  if (AudioPoolHolder* holder = poolParent_.Get()) {
    holder->onTimeScaleChanged = nullptr;
    holder->onFrame = nullptr;
  }
}

void AudioManager::Read(const nlohmann::json& data) {
  // Pointers obtained from GetAudioData point into this vector and do not survive a reread.
  sounds.clear();
  music = data.value("music", std::string());
  const auto list = data.find("sounds");
  if (list == data.end()) return;
  for (const auto& item : list->get_ref<const nlohmann::json::array_t&>()) {
    sounds.push_back(ReadContainer(item, Name()));
  }
}

// Can run repeatedly: a living holder and its sources are kept, and only entries whose source has
// been destroyed are dropped.
void AudioManager::Initialize() {
  // Sources still in use are parked through toPark_ below, so their old return times no longer
  // matter.
  timedReturns_.clear();
  // Reseeding makes the pitch sequence start the same way after each initialisation.
  pitchRandom_.seed(kPitchSeed);
  if (poolParent_.Get() == nullptr) MakeHolder();
  std::erase_if(entries_, [](const AudioPool& e) { return !e.sound.IsAlive(); });
  std::erase_if(audioPool, [](const AudioPool& e) { return !e.sound.IsAlive(); });
  for (const AudioPool& entry : entries_) {
    if (auto* poolable = entry.sound->GetComponent<PoolableSound>()) poolable->Subscribe();
  }
  // Sources still in use from the last scene are parked on the holder's next frame: the scene
  // being built now must not see objects deactivated in the middle of its construction. Plays
  // made in between take idle sources and are not cut short.
  toPark_.clear();
  for (const AudioPool& entry : entries_) {
    // An entry listed in entries_ but missing from audioPool is one in use.
    if (std::find(audioPool.begin(), audioPool.end(), entry) == audioPool.end()) {
      toPark_.push_back(entry);
    }
  }
  InstallHubEntries();
}

void AudioManager::ParkAll() {
  // The list is emptied before the loop because ReturnToPool can reach Initialize through Holder,
  // and that refills toPark_.
  const std::vector<AudioPool> parked = std::move(toPark_);
  // A moved-from vector has no guaranteed contents, so it is cleared explicitly.
  toPark_.clear();
  for (const AudioPool& entry : parked) ReturnToPool(entry);
}

void AudioManager::MakeHolder() {
  audioPool.clear();
  entries_.clear();
  engine::World& world = engine::World::Current();
  engine::GameObject& object = world.CreateObject("AudioPool");
  world.DontDestroyOnLoad(object);
  AudioPoolHolder& created = object.AddComponent<AudioPoolHolder>();
  created.onTimeScaleChanged = [this] { OnTimeScaleChanged(); };
  created.onFrame = [this] {
    if (!toPark_.empty()) ParkAll();
    ReturnDue();
  };
  // Must be set before the loop below: CreatePoolableSound calls Holder, which would otherwise
  // find no holder and enter Initialize again.
  poolParent_ = &created;
  for (const AudioContainer& entry : sounds) {
    // With duplicate types only the first entry counts, the one GetAudioData finds, so the type is
    // not filled twice.
    if (entry.clip == nullptr || GetAudioData(entry.type) != &entry) continue;
    // Makes as many idle sources as may sound at once: a cap of 3 makes three. With a cap of 0
    // none are made here, and GetPooledSound creates them on demand.
    for (int i = 0; i < entry.maxVoices; ++i) {
      CreatePoolableSound(entry.type, false, &created.transform());
    }
  }
}

void AudioManager::InstallHubEntries() {
  ActionManager::PlayAudio.Add(this, &AudioManager::PlayAudioDelegate);
  ActionManager::GetAudioSource.Add(this, &AudioManager::GetAudio);
  ActionManager::GetRandomPitchValue.Assign(this, &AudioManager::GetRandomPitchValue);
}

AudioPoolHolder* AudioManager::Holder() {
  if (AudioPoolHolder* holder = poolParent_.Get()) return holder;
  // Used before the registry initialised the pool: make the holder now rather than leave
  // sources and their timed returns without an owner.
  Initialize();
  return poolParent_.Get();
}

// Unlike Holder, this does not create anything and returns null while there is no holder.
engine::Transform* AudioManager::PoolParent() const {
  AudioPoolHolder* holder = poolParent_.Get();
  return holder != nullptr ? &holder->transform() : nullptr;
}

const AudioContainer* AudioManager::GetAudioData(AudioType type) const {
  const auto it = std::find_if(sounds.begin(), sounds.end(),
                               [type](const AudioContainer& c) { return c.type == type; });
  return it != sounds.end() ? &*it : nullptr;
}

std::size_t AudioManager::EntryCount(AudioType type) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [type](auto& e) {
    return e.audioType == type && e.sound.IsAlive();
  }));
}

// Counts by playback rather than by absence from the pool, so a source lent out but finished does
// not use up the cap.
std::size_t AudioManager::Sounding(AudioType type) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [type](auto& e) {
    const engine::AudioSource* source = e.sound.Get();
    return e.audioType == type && source != nullptr && source->IsPlaying();
  }));
}

bool AudioManager::Playable(const AudioContainer* entry) const {
  if (entry == nullptr || entry->clip == nullptr) return false;
  // Zero and negative caps are settled before the cast, which would turn a negative into a huge
  // number. With a cap of 3, a request passes while 2 are sounding and is refused at 3.
  return entry->maxVoices <= 0 ||
         Sounding(entry->type) < static_cast<std::size_t>(entry->maxVoices);
}

void AudioManager::CreatePoolableSound(AudioType type, bool playOnAwake,
                                       engine::Transform* parent) {
  const AudioContainer* entry = GetAudioData(type);
  if (entry == nullptr || entry->clip == nullptr) return;
  engine::GameObject& object = engine::World::Current().CreateObject(entry->clip->Name());
  // Made under the persistent holder first, so that it outlives scene loads unless lent out.
  object.transform().SetParent(&Holder()->transform());
  // Inactive before its components are added, so set-up is complete by the time GetAudio activates
  // the object.
  object.SetActive(false);
  object.transform().SetParent(parent);
  auto& source = object.AddComponent<engine::AudioSource>();
  auto& poolable = object.AddComponent<PoolableSound>();
  poolable.Init(source, *entry);
  source.SetPlayOnAwake(playOnAwake);
  source.SetClip(entry->clip);
  source.SetLoop(entry->loop);
  source.SetVolume(poolable.SettingsVolume());
  const AudioPool made{engine::Handle<engine::AudioSource>(&source), type};
  // A new source starts idle, so it goes into both lists; GetPooledSound then takes it out of
  // audioPool.
  audioPool.push_back(made);
  entries_.push_back(made);
}

// Takes an idle source or makes one. Each retry has removed a dead entry from audioPool, so the
// loop ends.
AudioPool AudioManager::GetPooledSound(AudioType type, bool playOnAwake,
                                       engine::Transform* parent) {
  for (;;) {
    auto it = std::find_if(audioPool.begin(), audioPool.end(),
                           [type](const AudioPool& p) { return p.audioType == type; });
    if (it == audioPool.end()) {
      const std::size_t before = audioPool.size();
      CreatePoolableSound(type, playOnAwake, parent);
      // An unchanged size means nothing could be made for this type; the empty handle tells
      // GetAudio to give up.
      if (audioPool.size() == before) return {{}, type};
      it = audioPool.end() - 1;
    }
    // Copied because the erase below invalidates the iterator.
    const AudioPool entry = *it;
    audioPool.erase(it);
    engine::AudioSource* source = entry.sound.Get();
    if (source == nullptr) {
      // A source destroyed with a parent it was lent to: forget it and take another.
      std::erase(entries_, entry);
      continue;
    }
    source->transform().SetParent(parent);
    source->SetPlayOnAwake(playOnAwake);
    if (auto* poolable = source->GetComponent<PoolableSound>()) {
      source->SetEnabled(poolable->ShouldBeEnabled());
      source->SetVolume(poolable->SettingsVolume());
    }
    return entry;
  }
}

engine::AudioSource* AudioManager::GetAudio(AudioType type, bool playOnAwake,
                                            engine::Transform* parent, bool returnPoolOnComplete) {
  // The catalogue and the cap are checked before the stored setting: a volley refused by the cap
  // costs no read of the preference store.
  const AudioContainer* entry = GetAudioData(type);
  if (!Playable(entry)) return nullptr;
  if (!PrefManager::IsSoundFXActive()) return nullptr;
  if (parent == nullptr) parent = &Holder()->transform();
  const AudioPool taken = GetPooledSound(type, playOnAwake, parent);
  engine::AudioSource* source = taken.sound.Get();
  if (source == nullptr) return nullptr;
  // Activated last, once clip, parent and volume are in place.
  source->gameObject().SetActive(true);
  if (returnPoolOnComplete) ScheduleReturn(taken, *entry);
  return source;
}

engine::AudioSource* AudioManager::PlayAudioDelegate(AudioType soundType, bool returnToPool,
                                                     engine::Transform* parent) {
  // A failure here is logged and becomes a null result, so a sound problem does not interrupt the
  // code that raised the hub request.
  try {
    engine::AudioSource* source = GetAudio(soundType, false, parent, false);
    if (source == nullptr) return nullptr;
    source->SetPitch(GetRandomPitchValue(soundType));
    source->Play();
    // Scheduled after the pitch is known: the return waits for the clip as it is played.
    if (returnToPool)
      ScheduleReturn({engine::Handle<engine::AudioSource>(source), soundType},
                     *GetAudioData(soundType));
    return source;
  } catch (const std::exception& error) {
    engine::Console::Log(std::string("ex : ") + error.what());
    return nullptr;
  }
}

void AudioManager::PlayAudio(AudioType type, bool playOnAwake, engine::Transform* parent) {
  engine::AudioSource* source = GetAudio(type, playOnAwake, parent, false);
  if (source == nullptr) return;
  source->Play();
  // The catalogue lookup cannot be null here, since GetAudio returns a source only for a type with
  // an entry.
  ScheduleReturn({engine::Handle<engine::AudioSource>(source), type}, *GetAudioData(type));
}

float AudioManager::GetRandomPitchValue(AudioType type) {
  const AudioContainer* entry = GetAudioData(type);
  if (entry == nullptr) return 1.0f;
  const float lo = entry->pitchRange.x;
  const float hi = entry->pitchRange.y;
  // Scales the generator's output to 0 through 1, both ends included. A draw of 0.5 in the range
  // 0.9 to 1.1 gives about 1.0.
  const auto draw = static_cast<double>(pitchRandom_() - std::minstd_rand::min()) /
                    static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
  // The clamp removes float rounding beyond the limits; ordering them with min and max keeps it
  // valid for a range authored high to low.
  return std::clamp(lo + static_cast<float>(draw) * (hi - lo), std::min(lo, hi), std::max(lo, hi));
}

void AudioManager::ScheduleReturn(const AudioPool& entry, const AudioContainer& container) {
  const engine::AudioSource* source = entry.sound.Get();
  if (source == nullptr || container.clip == nullptr) return;
  // A new schedule replaces the entry's earlier one: only the latest use ends it.
  std::erase_if(timedReturns_, [&entry](const TimedReturn& t) { return t.entry == entry; });
  // Uses the pitch rounded as AudioClip does it, so that the wait matches the playback.
  const float pitch = engine::AudioClip::QuantisePitch(source->Pitch());
  // Pitch divides the length: a 2 second clip at pitch 0.5 waits 4 seconds plus kReturnDelay.
  const double delay = container.clip->Length() / pitch + kReturnDelay;
  const bool real = container.ignoreTimeScale;
  // The clock matches how the sound behaves in a pause: one that stops with the game is timed on
  // game time, so it is not returned half played.
  const double now = real ? engine::Time::RealTime() : engine::Time::GameTime();
  timedReturns_.push_back({entry, now + delay, real});
  Holder();
}

void AudioManager::ReturnDue() {
  const double game = engine::Time::GameTime();
  const double real = engine::Time::RealTime();
  for (std::size_t i = 0; i < timedReturns_.size();) {
    const TimedReturn& t = timedReturns_[i];
    // The small tolerance lets an entry count as due when rounding leaves the clock just short of
    // it.
    if ((t.realTime ? real : game) + 1e-9 < t.due) {
      ++i;
      continue;
    }
    // Copied because ReturnToPool erases from timedReturns_, which would invalidate a reference
    // into it. The index stays put, as the next element moves into this slot.
    const AudioPool entry = t.entry;
    ReturnToPool(entry);  // takes the entry out of timedReturns_
  }
}

void AudioManager::ReturnToPool(const AudioPool& audioItem) {
  // Comes before the early exits, so the timed return is gone even for an idle or destroyed
  // source; ReturnDue relies on this to make progress.
  std::erase_if(timedReturns_, [&audioItem](const TimedReturn& t) { return t.entry == audioItem; });
  // A second return must not add the source again, or two requests could be handed the same one.
  if (std::find(audioPool.begin(), audioPool.end(), audioItem) != audioPool.end()) return;
  engine::AudioSource* source = audioItem.sound.Get();
  if (source == nullptr) return;
  audioPool.push_back(audioItem);
  // Stopped first: a source paused with the game would otherwise stay "playing" while idle.
  source->Stop();
  source->gameObject().SetActive(false);
  // Taken back from the borrower, whose destruction would otherwise destroy the idle source too.
  source->transform().SetParent(&Holder()->transform());
}

void AudioManager::OnTimeScaleChanged() {
  // Walks entries_ rather than audioPool, because the sources in use are the ones that need to
  // react.
  for (const AudioPool& entry : entries_) {
    engine::AudioSource* source = entry.sound.Get();
    if (source == nullptr) continue;
    if (auto* poolable = source->GetComponent<PoolableSound>()) poolable->OnTimeScaleChanged();
  }
}
