#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <gtest/gtest.h>

#include "combat/BulletBase.hpp"
#include "combat/CanonController.hpp"
#include "combat/IBullet.hpp"
#include "core/flow/GameManager.hpp"
#include "core/flow/ObjectManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/pools/PoolManager.hpp"
#include "core/save/DataManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "core/types/PoolType.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/platform/FileStore.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/GameTestFixture.hpp"
#include "game/combat/FixedPowers.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/ParticlePrefabs.hpp"
#include "sdk/RemoteManager.hpp"

namespace combat_testing {

// Sanitizer runs: every return destroys the copy and every take makes a new one.
constexpr bool kPooling = PoolManager::kReusesCopies;

// What an enemy does with a bullet, as the enemy side does it: first the bullet reacts, then its
// damage is taken. Records every damage it took.
class TargetDouble final : public engine::Component, public IBullet {
 public:
  std::vector<float> hits;
  void OnBulletInteractEnter(BulletBase& bullet) override {
    bullet.OnEnemyInteract();
    hits.push_back(bullet.GetBulletDamage());
  }
};

// One pool request.
struct Taken {
  PoolType type;
  glm::vec3 position;
  engine::GameObject* object;
};

// The cannon side on its own: input, the interface's pointer test and 2D physics without gravity;
// the game camera (1080 x 1920 screen, 100 pixels per world unit, world origin at the screen's
// centre) as the registry's orthographic camera; a scene RemoteManager with the movement values
// given; the real bullet and part templates in a real PoolManager whose every request is
// recorded; the upgrade level store on a GameData.json in the test's data folder; and fixed
// perk powers.
class CombatTest : public game_testing::GameTest {
 protected:
  static constexpr float kPixelsPerUnit = 100.0f;

  void SetUp() override {
    GameTest::SetUp();
    AddSystems();
  }

  // A fresh engine, hub, powers and permanent levels for the next case of a table.
  void Reopen() {
    CloseEngine();
    std::filesystem::remove(DataDir() / "GameData.json");
    OpenEngine();
    taken_.clear();
    powers_ = FixedPowers();
    AddSystems();
  }

  // Call before the objects that read these values are created. `bulletPoolSize` replaces the
  // authored starting size of the three bullet pools.
  void BuildScene(float cannonSpeed = 100.0f, bool movementV2 = false, int bulletPoolSize = 0) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera_ = &camera.AddComponent<engine::Camera>();
    camera_->SetOrthographicSize(9.6f);
    camera_->SetScreenSize(glm::vec2{1080.0f, 1920.0f});
    engine::GameObject::Create("ObjectManager").AddComponent<ObjectManager>().OrthoCamera = camera_;

    auto& remote = engine::GameObject::Create("RemoteManager").AddComponent<RemoteManager>();
    remote.SetCannonSpeed(cannonSpeed);
    remote.SetCannonSpeedV2(cannonSpeed);
    remote.SetIsMovementV2(movementV2);

    std::vector<Pool> pools = CombatTemplates::Pools(Eng().prefabs());
    for (Pool& pool : pools) {
      if (bulletPoolSize > 0 && pool.type != PoolType::CanonPart) pool.size = bulletPoolSize;
    }
    pool_ = &engine::GameObject::Create("PoolManager").AddComponent<PoolManager>(pools);
    ActionManager::GetItemFromPool.Assign(
        [this](PoolType type, glm::vec3 position, engine::Transform* parent) {
          engine::GameObject* object = pool_->SpawnFromPool(type, position, parent);
          taken_.push_back({type, position, object});
          return object;
        });

    dataManager_ = std::make_unique<Halvex::DataManager>(engine::FileStore(DataDir()));
    auto& store = engine::GameObject::Create("GameDataManager").AddComponent<GameDataManager>();
    store.dataManager = dataManager_.get();
    store.defaultGameData.permaUpgradeDatas = {{PermaUpgradeType::Damage, 0},
                                               {PermaUpgradeType::BaseHealth, 0},
                                               {PermaUpgradeType::CoinIncome, 0}};
    store_ = &store;
    powers_.Install();
  }

  // The real cannon template, run through its first frame (hidden until GameStart).
  CanonController& BuildCanon(glm::vec3 at = {0.0f, CombatTemplates::kCanonHeight, 0.0f}) {
    engine::GameObject* canon = Eng().prefabs().Get(CombatTemplates::kCanon).Instantiate();
    EXPECT_NE(canon, nullptr);
    canon->transform().SetPosition(at);
    Frames(1);
    return *canon->GetComponent<CanonController>();
  }

  static void StartGame() { GameManager::Instance()->GameStart.Invoke(); }

  // Buys Damage levels in the store's file until the level is `level`.
  void RaiseDamageLevelTo(int level) {
    while (store_->GetPermaUpgradeLevel(PermaUpgradeType::Damage) < level) {
      store_->IncreasePermaUpgradeLevel(PermaUpgradeType::Damage);
    }
  }

  // An enemy stand-in: a static solid circle of radius 0.45 at `at`.
  TargetDouble& MakeTarget(glm::vec2 at, float radius = 0.45f) {
    engine::GameObject& object = engine::GameObject::Create("Target");
    object.transform().SetPosition({at.x, at.y, 0.0f});
    object.AddComponent<engine::CircleCollider2D>(radius);
    return object.AddComponent<TargetDouble>();
  }

  // A bullet of `type` taken from the pool at `at`, launched along `direction`.
  BulletBase& Launch(PoolType type, glm::vec2 at, glm::vec2 direction = {0.0f, 1.0f}) {
    engine::GameObject* object =
        ActionManager::GetItemFromPool.Invoke(type, {at.x, at.y, 0.0f}, nullptr);
    EXPECT_NE(object, nullptr);
    object->transform().LookAt(glm::vec3(at + direction * 100.0f, 0.0f));
    BulletBase* bullet = object->GetComponent<BulletBase>();
    bullet->Shoot();
    return *bullet;
  }

  // Screen pixels of a world point (the camera is at the origin, 100 px per unit).
  static glm::vec2 Screen(glm::vec2 world) {
    return glm::vec2(540.0f, 960.0f) + world * kPixelsPerUnit;
  }

  // One frame with a touch event queued before it.
  void Touch(engine::TouchPhase phase, glm::vec2 screen) {
    input_->InjectTouch(phase, screen);
    Frames(1);
  }

  void AddSystems() {
    input_ = &Eng().AddSystem<engine::Input>();
    ui_ = &Eng().AddSystem<engine::UISystem>();
    physics_ = &Eng().AddSystem<engine::PhysicsWorld2D>(glm::vec2{0.0f, 0.0f});
    ParticlePrefabs::Register(Eng().prefabs());
    CombatTemplates::Register(Eng().prefabs());
  }

  std::size_t TakenCount(PoolType type) const {
    std::size_t n = 0;
    for (const Taken& t : taken_) n += t.type == type ? 1 : 0;
    return n;
  }

  engine::Input* input_ = nullptr;
  engine::UISystem* ui_ = nullptr;
  engine::PhysicsWorld2D* physics_ = nullptr;
  engine::Camera* camera_ = nullptr;
  PoolManager* pool_ = nullptr;
  GameDataManager* store_ = nullptr;
  std::unique_ptr<Halvex::DataManager> dataManager_;
  FixedPowers powers_;
  std::vector<Taken> taken_;
};

}  // namespace combat_testing
