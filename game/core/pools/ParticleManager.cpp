/*
 * Plays short-lived effects from reusable copies. Initialize sets up a holder object for the
 * scene; GetParticle takes or creates a copy, places it, and schedules a numbered return on the
 * holder. FinishUse matches that number against the pending list, and ReturnToPool removes the
 * pending entry and parks the copy. An entry leaves the idle list while its copy is in use.
 */
#include "core/pools/ParticleManager.hpp"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "core/pools/ParticlePoolHolder.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/Material.hpp"
#include "util/Log.hpp"

#if defined(BS_DISABLE_POOLING) && BS_DISABLE_POOLING
// Only ReturnToPool reads this flag; when it is false a returned copy is never listed as idle, so
// the next take has to create one.
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

namespace Halvex {
namespace {

bool IsZero(const glm::vec3& v) {
  return glm::dot(v, v) < 1e-10f;
}

// A system on the root object wins over one found in its children.
engine::ParticleSystem* SystemOf(engine::GameObject& object) {
  if (auto* system = object.GetComponent<engine::ParticleSystem>()) return system;
  return object.GetComponentInChildren<engine::ParticleSystem>(true);
}

}  // namespace

ParticleManager::~ParticleManager() {
  // The asset may go before its scene (tests drop the asset cache): its pending returns point
  // at it, so they end here.
  if (ParticlePoolHolder* holder = poolParent_.Get()) holder->StopAllRoutines();
}

// Clears the list first, so a second read replaces the templates. Bad entries are skipped one by
// one and the remaining names still load.
void ParticleManager::Read(const nlohmann::json& data) {
  particles.clear();
  const auto names = data.find("particles");
  if (names == data.end()) return;
  if (!names->is_array()) {
    engine::Console::Error("ParticleManager " + Name() + ": \"particles\" is not a list");
    return;
  }
  for (const auto& name : *names) {
    if (!name.is_string()) {
      engine::Console::Error("ParticleManager " + Name() + ": a template name is not text");
      continue;
    }
    if (!engine::Engine::HasInstance()) break;
    engine::Prefab prefab = engine::Engine::Instance().prefabs().Get(name.get<std::string>());
    if (prefab.Valid()) particles.push_back(std::move(prefab));
  }
}

// Forgets the old copies without destroying them. lastUse_ keeps counting, so a use number from
// before this call cannot match a later entry.
void ParticleManager::Initialize() {
  particlePool.clear();
  timedReturns_.clear();
  engine::GameObject& holder = engine::World::Current().CreateObject("ParticlePool");
  poolParent_ = &holder.AddComponent<ParticlePoolHolder>();
}

engine::Transform* ParticleManager::PoolParent() const {
  ParticlePoolHolder* holder = poolParent_.Get();
  return holder != nullptr ? &holder->transform() : nullptr;
}

ParticlePoolHolder* ParticleManager::Holder() {
  if (ParticlePoolHolder* holder = poolParent_.Get()) return holder;
  // Used in a scene whose registry never initialised the pool: make the holder now rather than
  // leave copies and their timed returns without an owner.
  Initialize();
  return poolParent_.Get();
}

const engine::Prefab* ParticleManager::FindTemplate(ParticleType type) const {
  // Members compare without building a string: this runs for every effect played.
  const std::string_view member = ParticleTypeMemberName(type);
  // The string is kept in a local because name may view into it during the search.
  const std::string number = member.empty() ? ParticleTypeName(type) : std::string();
  const std::string_view name = member.empty() ? std::string_view(number) : member;
  const auto it = std::find_if(particles.begin(), particles.end(),
                               [&](const engine::Prefab& p) { return p.Name() == name; });
  // The pointer refers into particles and is valid only until that list changes.
  return it != particles.end() && it->Valid() ? &*it : nullptr;
}

void ParticleManager::CreateParticle(ParticleType type) {
  const engine::Prefab* prefab = FindTemplate(type);
  if (prefab == nullptr) return;
  engine::GameObject* copy = prefab->Instantiate(&Holder()->transform());
  if (copy == nullptr) return;
  copy->SetActive(false);
  particlePool.push_back({engine::GameObjectHandle(copy), type});
}

ParticlePool ParticleManager::GetParticle(ParticleType type) {
  // Each pass removes one entry, so dead ones are used up until a live copy turns up or creation
  // adds nothing.
  for (;;) {
    auto it = std::find_if(particlePool.begin(), particlePool.end(),
                           [type](const ParticlePool& p) { return p.particleType == type; });
    if (it == particlePool.end()) {
      const std::size_t before = particlePool.size();
      CreateParticle(type);
      // An unchanged size means no copy was made; without this exit the next line would pick an
      // unrelated entry or step before an empty list.
      if (particlePool.size() == before) return {{}, type};
      // The push may have reallocated the list, so the iterator is fetched again.
      it = particlePool.end() - 1;
    }
    // Copied out first, because erase invalidates the iterator.
    ParticlePool entry = *it;
    particlePool.erase(it);
    if (entry.particle.IsAlive()) return entry;
    // A copy destroyed behind the pool's back (its parent died): drop it and take another.
    Log::Message("Particle Null ", Colors::red);
  }
}

engine::ParticleSystem* ParticleManager::GetParticle(ParticleType type, glm::vec3 position,
                                                     glm::vec3 scale, glm::vec3 rotation,
                                                     engine::Transform* parent, float destroyTime,
                                                     const engine::Material* material) {
  if (FindTemplate(type) == nullptr) return nullptr;
  const ParticlePool entry = GetParticle(type);
  engine::GameObject* object = entry.particle.Get();
  if (object == nullptr) return nullptr;
  engine::ParticleSystem* system = SystemOf(*object);

  object->SetActive(true);
  if (system != nullptr) system->Play(true);
  object->transform().SetParent(parent);
  object->transform().SetPosition(position);
  if (!IsZero(scale)) object->transform().SetLocalScale(scale);
  if (!IsZero(rotation)) object->transform().SetEulerAngles(rotation);

  object->SetActive(true);
  if (system != nullptr && material != nullptr) {
    const std::shared_ptr<engine::Material> own = system->InstanceMaterial();
    own->SetEmissionColor(material->EmissionColor());
    own->SetBaseColor(material->BaseColor());
  }
  if (system != nullptr && !system->main.playOnAwake) system->Play(true);

  // Numbers this use of the copy. If use 7 is returned early, its entry is erased; the copy may
  // then be taken again as use 8. When timer 7 fires it finds no entry and leaves use 8 playing.
  const std::uint64_t use = ++lastUse_;
  timedReturns_.push_back({use, entry});
  Holder()->Invoke(destroyTime, [this, use] { FinishUse(use); });
  return system;
}

void ParticleManager::FinishUse(std::uint64_t use) {
  const auto it = std::find_if(timedReturns_.begin(), timedReturns_.end(),
                               [use](const TimedReturn& t) { return t.use == use; });
  if (it == timedReturns_.end()) return;  // returned earlier, and maybe taken again since
  // Copied because ReturnToPool erases this element from timedReturns_; a reference into the list
  // would dangle during that call.
  const ParticlePool entry = it->entry;
  ReturnToPool(entry);
}

void ParticleManager::ReturnToPool(const ParticlePool& particle) {
  // Any return ends the copy's use, so its pending timer no longer applies.
  std::erase_if(timedReturns_, [&particle](const TimedReturn& t) { return t.entry == particle; });
  // Stops a second return from listing the copy twice, which would let two callers take the same
  // object.
  if (std::find(particlePool.begin(), particlePool.end(), particle) != particlePool.end()) return;
  engine::GameObject* object = particle.particle.Get();
  if (object == nullptr) return;
  if constexpr (!kPooling) {
    if (!object->IsDestroying()) object->world().Destroy(*object);
    return;
  }
  // Listed before it is deactivated, so a repeated return made during deactivation finds the entry
  // and stops above.
  particlePool.push_back(particle);
  object->SetActive(false);
  object->transform().SetParent(&Holder()->transform());
}

}  // namespace Halvex
