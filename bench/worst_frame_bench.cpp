// Benchmarks of the running game, built from the real game: the engine set up as the app does
// (StandardSystems, GameScenes::Register, the boot scene loading "Main"), the real templates taken
// from the scene's pools through the hub, the real cannon firing its perk-driven volleys.
//
// Modes (one per process, so each starts from a fresh heap and resident size):
//   --frame [--render]  The stress frame. After the game starts (firing perks at their maximum,
//                       so the cannon fires its ricochet volleys too), a director keeps 300
//                       barrels alive (most piled on the rope and the field above it), 1,500
//                       bullets inside the field (piercing and ricochet, launched from the
//                       cannon's row and from spread points of the field up to 60 degrees off
//                       vertical, so they cross the barrels and meet the walls; bullets that left
//                       the field are ended), 500 tokens and 200 damage numbers. The director
//                       works between frames, outside the timing, and the live counts are taken
//                       before every timed frame: the run fails unless the load was there. Each
//                       sample is one Engine::RunFrame of 1/60 s, physics steps included, with
//                       the null back end, or with the software renderer drawing every frame
//                       (--render). Heap allocations are counted during the timed frames by this
//                       file's operator new; allocations made while a pool instantiates a new
//                       copy (enemies and ricochet bullets are destroyed at the end of their life
//                       by design, so their pools make new copies) are counted apart as
//                       prescribed.
//   --frame --window [--window-size WxH]
//                       The stress frame drawn in a real window (default 1080 x 1920, vsync off):
//                       "window_stress_*", with what was drawn (renderers, triangles, calls,
//                       and the kept field image: its renderers, copies and rebuilds).
//   --window-typical    The bot's level 1 drawn in the window: frames of play after 20 seconds.
//   --play-peak [--first-level L] [--levels N] [--seed S]
//                       The heaviest moment of play: the bot plays N attempts from level L with
//                       the firing perks at their maximum, the counts of every frame of play are
//                       taken, and the mean of its 1 % busiest frames (bullets in the field) is
//                       replayed by the director and timed as above. With --window the replay
//                       is drawn in the window: "window_frame_*", the headline window figure.
//   --sweep             The same scene at fractions of the worst-case counts: one line per
//                       point, "sweep objects=<live objects> mean_ms=<..> p99_ms=<..>".
//   --level [--levels N] [--seed S]
//                       The bot plays N attempts of the default level sequence headless and
//                       undrawn, as `barrel-siege --headless --autoplay --no-render` does: game
//                       seconds simulated per wall second and peak resident memory.
//   --reload            Retry of a level: ActionManager::ClearActionManagerData, the reload of
//                       "Main" at the end of a frame, every pool refilled (mean of 20 reloads).
//   --start             Engine creation, registration and boot until "Main" is built and its
//                       first frame has run (the first thing this process does).
// Every figure is printed as one `key=value` line; bench/run gathers them.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <box2d/box2d.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "AllocationCounter.hpp"
#include "bot/AutoplayBot.hpp"
#include "combat/BulletBase.hpp"
#include "core/flow/GameManager.hpp"
#include "core/flow/ObjectManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/pools/PoolManager.hpp"
#include "core/registry/HalvexManagers.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "core/save/GameDataManager.hpp"
#include "core/save/PrefManager.hpp"
#include "enemies/BaseManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/EnemySpawner.hpp"
#include "enemies/GhostText.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/StandardSystems.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/platform/Haptics.hpp"
#include "engine/platform/PrefStore.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/NullBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/WindowBackend.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkDataHolder.hpp"
#include "progression/perks/PerkPanelManager.hpp"
#include "progression/perks/UpgradeManager.hpp"
#include "progression/screens/CanvasManager.hpp"
#include "progression/screens/GameEndPanel.hpp"
#include "progression/screens/MoneyParticle.hpp"
#include "progression/screens/PlayButton.hpp"
#include "progression/tokens/BaseToken.hpp"
#include "progression/tokens/CoinToken.hpp"
#include "progression/tokens/ExperienceManager.hpp"
#include "scenes/GameScenes.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;

// The worst case the game is sized for: `bullets` live inside the field (see InField), none
// parked above it. The play peak replays a measured moment of play instead, with its parked
// bullets in `bulletsAbove`.
struct Load {
  int barrels = 300;
  int bullets = 1500;
  int bulletsAbove = 0;
  int tokens = 500;
  int ghosts = 200;
};

// The field a bullet meets the physics world in: between the side walls' inner faces, from the
// floor to the top of the portrait view.
constexpr float kFieldHalfWidth = 5.4f;
constexpr float kFieldBottom = -9.6f;
constexpr float kFieldTop = -9.6f + 2.0f * 10.4f;

bool InField(const BulletBase& bullet) {
  if (!bullet.isActive || bullet.IsParked()) return false;
  const glm::vec3 p = bullet.transform().Position();
  return std::abs(p.x) <= kFieldHalfWidth && p.y >= kFieldBottom && p.y <= kFieldTop;
}

// Above the field: parked, or flown past its top (it parks at the next step).
bool AboveField(const BulletBase& bullet) {
  return bullet.isActive && (bullet.IsParked() || bullet.transform().Position().y > kFieldTop);
}

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

void Print(const char* key, double value) {
  std::printf("%s=%.4f\n", key, value);
}

double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(
      std::min<double>(static_cast<double>(samples.size() - 1),
                       std::ceil(p * static_cast<double>(samples.size())) - 1.0));
  return samples[index];
}

double Mean(const std::vector<double>& samples) {
  if (samples.empty()) return 0.0;
  return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

// A fresh, empty data folder for one run (the preference store and GameData.json live there).
std::filesystem::path FreshDataFolder(std::string_view tag) {
  auto folder = std::filesystem::temp_directory_path() /
                ("bs-bench-" + std::string(tag) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The game as the app sets it up headless, up to the menu of "Main".
// Where the frames are drawn: nowhere, the software renderer, or a real window (SDL's renderer
// on whatever video driver SDL finds; bench/run starts a virtual display with software GL).
enum class Output { Null, Software, Window };
glm::vec2 gWindowSize{1080.0f, 1920.0f};  // --window-size WxH, in window points

class Game {
 public:
  Game(std::string_view tag, bool render, std::uint32_t seed)
      : Game(tag, render ? Output::Software : Output::Null, seed) {}
  Game(std::string_view tag, Output output, std::uint32_t seed) : data_(FreshDataFolder(tag)) {
    GameScenes::ResetProcessState();
    engine::Assets::SetRoot(BS_ASSETS_DIR);
    engine::Random::InitState(seed);
    engine::Random::UseSeededUniqueIds(seed);
    engine::PrefStore::Open(data_);
    engine_ = std::make_unique<engine::Engine>();
    engine::DeviceMetrics::SetFromProfile(engine::DeviceMetrics::kDefaultPhone);
    const glm::vec2 size(static_cast<float>(engine::DeviceMetrics::kDefaultPhone.width),
                         static_cast<float>(engine::DeviceMetrics::kDefaultPhone.height));
    std::unique_ptr<engine::RenderBackend> backend;
    if (output == Output::Window) {
      engine::WindowBackend::Options options;
      options.logicalSize = size;
      options.windowSize = gWindowSize;
      options.vsync = false;
      auto window = std::make_unique<engine::WindowBackend>(options);
      if (!window->Ok()) {
        std::fprintf(stderr, "bench: no window could be opened (is a display there?)\n");
        std::exit(1);
      }
      backend = std::move(window);
    } else if (output == Output::Software) {
      backend = std::make_unique<engine::HeadlessBackend>(size);
    } else {
      backend = std::make_unique<engine::NullBackend>(size);
    }
    engine::StandardSystems::Install(*engine_, std::move(backend));
    // Drawing every frame: the benchmark is about the frames a player would see.
    if (auto* system = engine_->GetSystem<engine::RenderSystem>()) system->SetDrawOnDemand(false);
  }

  // Registers the game and boots into "Main"; returns once its first frame has run.
  void Boot() {
    GameScenes::Register(*engine_, data_);
    engine_->scenes().LoadSceneNow(GameScenes::kBootBuildIndex);
    // The boot scene hands over to "Main" once its logo has played (a few seconds at most).
    for (int i = 0; i < 60 * 10 && !MainIsActive(); ++i) engine_->RunFrame(kFrame);
    engine_->RunFrame(kFrame);
  }

  bool MainIsActive() const {
    const engine::Scene* scene = engine_->scenes().ActiveScene();
    return scene != nullptr && scene->BuildIndex() == GameScenes::kMainBuildIndex;
  }

  ~Game() {
    engine_.reset();
    engine::PrefStore::Close();
    GameScenes::ResetProcessState();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }

  engine::Engine& Eng() { return *engine_; }
  engine::World& World() { return engine_->world(); }
  const std::filesystem::path& DataFolder() const { return data_; }

 private:
  std::filesystem::path data_;
  std::unique_ptr<engine::Engine> engine_;
};

// Raises the firing perks (MultiShot, FireRate, Angle, Ricochet, Piercing, crits) to their
// maximum through the upgrade level store, before the cannon reads them on its first frame: the
// largest volleys at the highest rate, the ricochet and piercing kinds taken. False when the
// scene has no store or catalogue.
bool MaxFiringPerks(engine::World& world) {
  auto* store = world.FindObjectOfType<GameDataManager>();
  auto* upgrades = world.FindObjectOfType<UpgradeManager>();
  auto* panel = world.FindObjectOfType<PerkPanelManager>();
  if (store == nullptr || upgrades == nullptr || upgrades->perkDataHolder == nullptr) return false;
  for (const UpgradeType type :
       {UpgradeType::MultiShot, UpgradeType::FireRate, UpgradeType::Angle, UpgradeType::Ricochet,
        UpgradeType::Piercing, UpgradeType::CritChance, UpgradeType::CritDamage}) {
    PerkData* perk = upgrades->perkDataHolder->Find(type);
    if (perk == nullptr) continue;
    while (!perk->IsMax()) store->IncreaseUpgradeLevel(type);
    if (panel != nullptr && (type == UpgradeType::Ricochet || type == UpgradeType::Piercing)) {
      panel->obtainedPerks.push_back(perk);
    }
  }
  return true;
}

// Keeps the worst-case load alive between frames.
class Director {
 public:
  Director(Game& game, Load load) : game_(game), load_(load) {}

  // Perk levels through the upgrade level store, before the cannon reads them on its first
  // frame: the largest volleys at the highest rate, ricochet taken (the cannon then fires
  // ricochet bullets), piercing levelled for the piercing bullets the director adds.
  void SetPerks() {
    if (!MaxFiringPerks(game_.World())) {
      engine::Console::Error("bench: the game scene has no upgrade level store or catalogue");
      std::exit(1);
    }
  }

  // Presses play and keeps the level from ending or pausing: the spawner stops (the director
  // spawns), the base cannot fall and the experience bar never fills (a level-up would pause
  // the game for the perk choice).
  void StartGame() {
    if (auto* play = game_.World().FindObjectOfType<PlayButton>()) {
      play->ButtonClick();
    } else {
      GameManager::Instance()->GameStart.Invoke();
    }
    if (auto* spawner = game_.World().FindObjectOfType<EnemySpawner>()) {
      spawner->StopRoutine(spawner->spawnCr);
      spawner->spawnCr = {};
      spawner->levelSettings.totalBarrelCount = 1 << 30;
    }
    if (auto* base = game_.World().FindObjectOfType<BaseManager>()) {
      base->maxHealth = 1 << 30;
      base->currentHealth = 1 << 30;
    }
    if (auto* experience = game_.World().FindObjectOfType<ExperienceManager>()) {
      // Large, yet small enough that the requirement stays within an int.
      experience->experienceMult = 1.0e5f;
    }
  }

  // Brings every kind back to its target (between frames): missing ones are added; tokens and
  // damage numbers beyond it (drops of dying barrels, numbers of many hits) are returned to their
  // pools, oldest first, as collected tokens and finished numbers would be.
  void TopUp() {
    TopUpBarrels();
    TopUpBullets();
    TopUpTokens();
    TopUpGhosts();
    Trim();
  }

  struct Counts {
    // `bullets` counts every live bullet; `bulletsInField` and `bulletsAbove` those inside the
    // field and parked above it.
    int barrels = 0, bullets = 0, bulletsInField = 0, bulletsAbove = 0, tokens = 0, ghosts = 0;
    int Total() const { return barrels + bullets + tokens + ghosts; }
  };
  static Counts CountIn(engine::World& world) {
    Counts c;
    for (EnemyBase* e : world.FindObjectsOfType<EnemyBase>()) c.barrels += e->isDead ? 0 : 1;
    for (BulletBase* b : world.FindObjectsOfType<BulletBase>()) {
      c.bullets += b->isActive;
      c.bulletsInField += InField(*b);
      c.bulletsAbove += AboveField(*b);
    }
    for (BaseToken* t : world.FindObjectsOfType<BaseToken>()) c.tokens += t->isActive;
    c.ghosts = static_cast<int>(world.FindObjectsOfType<GhostText>().size());
    return c;
  }
  Counts Count() const { return CountIn(game_.World()); }

 private:
  engine::GameObject* Take(PoolType type, glm::vec3 at) {
    return ActionManager::GetItemFromPool.Invoke(type, at, nullptr);
  }

  void TopUpBarrels() {
    const Counts now = Count();
    // A few per frame above the rope's span, like a spawner at full rate (more at once would
    // only stack them inside each other): they pile up on the rope and over it, and what spills
    // over its free end falls to the base, breaks there and is replaced.
    const int missing = std::min(load_.barrels - now.barrels, 12);
    for (int i = 0; i < missing; ++i) {
      const glm::vec3 at(engine::Random::Range(-4.8f, 0.8f), engine::Random::Range(8.5f, 10.2f),
                         0.0f);
      if (engine::GameObject* copy = Take(PoolType::Enemy1, at)) {
        if (auto* enemy = copy->GetComponent<EnemyBase>()) {
          // Shown and paid out as a late-level barrel (health 60..200: 4..11 tokens); one in
          // eight dies of its hits, the others take hits without end so the pile stays.
          enemy->Init(static_cast<int>(engine::Random::Range(60.0f, 200.0f)));
          if (++spawned_ % 8 != 0) enemy->currentHealth = 1.0e9f;
        }
      }
    }
  }

  // Bullets inside the field (between frames): what left it is ended as its life timer would
  // end it (beyond the target above the field, in the play peak), and the missing ones are
  // launched, half piercing and half ricochet: half from the cannon's row, half from spread
  // points of the field standing for bullets already on their way, aimed up to 60 degrees off
  // vertical (so the ricochet bullets meet the walls and bounce) through the barrels.
  void TopUpBullets() {
    int above = 0;
    for (BulletBase* b : game_.World().FindObjectsOfType<BulletBase>()) {
      if (!b->isActive || InField(*b)) continue;
      if (AboveField(*b) && above < load_.bulletsAbove) {
        ++above;
        continue;
      }
      b->DestroyBullet();
    }
    const Counts now = Count();
    for (int i = now.bulletsInField; i < load_.bullets; ++i) {
      const bool fromCannon = (fired_ % 2) == 0;
      const bool ricochet = (fired_ / 2) % 2 == 0;
      ++fired_;
      const glm::vec3 at = fromCannon
                               ? glm::vec3(engine::Random::Range(-5.0f, 5.0f), kCannonRow, 0.0f)
                               : glm::vec3(engine::Random::Range(-5.0f, 5.0f),
                                           engine::Random::Range(kCannonRow, 8.0f), 0.0f);
      const float angle = glm::radians(engine::Random::Range(-60.0f, 60.0f));
      Launch(ricochet ? PoolType::RicochetBullet : PoolType::PierceBullet, at,
             glm::vec3(std::sin(angle), std::cos(angle), 0.0f));
    }
    // Parked bullets of the play peak: launched just below the parking height, heading up.
    for (int i = above; i < load_.bulletsAbove; ++i) {
      const glm::vec3 at(engine::Random::Range(-5.0f, 5.0f), 13.0f, 0.0f);
      Launch(PoolType::PierceBullet, at,
             glm::vec3(engine::Random::Range(-0.04f, 0.04f), 1.0f, 0.0f));
    }
  }

  void Launch(PoolType type, glm::vec3 at, glm::vec3 direction) {
    engine::GameObject* copy = Take(type, at);
    if (copy == nullptr) return;
    auto* bullet = copy->GetComponent<BulletBase>();
    if (bullet == nullptr) return;
    copy->transform().LookAt(at + direction * 100.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    bullet->Shoot();
  }

  void TopUpTokens() {
    const int missing = load_.tokens - Count().tokens;
    for (int i = 0; i < missing; ++i) {
      const PoolType type = (i % 5 == 0) ? PoolType::CoinToken : PoolType::ExperienceToken;
      const glm::vec3 at(engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(-6.0f, 6.0f),
                         0.0f);
      if (engine::GameObject* copy = Take(type, at)) {
        if (auto* token = copy->GetComponent<BaseToken>()) token->JumpToGround();
      }
    }
  }

  void TopUpGhosts() {
    const int missing = load_.ghosts - Count().ghosts;
    for (int i = 0; i < missing; ++i) {
      const glm::vec3 at(engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(-6.0f, 9.0f),
                         0.0f);
      if (engine::GameObject* copy = Take(PoolType::GhostText, at)) {
        if (auto* ghost = copy->GetComponent<GhostText>()) {
          ghost->Pop(EnemyBase::DamageText(engine::Random::Range(1.0f, 99.0f)), at,
                     EnemyBase::kPopRange, EnemyBase::kPopScale);
        }
      }
    }
  }

  void Trim() {
    std::vector<BaseToken*> tokens;
    for (BaseToken* t : game_.World().FindObjectsOfType<BaseToken>()) {
      if (t->isActive) tokens.push_back(t);
    }
    for (int i = 0; i + load_.tokens < static_cast<int>(tokens.size()); ++i) {
      BaseToken* token = tokens[static_cast<std::size_t>(i)];
      const PoolType type = dynamic_cast<CoinToken*>(token) != nullptr ? PoolType::CoinToken
                                                                       : PoolType::ExperienceToken;
      ActionManager::ReturnItemToPool.Invoke(&token->gameObject(), type);
    }
    std::vector<GhostText*> ghosts = game_.World().FindObjectsOfType<GhostText>();
    for (int i = 0; i + load_.ghosts < static_cast<int>(ghosts.size()); ++i) {
      ActionManager::ReturnItemToPool.Invoke(&ghosts[static_cast<std::size_t>(i)]->gameObject(),
                                             PoolType::GhostText);
    }
  }

  static constexpr float kCannonRow = -7.6f;

  Game& game_;
  Load load_;
  int spawned_ = 0;
  int fired_ = 0;
};

// Copies made by pools during a frame, and the allocations they took: the pools' hub handler is
// wrapped so that a spawn that had to instantiate is told apart from one served from the queue.
struct PoolWatch {
  PoolManager* pools = nullptr;
  std::uint64_t copiesMade = 0;
  std::uint64_t copyAllocations = 0;
  std::uint64_t ghostPops = 0;  // one per accepted hit, plus the director's own
  // Set around the timed frames only: the director's own spawns (between frames) also make
  // copies, and those allocations are not part of the frame's count either.
  bool inFrame = false;

  std::size_t TotalSize() const {
    std::size_t total = 0;
    for (const Pool& pool : pools->pools) total += static_cast<std::size_t>(pool.size);
    return total;
  }

  void Install(engine::World& world) {
    pools = world.FindObjectOfType<PoolManager>();
    if (pools == nullptr) {
      engine::Console::Error("bench: the game scene has no PoolManager");
      std::exit(1);
    }
    ActionManager::GetItemFromPool.Assign(
        [this](PoolType type, glm::vec3 position, engine::Transform* parent) {
          const std::size_t sizeBefore = TotalSize();
          const std::uint64_t allocsBefore = AllocationCount();
          engine::GameObject* copy = pools->SpawnFromPool(type, position, parent);
          if (type == PoolType::GhostText) ++ghostPops;
          if (inFrame && TotalSize() != sizeBefore) {
            ++copiesMade;
            copyAllocations += AllocationCount() - allocsBefore;
          }
          return copy;
        });
  }
};

struct FrameFigures {
  std::vector<double> samplesMs;
  double allocsPerFrame = 0.0;
  double prescribedAllocsPerFrame = 0.0;
  double copiesPerFrame = 0.0;
  double hitsPerFrame = 0.0;
  Director::Counts meanCounts;
  int minBulletsInField = 0;  // the fewest in any timed frame
  // What the render system drew in the timed frames (zero with the null back end): renderers
  // drawn and skipped off the canvas, triangles and geometry calls, means per frame; and the
  // frames that drew at least one camera.
  double renderersDrawn = 0.0, renderersCulled = 0.0, triangles = 0.0, drawCalls = 0.0;
  int framesDrawn = 0;
  // The static field kept by the back end: renderers in the frame's base (mean), frames whose
  // base was the kept image's copy, and the images drawn afresh after the first timed frame.
  double renderersInBase = 0.0;
  int baseCopies = 0;
  std::uint64_t baseBuildsBefore = 0, baseBuildsAfter = 0;
  bool baseCounted = false;
};

// Adds one frame's drawing to `f` (sums; divided by the frame count at the end).
void CountDrawn(engine::Engine& engine, FrameFigures& f) {
  const auto* system = engine.GetSystem<engine::RenderSystem>();
  if (system == nullptr) return;
  const engine::RenderSystem::FrameStats& stats = system->LastFrame();
  f.renderersDrawn += stats.renderersDrawn;
  f.renderersCulled += stats.renderersCulled;
  f.triangles += static_cast<double>(stats.triangles);
  f.drawCalls += stats.drawCalls;
  f.renderersInBase += stats.renderersInBase;
  f.baseCopies += system->Backend().LastFrameCopiedBase() ? 1 : 0;
  const std::uint64_t builds = system->Backend().BaseImageBuilds();
  // Counted from the end of the first timed frame.
  if (!f.baseCounted) f.baseBuildsBefore = builds;
  f.baseCounted = true;
  f.baseBuildsAfter = builds;
  f.framesDrawn += stats.cameras > 0 ? 1 : 0;
}

void DivideDrawn(FrameFigures& f, double frames) {
  f.renderersDrawn /= frames;
  f.renderersCulled /= frames;
  f.triangles /= frames;
  f.drawCalls /= frames;
  f.renderersInBase /= frames;
}

bool gVerbose = false;

// Where the physics load sits: contacts in the world and the bodies carrying the most of them.
void PrintPhysics(int frame, double ms, const Director::Counts& c) {
  b2World& world = engine::PhysicsWorld2D::Current()->Box2DWorld();
  struct Entry {
    int contacts;
    std::string name;
  };
  std::vector<Entry> entries;
  int awake = 0;
  for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
    if (b->IsAwake() && b->GetType() != b2_staticBody) ++awake;
    int n = 0;
    for (b2ContactEdge* e = b->GetContactList(); e != nullptr; e = e->next) ++n;
    std::string name = "?";
    if (b2Fixture* f = b->GetFixtureList()) {
      if (auto* col = reinterpret_cast<engine::Collider2D*>(f->GetUserData().pointer)) {
        name = col->gameObject().Name();
      }
    }
    entries.push_back({n, name});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.contacts > b.contacts; });
  std::fprintf(stderr,
               "frame %d %.2f ms barrels %d bullets %d tokens %d ghosts %d bodies %d awake %d "
               "contacts %d top:",
               frame, ms, c.barrels, c.bullets, c.tokens, c.ghosts, world.GetBodyCount(), awake,
               world.GetContactCount());
  for (std::size_t i = 0; i < 4 && i < entries.size(); ++i) {
    std::fprintf(stderr, " %s=%d", entries[i].name.c_str(), entries[i].contacts);
  }
  std::fprintf(stderr, "\n");
  std::map<std::string, int> kinds;
  for (b2Contact* contact = world.GetContactList(); contact != nullptr;
       contact = contact->GetNext()) {
    auto describe = [](b2Fixture* f) {
      auto* col = reinterpret_cast<engine::Collider2D*>(f->GetUserData().pointer);
      std::string name = col != nullptr ? col->gameObject().Name() : std::string("?");
      if (const auto colon = name.find(" :"); colon != std::string::npos) name.resize(colon);
      return name + (f->IsSensor() ? "*" : "") + "/" +
             std::to_string(col != nullptr ? col->Layer() : -1);
    };
    std::string a = describe(contact->GetFixtureA());
    std::string b = describe(contact->GetFixtureB());
    if (b < a) std::swap(a, b);
    ++kinds[a + " - " + b + (contact->IsTouching() ? " touching" : "")];
  }
  std::vector<std::pair<int, std::string>> sorted;
  for (const auto& [k, v] : kinds) sorted.emplace_back(v, k);
  std::sort(sorted.rbegin(), sorted.rend());
  for (std::size_t i = 0; i < 14 && i < sorted.size(); ++i) {
    std::fprintf(stderr, "    %6d %s\n", sorted[i].first, sorted[i].second.c_str());
  }
  int bands[6] = {0, 0, 0, 0, 0, 0};  // y < -8, < 0, < 10, < 20, < 100, beyond
  int slow = 0;
  for (BulletBase* b : engine::World::Current().FindObjectsOfType<BulletBase>()) {
    if (!b->isActive) continue;
    const float y = b->transform().Position().y;
    bands[y < -8 ? 0 : y < 0 ? 1 : y < 10 ? 2 : y < 20 ? 3 : y < 100 ? 4 : 5]++;
    if (auto* rb = b->body.Get(); rb != nullptr && glm::length(rb->LinearVelocity()) < 30.0f)
      ++slow;
  }
  std::fprintf(stderr, "  bullets by height: %d %d %d %d %d %d, slow %d\n", bands[0], bands[1],
               bands[2], bands[3], bands[4], bands[5], slow);
}

FrameFigures RunWorstCase(Output output, Load load, int warmUpFrames, int timedFrames) {
  Game game("frame", output, 20240601u);
  game.Boot();
  Director director(game, load);
  director.SetPerks();
  game.Eng().RunFrame(kFrame);  // the cannon's first frame reads the levels
  director.StartGame();
  PoolWatch watch;
  watch.Install(game.World());

  for (int i = 0; i < warmUpFrames; ++i) {
    director.TopUp();
    const auto begin = Clock::now();
    game.Eng().RunFrame(kFrame);
    if (gVerbose && i % 30 == 0) PrintPhysics(i, Ms(Clock::now() - begin), director.Count());
  }

  FrameFigures out;
  out.samplesMs.reserve(static_cast<std::size_t>(timedFrames));
  std::uint64_t allocations = 0;
  std::uint64_t hits = 0;
  const std::uint64_t copiesBefore = watch.copiesMade;
  const std::uint64_t copyAllocsBefore = watch.copyAllocations;
  double barrels = 0, bullets = 0, inField = 0, above = 0, tokens = 0, ghosts = 0;
  out.minBulletsInField = std::numeric_limits<int>::max();
  for (int i = 0; i < timedFrames; ++i) {
    director.TopUp();
    // What this frame simulates, counted just before it runs.
    const Director::Counts c = director.Count();
    barrels += c.barrels;
    bullets += c.bullets;
    inField += c.bulletsInField;
    above += c.bulletsAbove;
    out.minBulletsInField = std::min(out.minBulletsInField, c.bulletsInField);
    tokens += c.tokens;
    ghosts += c.ghosts;
    const std::uint64_t pops = watch.ghostPops;
    const std::uint64_t before = AllocationCount();
    watch.inFrame = true;
    const auto begin = Clock::now();
    game.Eng().RunFrame(kFrame);
    const auto end = Clock::now();
    watch.inFrame = false;
    allocations += AllocationCount() - before;
    hits += watch.ghostPops - pops;
    out.samplesMs.push_back(Ms(end - begin));
    if (output != Output::Null) CountDrawn(game.Eng(), out);
  }
  const double n = static_cast<double>(timedFrames);
  DivideDrawn(out, n);
  out.allocsPerFrame = static_cast<double>(allocations) / n;
  out.prescribedAllocsPerFrame = static_cast<double>(watch.copyAllocations - copyAllocsBefore) / n;
  out.copiesPerFrame = static_cast<double>(watch.copiesMade - copiesBefore) / n;
  out.hitsPerFrame = static_cast<double>(hits) / n;
  out.meanCounts = {static_cast<int>(barrels / n), static_cast<int>(bullets / n),
                    static_cast<int>(inField / n), static_cast<int>(above / n),
                    static_cast<int>(tokens / n),  static_cast<int>(ghosts / n)};
  return out;
}

Load gLoad;  // --barrels/--bullets/--tokens/--ghosts change it, to look at one kind's share

int gWarmUpFrames = 600;  // --warmup
int gTimedFrames = 900;   // --timed

// Fails loudly unless the timed frames carried `load`: the bullets inside the field (mean within
// 5 %, never below 80 %), the barrels, tokens and damage numbers (mean within 10 %) and at
// least `minHits` hits a frame.
bool LoadWasThere(const char* what, const Load& load, const FrameFigures& f, double minHits) {
  const Director::Counts& c = f.meanCounts;
  auto shortOf = [](int seen, int wanted, double share) {
    return static_cast<double>(seen) < share * static_cast<double>(wanted);
  };
  const bool ok = !shortOf(c.bulletsInField, load.bullets, 0.95) &&
                  !shortOf(f.minBulletsInField, load.bullets, 0.8) &&
                  !shortOf(c.bulletsAbove, load.bulletsAbove, 0.9) &&
                  !shortOf(c.barrels, load.barrels, 0.9) && !shortOf(c.tokens, load.tokens, 0.9) &&
                  !shortOf(c.ghosts, load.ghosts, 0.9) && f.hitsPerFrame >= minHits;
  if (!ok) {
    std::fprintf(stderr,
                 "bench: the %s load is not there: bullets in the field %d (fewest %d) of %d, "
                 "above %d of %d, barrels %d of %d, tokens %d of %d, damage numbers %d of %d, "
                 "hits per frame %.1f (at least %.1f)\n",
                 what, c.bulletsInField, f.minBulletsInField, load.bullets, c.bulletsAbove,
                 load.bulletsAbove, c.barrels, load.barrels, c.tokens, load.tokens, c.ghosts,
                 load.ghosts, f.hitsPerFrame, minHits);
  }
  return ok;
}

// Prints what the timed frames drew, and fails loudly unless every one of them was drawn and the
// renderers drawn cover the objects inside the field (a bullet, token or barrel has at least one
// renderer each, and every one of them is on the canvas).
bool DrawnLoadWasThere(const char* prefix, const FrameFigures& f, int timedFrames) {
  Print((std::string(prefix) + "_renderers_drawn").c_str(), f.renderersDrawn);
  Print((std::string(prefix) + "_renderers_culled").c_str(), f.renderersCulled);
  Print((std::string(prefix) + "_triangles").c_str(), f.triangles);
  Print((std::string(prefix) + "_draw_calls").c_str(), f.drawCalls);
  Print((std::string(prefix) + "_base_renderers").c_str(), f.renderersInBase);
  Print((std::string(prefix) + "_base_copied_frames").c_str(), f.baseCopies);
  Print((std::string(prefix) + "_base_builds").c_str(),
        static_cast<double>(f.baseBuildsAfter - f.baseBuildsBefore));
  const Director::Counts& c = f.meanCounts;
  const double onCanvas = c.bulletsInField + c.tokens + c.barrels;
  if (f.framesDrawn < timedFrames || f.renderersDrawn < 0.9 * onCanvas || f.triangles <= 0.0) {
    std::fprintf(stderr,
                 "bench: the drawn load is not there: %d of %d frames drawn, %.0f renderers drawn "
                 "for %.0f objects in the field, %.0f triangles\n",
                 f.framesDrawn, timedFrames, f.renderersDrawn, onCanvas, f.triangles);
    return false;
  }
  return true;
}

int FrameMode(Output output) {
  const FrameFigures f = RunWorstCase(output, gLoad, gWarmUpFrames, gTimedFrames);
  const std::string prefix = output == Output::Window     ? "window_stress"
                             : output == Output::Software ? "worst_frame_render"
                                                          : "worst_frame";
  const double mean = Mean(f.samplesMs);
  const double p99 = Percentile(f.samplesMs, 0.99);
  Print((prefix + "_mean_ms").c_str(), mean);
  Print((prefix + "_p99_ms").c_str(), p99);
  Print((prefix + "_mean_budget_share").c_str(), mean / kBudgetMs);
  Print((prefix + "_p99_budget_share").c_str(), p99 / kBudgetMs);
  Print((prefix + "_allocs_per_frame").c_str(), f.allocsPerFrame);
  Print((prefix + "_prescribed_allocs_per_frame").c_str(), f.prescribedAllocsPerFrame);
  Print((prefix + "_other_allocs_per_frame").c_str(),
        f.allocsPerFrame - f.prescribedAllocsPerFrame);
  Print((prefix + "_copies_per_frame").c_str(), f.copiesPerFrame);
  Print((prefix + "_hits_per_frame").c_str(), f.hitsPerFrame);
  Print((prefix + "_barrels").c_str(), f.meanCounts.barrels);
  Print((prefix + "_bullets").c_str(), f.meanCounts.bullets);
  Print((prefix + "_live_bullets").c_str(), f.meanCounts.bulletsInField);
  Print((prefix + "_live_bullets_min").c_str(), f.minBulletsInField);
  Print((prefix + "_tokens").c_str(), f.meanCounts.tokens);
  Print((prefix + "_ghosts").c_str(), f.meanCounts.ghosts);
  // The stress field is full of barrels: a frame's bullets hit something.
  const double minHits = gLoad.bullets > 0 && gLoad.barrels > 0 ? 0.05 * gLoad.bullets : 0.0;
  const bool drawn = output == Output::Null || DrawnLoadWasThere(prefix.c_str(), f, gTimedFrames);
  return LoadWasThere("stress", gLoad, f, minHits) && drawn ? 0 : 1;
}

int SweepMode() {
  for (const double share : {0.05, 0.1, 0.2, 0.35, 0.5, 0.7, 0.85, 1.0}) {
    Load load;
    load.barrels = static_cast<int>(load.barrels * share);
    load.bullets = static_cast<int>(load.bullets * share);
    load.tokens = static_cast<int>(load.tokens * share);
    load.ghosts = static_cast<int>(load.ghosts * share);
    const FrameFigures f = RunWorstCase(Output::Null, load, 120, 120);
    std::printf("sweep share=%.2f objects=%d mean_ms=%.4f p99_ms=%.4f\n", share,
                f.meanCounts.Total(), Mean(f.samplesMs), Percentile(f.samplesMs, 0.99));
    std::fflush(stdout);
  }
  return 0;
}

int LevelMode(int levels, std::uint32_t seed) {
  Game game("level", false, seed);
  auto& bot = game.Eng().AddSystem<AutoplayBot>(AutoplayBot::Options{levels, seed, {}});
  const auto begin = Clock::now();
  GameScenes::Register(game.Eng(), game.DataFolder());
  game.Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex);
  long frames = 0;
  // The same cap as the bot test: far more than any level needs.
  while (!bot.Finished() && frames < 60L * 60 * 20 * levels) {
    game.Eng().RunFrame(kFrame);
    ++frames;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  const double gameSeconds = engine::Time::GameTime();
  double levelSeconds = 0.0;
  for (const LevelRecord& record : bot.Report().levels) levelSeconds += record.gameSeconds;
  Print("level_frames", static_cast<double>(frames));
  Print("level_game_seconds", gameSeconds);
  Print("level_played_seconds", levelSeconds);
  Print("level_wall_seconds", wall);
  Print("level_sim_speed_x", gameSeconds / wall);
  Print("peak_rss_mb", PeakRssMb());
  if (!bot.Finished()) {
    engine::Console::Error("bench: the bot did not finish its levels");
    return 1;
  }
  return 0;
}

// The play peak. First the bot plays `levels` attempts from level `firstLevel` (the last levels
// authored) headless, with the firing perks at their maximum from the first frame of every
// attempt; between frames of play it counts the bullets inside and above the field, the barrels,
// tokens and damage numbers, and the hits each frame made. The heaviest moment is the mean of
// the 1 % of frames of play with the most live objects. Then that load is replayed by
// the director (as the stress case, at the observed counts) and timed.
int PlayPeakMode(int firstLevel, int levels, std::uint32_t seed, Output output) {
  struct Sample {
    Director::Counts counts;
    std::uint64_t hits = 0;
  };
  std::vector<Sample> samples;
  {
    Game game("peak", false, seed);
    PrefManager::SetLevel(firstLevel);
    auto& bot = game.Eng().AddSystem<AutoplayBot>(AutoplayBot::Options{levels, seed, {}});
    GameScenes::Register(game.Eng(), game.DataFolder());
    game.Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex);
    PoolWatch watch;
    const GameDataManager* maxed = nullptr;
    const PoolManager* watched = nullptr;
    long frames = 0;
    while (!bot.Finished() && frames < 60L * 60 * 20 * levels) {
      engine::World& world = game.World();
      // A new attempt (the scene was loaded again): perks up, hits watched through its pools.
      if (auto* store = world.FindObjectOfType<GameDataManager>(); store != maxed) {
        maxed = store;
        if (store != nullptr) MaxFiringPerks(world);
      }
      if (auto* pools = world.FindObjectOfType<PoolManager>(); pools != watched) {
        watched = pools;
        if (pools != nullptr) watch.Install(world);
      }
      const std::uint64_t pops = watch.ghostPops;
      game.Eng().RunFrame(kFrame);
      ++frames;
      GameManager* manager = GameManager::Instance();
      if (manager != nullptr && manager->ExecuteGame()) {
        samples.push_back({Director::CountIn(game.World()), watch.ghostPops - pops});
      }
    }
    if (!bot.Finished() || samples.size() < 600) {
      engine::Console::Error("bench: the bot did not play its late levels to the end");
      return 1;
    }
  }
  Director::Counts most;
  for (const Sample& sample : samples) {
    most.barrels = std::max(most.barrels, sample.counts.barrels);
    most.bulletsInField = std::max(most.bulletsInField, sample.counts.bulletsInField);
    most.bulletsAbove = std::max(most.bulletsAbove, sample.counts.bulletsAbove);
    most.tokens = std::max(most.tokens, sample.counts.tokens);
    most.ghosts = std::max(most.ghosts, sample.counts.ghosts);
  }
  // The heaviest frames: the most live objects, the hits as a tie-break.
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
    const int ta = a.counts.Total(), tb = b.counts.Total();
    return ta != tb ? ta > tb : a.hits > b.hits;
  });
  const std::size_t top = std::max<std::size_t>(10, samples.size() / 100);
  double inField = 0, above = 0, barrels = 0, tokens = 0, ghosts = 0, hits = 0;
  for (std::size_t i = 0; i < top; ++i) {
    inField += samples[i].counts.bulletsInField;
    above += samples[i].counts.bulletsAbove;
    barrels += samples[i].counts.barrels;
    tokens += samples[i].counts.tokens;
    ghosts += samples[i].counts.ghosts;
    hits += static_cast<double>(samples[i].hits);
  }
  const double n = static_cast<double>(top);
  std::uint64_t allHits = 0;
  for (const Sample& sample : samples) allHits += sample.hits;
  Print("play_peak_observed_frames", static_cast<double>(samples.size()));
  Print("play_observed_max_bullets_in_field", most.bulletsInField);
  Print("play_observed_max_bullets_above", most.bulletsAbove);
  Print("play_observed_max_barrels", most.barrels);
  Print("play_observed_max_tokens", most.tokens);
  Print("play_observed_max_ghosts", most.ghosts);
  Print("play_peak_observed_bullets_in_field", inField / n);
  Print("play_peak_observed_bullets_above", above / n);
  Print("play_peak_observed_barrels", barrels / n);
  Print("play_peak_observed_tokens", tokens / n);
  Print("play_peak_observed_ghosts", ghosts / n);
  Print("play_peak_observed_hits_per_frame", hits / n);
  Print("play_observed_mean_hits_per_frame",
        static_cast<double>(allHits) / static_cast<double>(samples.size()));

  Load load;
  load.bullets = static_cast<int>(std::lround(inField / n));
  load.bulletsAbove = static_cast<int>(std::lround(above / n));
  load.barrels = static_cast<int>(std::lround(barrels / n));
  load.tokens = static_cast<int>(std::lround(tokens / n));
  load.ghosts = static_cast<int>(std::lround(ghosts / n));
  const FrameFigures f = RunWorstCase(output, load, 300, gTimedFrames);
  // Drawn in the window, the replay is the headline window figure: "window_frame_*".
  const bool window = output == Output::Window;
  const std::string frame = window ? "window_frame" : "play_peak_frame";
  const std::string counts = window ? "window_peak" : "play_peak";
  Print((frame + "_mean_ms").c_str(), Mean(f.samplesMs));
  Print((frame + "_p99_ms").c_str(), Percentile(f.samplesMs, 0.99));
  Print((frame + "_allocs_per_frame").c_str(), f.allocsPerFrame);
  Print((frame + "_prescribed_allocs_per_frame").c_str(), f.prescribedAllocsPerFrame);
  Print((counts + "_live_bullets").c_str(), f.meanCounts.bulletsInField);
  Print((counts + "_bullets_above").c_str(), f.meanCounts.bulletsAbove);
  Print((counts + "_barrels").c_str(), f.meanCounts.barrels);
  Print((counts + "_tokens").c_str(), f.meanCounts.tokens);
  Print((counts + "_ghosts").c_str(), f.meanCounts.ghosts);
  Print((counts + "_hits_per_frame").c_str(), f.hitsPerFrame);
  if (!window) Print("play_peak_allocs_per_frame", f.allocsPerFrame);
  // The replay hits at least half as often as the moment of play did, where that moment hit
  // at least once a frame (fewer is too rare a draw to compare).
  const double observedHits = hits / n;
  const bool drawn = output == Output::Null || DrawnLoadWasThere(counts.c_str(), f, gTimedFrames);
  return LoadWasThere("play peak", load, f, observedHits >= 1.0 ? 0.5 * observedHits : 0.0) && drawn
             ? 0
             : 1;
}

// A typical moment in the window: the bot plays level 1 drawn in a real window (as
// `barrel-siege --autoplay` does), and the frames of play after its first 20 seconds are timed,
// with the heap allocations they make. Fails unless barrels and bullets were in play.
int WindowTypicalMode(int timedFrames) {
  Game game("window", Output::Window, 1u);
  auto& bot = game.Eng().AddSystem<AutoplayBot>(AutoplayBot::Options{1, 1u, {}});
  GameScenes::Register(game.Eng(), game.DataFolder());
  game.Eng().scenes().LoadSceneNow(GameScenes::kBootBuildIndex);
  long frames = 0;
  long playing = 0;
  std::vector<double> samples;
  std::uint64_t allocations = 0;
  double barrels = 0, bullets = 0, tokens = 0;
  FrameFigures drawn;
  while (!bot.Finished() && static_cast<int>(samples.size()) < timedFrames &&
         frames < 60L * 60 * 20) {
    GameManager* manager = GameManager::Instance();
    const bool inPlay = manager != nullptr && manager->ExecuteGame();
    playing += inPlay ? 1 : 0;
    const bool timed = inPlay && playing > 60 * 20;
    const std::uint64_t before = AllocationCount();
    const auto begin = Clock::now();
    game.Eng().RunFrame(kFrame);
    const auto end = Clock::now();
    ++frames;
    if (!timed) continue;
    allocations += AllocationCount() - before;
    samples.push_back(Ms(end - begin));
    CountDrawn(game.Eng(), drawn);
    const Director::Counts c = Director::CountIn(game.World());
    barrels += c.barrels;
    bullets += c.bulletsInField;
    tokens += c.tokens;
  }
  const double n = static_cast<double>(std::max<std::size_t>(1, samples.size()));
  DivideDrawn(drawn, n);
  drawn.meanCounts.barrels = static_cast<int>(barrels / n);
  drawn.meanCounts.bulletsInField = static_cast<int>(bullets / n);
  drawn.meanCounts.tokens = static_cast<int>(tokens / n);
  Print("window_frame_typical_ms", Mean(samples));
  Print("window_frame_typical_p99_ms", Percentile(samples, 0.99));
  Print("window_typical_allocs_per_frame", static_cast<double>(allocations) / n);
  Print("window_typical_frames", static_cast<double>(samples.size()));
  Print("window_typical_barrels", barrels / n);
  Print("window_typical_live_bullets", bullets / n);
  // Level 1 keeps a barrel or two alive at a time and the bot shoots them quickly: what must
  // be there is play, not a crowd.
  Print("window_typical_tokens", tokens / n);
  const bool wasDrawn =
      DrawnLoadWasThere("window_typical", drawn, static_cast<int>(samples.size()));
  if (samples.size() < 60 || barrels / n < 0.1 || bullets / n < 0.1) {
    std::fprintf(stderr, "bench: the typical window load is not there\n");
    return 1;
  }
  return wasDrawn ? 0 : 1;
}

// Sum of every pool's idle copies: a reload is complete once they are all back.
std::size_t IdleCopies(engine::World& world) {
  auto* pools = world.FindObjectOfType<PoolManager>();
  if (pools == nullptr) return 0;
  std::size_t idle = 0;
  for (const Pool& pool : pools->pools) idle += pools->IdleCount(pool.type);
  return idle;
}

int ReloadMode() {
  Game game("reload", false, 7u);
  game.Boot();
  const std::size_t idleAtStart = IdleCopies(game.World());
  std::vector<double> samples;
  for (int i = 0; i < 21; ++i) {
    GameManager* manager = GameManager::Instance();
    const auto begin = Clock::now();
    // What the retry button does: empty the hub, ask for "Main"; the frame's end reloads it.
    manager->RestartLevel();
    game.Eng().RunFrame(kFrame);
    const auto end = Clock::now();
    if (i > 0) samples.push_back(Ms(end - begin));  // the first reload warms the caches
  }
  const std::size_t idle = IdleCopies(game.World());
  if (idle != idleAtStart || !game.MainIsActive()) {
    engine::Console::Error("bench: the reload did not rebuild the scene and its pools");
    return 1;
  }
  Print("reload_ms", Mean(samples));
  Print("reload_p99_ms", Percentile(samples, 0.99));
  Print("reload_pool_copies", static_cast<double>(idle));
  Print("reload_objects", static_cast<double>(game.World().ObjectCount()));
  return 0;
}

int StartMode() {
  const auto begin = Clock::now();
  {
    Game game("start", false, 3u);
    game.Boot();
    const auto end = Clock::now();
    if (!game.MainIsActive()) {
      engine::Console::Error("bench: the game did not reach its menu");
      return 1;
    }
    Print("start_to_menu_ms", Ms(end - begin));
    Print("start_objects", static_cast<double>(game.World().ObjectCount()));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Console::SetQuiet(true);
  std::string mode = "--frame";
  bool render = false;
  bool window = false;
  int levels = 1;
  int firstLevel = 4;
  std::uint32_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--verbose") {
      gVerbose = true;
    } else if (arg == "--render") {
      render = true;
    } else if (arg == "--window") {
      window = true;
    } else if (arg == "--window-size" && i + 1 < argc) {
      int w = 0, h = 0;
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
        gWindowSize = {static_cast<float>(w), static_cast<float>(h)};
      }
    } else if (arg == "--warmup" && i + 1 < argc) {
      gWarmUpFrames = std::max(0, std::atoi(argv[++i]));
    } else if (arg == "--timed" && i + 1 < argc) {
      gTimedFrames = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--barrels" && i + 1 < argc) {
      gLoad.barrels = std::atoi(argv[++i]);
    } else if (arg == "--bullets" && i + 1 < argc) {
      gLoad.bullets = std::atoi(argv[++i]);
    } else if (arg == "--tokens" && i + 1 < argc) {
      gLoad.tokens = std::atoi(argv[++i]);
    } else if (arg == "--ghosts" && i + 1 < argc) {
      gLoad.ghosts = std::atoi(argv[++i]);
    } else if (arg == "--levels" && i + 1 < argc) {
      levels = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--first-level" && i + 1 < argc) {
      firstLevel = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg.rfind("--", 0) == 0) {
      mode = std::string(arg);
    }
  }
  if (mode == "--frame")
    return FrameMode(window ? Output::Window : render ? Output::Software : Output::Null);
  if (mode == "--window-typical") return WindowTypicalMode(gTimedFrames);
  if (mode == "--sweep") return SweepMode();
  if (mode == "--level") return LevelMode(levels, seed);
  if (mode == "--play-peak")
    return PlayPeakMode(firstLevel, levels, seed, window ? Output::Window : Output::Null);
  if (mode == "--reload") return ReloadMode();
  if (mode == "--start") return StartMode();
  std::fprintf(stderr,
               "usage: worst_frame_bench [--frame [--render] | --sweep | --level [--levels N] "
               "[--seed S] | --play-peak [--first-level L] [--levels N] [--seed S] | --reload | "
               "--start]\n");
  return 2;
}
