#include "bot/AutoplayBot.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "ads/AdvertisementManager.hpp"
#include "ads/AppLovinMAXManager.hpp"
#include "ads/CoffeeBreakPanelTutorial.hpp"
#include "ads/CoffeeBreakRWButton.hpp"
#include "ads/DynamicRWButton.hpp"
#include "ads/DynamicRewardedController.hpp"
#include "ads/InterstitialCoffeeBreak.hpp"
#include "combat/CanonController.hpp"
#include "core/flow/GameManager.hpp"
#include "core/flow/LevelManager.hpp"
#include "core/flow/LevelScriptable.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/registry/HalvexManagers.hpp"
#include "core/save/PrefManager.hpp"
#include "core/types/PermaUpgradeType.hpp"
#include "core/types/UpgradeType.hpp"
#include "enemies/BaseManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/EnemySpawner.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/ScreenshotRequest.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"
#include "progression/offers/PerkOffer.hpp"
#include "progression/offers/RewardedButton.hpp"
#include "progression/perks/PerkData.hpp"
#include "progression/perks/PerkPanelController.hpp"
#include "progression/perks/PerkPanelManager.hpp"
#include "progression/screens/GameEndButtonController.hpp"
#include "progression/screens/PermaUpgradeButtonData.hpp"
#include "progression/screens/PlayButton.hpp"
#include "progression/screens/UpgradeButton.hpp"

namespace {

// `component` when its object is active and not being destroyed (what the world's search for an
// active one accepts), else nullptr.
template <typename T>
T* ActiveOrNull(T* component) {
  if (component == nullptr) return nullptr;
  const engine::GameObject& object = component->gameObject();
  return object.ActiveInHierarchy() && !object.IsDestroying() ? component : nullptr;
}

// Pauses a player would take: reading the menu, looking at the end panel (real seconds).
constexpr double kMenuPause = 0.6;
constexpr double kEndPanelPause = 1.2;
constexpr double kPerkPause = 0.4;
// Finger motion per frame when steering, in screen pixels, and the dead band around the target.
constexpr float kMaxFingerStep = 60.0f;
constexpr float kDeadBand = 6.0f;

engine::World& World() {
  return engine::Engine::Instance().world();
}

std::optional<glm::vec2> ScreenCentre(const engine::GameObject& object) {
  if (!object.ActiveInHierarchy()) return std::nullopt;
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (rect == nullptr) return std::nullopt;
  const engine::Rect r = rect->ScreenRect();
  return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

int AssetNumber(const std::string& name) {
  // "Level 7" -> 7
  const auto space = name.find_last_of(' ');
  int number = 0;
  if (space != std::string::npos) {
    std::from_chars(name.data() + space + 1, name.data() + name.size(), number);
  }
  return number;
}

}  // namespace

AutoplayBot::AutoplayBot(const Options& options) : options_(options) {
  report_.seed = options.seed;
  report_.skill = std::string(options.skill.name);
  if (!options.skill.IsPerfect()) {
    // A generator of its own: the game's draws stay what they are for a seed.
    thumb_.emplace(options.skill, options.seed.value_or(0u) ^ 0x5EEDF00Du);
  }
  dealState_ = (static_cast<std::uint64_t>(options.seed.value_or(0u)) << 1) ^ 0xD1B54A32D192ED03ull;
}

AutoplayBot::~AutoplayBot() {
  AppLovinMAXManager::OnAppLovinInterstitialShownEvent.Remove(this, 10);
  AppLovinMAXManager::OnAppLovinRewardedVideoShownEvent.Remove(this, 11);
  AppLovinMAXManager::OnAppLovinAdRevenuePaidEvent.Remove(this, 12);
}

int AutoplayBot::PerkPreference(const PerkData& perk) {
  // More bullets and harder bullets first; economy last; the free-coin fallback only when alone.
  static constexpr std::array kOrder{
      UpgradeType::MultiShot,      UpgradeType::AttackPower, UpgradeType::FireRate,
      UpgradeType::Ricochet,       UpgradeType::Piercing,    UpgradeType::CritChance,
      UpgradeType::CritDamage,     UpgradeType::Angle,       UpgradeType::ExperienceGain,
      UpgradeType::GoldDropChance, UpgradeType::Income,      UpgradeType::FreeCoin,
  };
  const auto it = std::find(kOrder.begin(), kOrder.end(), perk.upgradeType);
  return static_cast<int>(it - kOrder.begin());
}

void AutoplayBot::AttachTo(GameManager& manager) {
  manager_ = engine::Handle<GameManager>(manager);
  coffee_.Reset();
  coffeeTutorial_.Reset();
  coffeeRw_.Reset();
  coffeeLooked_ = false;
  // The hub is emptied before a reload but not at the first load: drop any old subscription
  // before subscribing, so every handler is there once.
  ActionManager::Upgrade.Remove(this, &AutoplayBot::OnUpgrade);
  ActionManager::PermaUpgrade.Remove(this, &AutoplayBot::OnPermaUpgrade);
  ActionManager::OnEnemyDestroyed.Remove(this, 3);
  manager.GameStart.Add(this, &AutoplayBot::OnGameStart);
  manager.GameWin.Add(this, 1, [this] { OnGameEnd(true); });
  manager.GameFail.Add(this, 2, [this] { OnGameEnd(false); });
  ActionManager::Upgrade.Add(this, &AutoplayBot::OnUpgrade);
  ActionManager::PermaUpgrade.Add(this, &AutoplayBot::OnPermaUpgrade);
  ActionManager::OnEnemyDestroyed.Add(this, 3, [this](EnemyBase*) { OnEnemyDestroyed(); });
  phase_ = Phase::Menu;
  companionAsked_ = false;
  nextActionAt_ = engine::Time::RealTime() + kMenuPause;
  fingerDown_ = false;
  tapPending_ = false;
}

void AutoplayBot::OnGameStart() {
  phase_ = Phase::Playing;
  current_ = LevelRecord{};
  current_.level = PrefManager::GetLevel();
  if (HalvexManagers* managers = HalvexManagers::Instance()) {
    if (::LevelManager* levels = managers->LevelManager()) {
      if (auto level = levels->GetLevel()) current_.asset = AssetNumber(level->Name());
    }
  }
  // Kept for the steering, which reads the spawner's enemies rather than searching the scene.
  spawner_ = World().FindObjectOfType<EnemySpawner>();
  offer_ = World().FindObjectOfType<PerkOffer>();
  offerDecision_ = -1;
  if (const EnemySpawner* spawner = spawner_.Get()) {
    current_.enemiesTotal = spawner->levelSettings.totalBarrelCount;
  }
  current_.upgradesBought = std::exchange(boughtInMenu_, {});
  current_.companionLevel = PrefManager::GetCompanionLevel();
  startGameTime_ = engine::Time::GameTime();
  startMoney_ = PrefManager::GetMoney();
  if (thumb_) thumb_->Reset();
  fingerRestUntil_ = 0.0;
  fieldSum_ = 0.0;
  fieldFrames_ = 0;
}

void AutoplayBot::OnGameEnd(bool won) {
  if (phase_ != Phase::Playing) return;
  phase_ = Phase::Ended;
  current_.result = won ? "win" : "fail";
  current_.gameSeconds = engine::Time::GameTime() - startGameTime_;
  if (auto* base = World().FindObjectOfType<BaseManager>()) {
    current_.baseHealth = base->currentHealth;
    current_.baseHealthMax = base->maxHealth;
  }
  current_.cannonLevel = PrefManager::GetCanonLevel();
  current_.enemiesOnFieldMean = fieldFrames_ > 0 ? fieldSum_ / fieldFrames_ : 0.0;
  nextActionAt_ = engine::Time::RealTime() + kEndPanelPause;
  endPanelDecided_ = false;
  ReleaseFinger();
}

void AutoplayBot::OnUpgrade(PerkData* perk, bool /*fromOffer*/) {
  if (perk != nullptr && phase_ == Phase::Playing) {
    current_.perks.emplace_back(PerkData::UpgradeTypeName(perk->upgradeType));
  }
}

void AutoplayBot::OnPermaUpgrade(PermaUpgradeType type) {
  boughtInMenu_.emplace_back(PermaUpgradeButtonData::PermaUpgradeTypeName(type));
}

void AutoplayBot::OnEnemyDestroyed() {
  // The last barrel's own event ends the level before it reaches us: count it in Ended too.
  if (phase_ == Phase::Playing || (phase_ == Phase::Ended && !current_.result.empty())) {
    ++current_.enemiesDestroyed;
  }
}

void AutoplayBot::WatchAds() {
  if (adsWatched_) return;
  adsWatched_ = true;
  AppLovinMAXManager::OnAppLovinInterstitialShownEvent.Add(
      this, 10, [this](const std::string&) { ++adsPending_.interstitials; });
  AppLovinMAXManager::OnAppLovinRewardedVideoShownEvent.Add(
      this, 11, [this](const std::string&) { ++adsPending_.rewarded; });
  AppLovinMAXManager::OnAppLovinAdRevenuePaidEvent.Add(
      this, 12,
      [this](const std::string&, const AppLovinMAXManager::AdInfo& info, const std::string&) {
        adsPending_.revenueUsd += info.revenue;
      });
}

bool AutoplayBot::PlayCoffeeBreak() {
  InterstitialCoffeeBreak* coffee = coffee_.Get();
  if (coffee == nullptr && !coffeeLooked_) {
    coffee = World().FindObjectOfType<InterstitialCoffeeBreak>();
    coffee_ = coffee;
    coffeeTutorial_ = World().FindObjectOfType<CoffeeBreakPanelTutorial>(true);
    coffeeRw_ = World().FindObjectOfType<CoffeeBreakRWButton>(true);
    coffeeLooked_ = manager_.Get() != nullptr;
  }
  if (coffee == nullptr || !coffee->InBreak()) return false;
  ReleaseFinger();
  if (engine::Time::RealTime() < nextActionAt_) return true;
  // The first break may show its tutorial: take the first button of the panel on screen (the
  // first panel's only one, the second panel's multiplied gift).
  if (auto* tutorial = ActiveOrNull(coffeeTutorial_.Get())) {
    for (const engine::GameObjectHandle& panel : tutorial->tutoPanels) {
      const engine::GameObject* shown = panel.Get();
      if (shown == nullptr || !shown->ActiveInHierarchy()) continue;
      engine::Button* choice = nullptr;
      for (engine::Button* button : World().FindObjectsOfType<engine::Button>()) {
        for (const engine::Transform* t = &button->transform(); t != nullptr; t = t->Parent()) {
          if (&t->gameObject() == shown) {
            if (choice == nullptr) choice = button;
            break;
          }
        }
      }
      if (choice != nullptr) {
        if (auto centre = ScreenCentre(choice->gameObject())) Tap(*centre);
      }
      nextActionAt_ = engine::Time::RealTime() + kPerkPause;
      return true;
    }
  }
  if (auto* rw = ActiveOrNull(coffeeRw_.Get())) {
    engine::Button* button = rw->RwButton();
    if (button != nullptr && button->IsInteractable()) {
      if (auto centre = ScreenCentre(rw->gameObject())) Tap(*centre);
      nextActionAt_ = engine::Time::RealTime() + kPerkPause;
    }
  }
  return true;
}

void AutoplayBot::Update() {
  if (Finished()) return;
  WatchAds();
  auto* input = engine::Input::Current();
  if (input == nullptr) return;
  if (tapPending_) {
    input->InjectTouch(engine::TouchPhase::Ended, finger_);
    tapPending_ = false;
    return;
  }
  // Found, not asked for: GameManager::Instance() would make one in the boot scene, and the bot
  // would take the boot's logo for the menu. Searched for only while the bot holds none alive (a
  // search of every component each frame was a quarter of a headless level); a reload destroys
  // the old one, and the next frame finds the new.
  GameManager* manager = manager_.Get();
  if (manager == nullptr) manager = World().FindObjectOfType<GameManager>();
  if (manager == nullptr) return;
  if (manager != manager_.Get()) AttachTo(*manager);

  if (PlayCoffeeBreak()) return;
  switch (phase_) {
    case Phase::WaitingForScene:
      break;
    case Phase::Menu:
      PlayMenu();
      break;
    case Phase::Playing:
      PlayLevel();
      break;
    case Phase::Ended:
      PlayEndPanel();
      break;
  }
}

void AutoplayBot::Snapshot(const char* name, std::uint8_t bit) {
  if (options_.screenshotDir.empty() || (snapshotsTaken_ & bit) != 0) return;
  auto* render = engine::RenderSystem::Current();
  if (render == nullptr || !render->Draws()) return;
  snapshotsTaken_ |= bit;
  engine::ScreenshotRequest request;
  request.seconds = engine::Time::RealTime();
  request.file = options_.screenshotDir / name;
  render->ScheduleScreenshot(request);
}

void AutoplayBot::PlayMenu() {
  if (engine::Time::RealTime() < nextActionAt_) return;
  Snapshot("menu.png", 1);
  nextActionAt_ = engine::Time::RealTime() + kMenuPause * 0.5;
  // Buy the cheapest affordable upgrade, one per tap, before playing.
  const int money = PrefManager::GetMoney();
  UpgradeButton* best = nullptr;
  int bestPrice = std::numeric_limits<int>::max();
  for (UpgradeButton* button : World().FindObjectsOfType<UpgradeButton>()) {
    if (button->IsMax() || !button->permaUpgradeButtonData) continue;
    const int price = button->GetPrice();
    if (price <= money && price < bestPrice) {
      best = button;
      bestPrice = price;
    }
  }
  if (best != nullptr) {
    if (auto centre = ScreenCentre(best->gameObject())) {
      Tap(*centre);
      return;
    }
  }
  // One companion level per menu visit, when a rewarded advertisement is ready to pay for it.
  if (!companionAsked_) {
    companionAsked_ = true;
    const AdvertisementManager* ads = AdvertisementManager::Instance();
    const AppLovinMAXManager* adapter = ads != nullptr ? ads->Adapter() : nullptr;
    if (adapter != nullptr && ads->sdkInitialized && adapter->IsRewardedVideoAvailable()) {
      if (auto* rewarded = World().FindObjectOfType<RewardedButton>()) {
        if (auto centre = ScreenCentre(rewarded->gameObject())) {
          Tap(*centre);
          nextActionAt_ = engine::Time::RealTime() + kMenuPause;
          return;
        }
      }
    }
  }
  if (auto* play = World().FindObjectOfType<PlayButton>()) {
    if (auto centre = ScreenCentre(play->gameObject())) Tap(*centre);
  }
}

void AutoplayBot::PlayLevel() {
  if (AnswerOffer()) return;
  if (ChoosePerk()) return;
  const int alive = SteerCannon();
  fieldSum_ += alive;
  ++fieldFrames_;
  current_.enemiesOnFieldPeak = std::max(current_.enemiesOnFieldPeak, alive);
  const double played = engine::Time::GameTime() - startGameTime_;
  if ((played > kCalmSeconds && alive >= kBusyField) || played > kShotDeadline) {
    Snapshot("play.png", 2);
  }
}

bool AutoplayBot::ChoosePerk() {
  // The hub's provider: a search of the scene for it every frame cost more than the rest of
  // the bot's turn.
  PerkPanelManager* panel = ActionManager::PerkPanelManager.Invoke();
  if (panel == nullptr || !panel->IsOpen()) return false;
  ReleaseFinger();
  if (engine::Time::RealTime() < nextActionAt_) return true;
  Snapshot("perks.png", 4);
  PerkPanelController* best = nullptr;
  int bestRank = std::numeric_limits<int>::max();
  std::vector<PerkPanelController*> cards;
  for (const auto& handle : panel->perkButtons) {
    PerkPanelController* button = handle.Get();
    if (button == nullptr || button->currentPerkData == nullptr ||
        !button->gameObject().ActiveInHierarchy()) {
      continue;
    }
    const int rank = PerkPreference(*button->currentPerkData);
    if (rank < bestRank) {
      best = button;
      bestRank = rank;
    }
    cards.push_back(button);
  }
  // A player who only skims the cards takes one of them at random now and then.
  if (thumb_ && !cards.empty() && thumb_->Uniform() >= options_.skill.perkJudgement) {
    best = cards[std::min(cards.size() - 1,
                          static_cast<std::size_t>(thumb_->Uniform() * cards.size()))];
  }
  if (best != nullptr) {
    if (auto centre = ScreenCentre(best->gameObject())) Tap(*centre);
  }
  nextActionAt_ = engine::Time::RealTime() + (thumb_ ? options_.skill.perkPause : kPerkPause);
  return true;
}

bool AutoplayBot::TakesRewardedDeal() {
  // splitmix64: a small generator of the bot's own, the same on every platform.
  dealState_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = dealState_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return z % 3 != 0;
}

bool AutoplayBot::AnswerOffer() {
  PerkOffer* offer = offer_.Get();
  if (offer == nullptr || !offer->isActive) {
    offerDecision_ = -1;
    return false;
  }
  ReleaseFinger();
  if (offerDecision_ < 0) {
    offerDecision_ = TakesRewardedDeal() ? 1 : 0;
    nextActionAt_ = engine::Time::RealTime() + kPerkPause;
  }
  // The panel takes its pause 0.3 s after it shows; answer once it holds it, as a player would.
  if (engine::Time::RealTime() < nextActionAt_ || !offer->HoldsPause()) return true;
  Snapshot("offer.png", 16);
  if (offerDecision_ == 1) {
    engine::Button* accept = offer->button.Get();
    if (accept != nullptr && accept->IsInteractable()) {
      if (auto centre = ScreenCentre(accept->gameObject())) {
        ++current_.offersAccepted;
        Tap(*centre);
      }
    }
  } else if (engine::Button* decline = offer->noThanksButton.Get()) {
    // "No thanks" grows in a second after the pause; it is pressed once it has grown.
    if (decline->transform().LocalScale().x >= offer->initialNoThanksScale.x * 0.99f) {
      if (auto centre = ScreenCentre(decline->gameObject())) Tap(*centre);
    }
  }
  nextActionAt_ = engine::Time::RealTime() + kPerkPause;
  return true;
}

int AutoplayBot::SteerCannon() {
  auto* input = engine::Input::Current();
  // The most urgent barrel: the lowest one still alive (closest to the base).
  const EnemyBase* target = nullptr;
  int alive = 0;
  // Every enemy in play comes from the spawner, whose list is read here instead of searching
  // the whole scene (thousands of components) by type every frame.
  static const std::vector<engine::Handle<EnemyBase>> kNoEnemies;
  const EnemySpawner* spawner = spawner_.Get();
  for (const engine::Handle<EnemyBase>& handle :
       spawner != nullptr ? spawner->SpawnedEnemies() : kNoEnemies) {
    EnemyBase* enemy = handle.Get();
    if (enemy == nullptr || enemy->isDead || !enemy->gameObject().ActiveInHierarchy()) continue;
    ++alive;
    if (target == nullptr || enemy->transform().Position().y < target->transform().Position().y) {
      target = enemy;
    }
  }
  CanonController* canon = ActionManager::Player.Empty() ? nullptr : ActionManager::Player.Invoke();
  engine::Camera* camera = engine::Camera::Main();
  if (canon == nullptr || camera == nullptr) return alive;
  const glm::vec3 canonWorld = canon->transform().Position();
  const glm::vec3 canonScreen = camera->WorldToScreenPoint(canonWorld);
  const float targetX = target != nullptr
                            ? camera->WorldToScreenPoint(target->transform().Position()).x
                            : camera->WorldToScreenPoint(glm::vec3(0.0f)).x;
  const float error = targetX - canonScreen.x;
  auto* ui = engine::Engine::Instance().GetSystem<engine::UISystem>();
  if (ui == nullptr) return alive;
  const glm::vec2 screen = ui->ScreenSize();
  if (thumb_) {
    const float pixelsPerUnit = camera->WorldToScreenPoint(glm::vec3(1.0f, 0.0f, 0.0f)).x -
                                camera->WorldToScreenPoint(glm::vec3(0.0f)).x;
    SteerLikeAThumb(target != nullptr ? std::optional<float>(targetX) : std::nullopt,
                    glm::vec2(canonScreen.x, canonScreen.y), pixelsPerUnit, screen);
    return alive;
  }
  if (!fingerDown_) {
    if (std::abs(error) < kDeadBand) return alive;
    // Press on open field just above the cannon, never on the interface.
    glm::vec2 press(screen.x * 0.5f, canonScreen.y + screen.y * 0.12f);
    if (ui->IsPointerOverUI(press)) press.y += screen.y * 0.1f;
    finger_ = press;
    input->InjectTouch(engine::TouchPhase::Began, finger_);
    fingerDown_ = true;
    lastFingerStep_ = 0.0f;
    return alive;
  }
  LearnGain(canonScreen.x);
  const float step = std::clamp(0.8f * error / gain_, -kMaxFingerStep, kMaxFingerStep);
  const float nextX = finger_.x + step;
  if (nextX < 4.0f || nextX > screen.x - 4.0f) {
    // Out of room for the finger: lift it; the next frame presses again in the middle.
    ReleaseFinger();
    return alive;
  }
  if (std::abs(error) >= kDeadBand) {
    finger_.x = nextX;
    lastFingerStep_ = step;
    input->InjectTouch(engine::TouchPhase::Moved, finger_);
  }
  return alive;
}

void AutoplayBot::LearnGain(float canonX) {
  // How far the cannon moved per pixel of finger motion last frame (the drag's gain is a
  // remote value): dividing by it keeps the steering from overshooting.
  if (std::abs(lastFingerStep_) > 0.5f) {
    const float observed = (canonX - lastCanonX_) / lastFingerStep_;
    if (observed > 0.05f) gain_ = 0.5f * gain_ + 0.5f * observed;
  }
  lastCanonX_ = canonX;
  lastFingerStep_ = 0.0f;
}

void AutoplayBot::SteerLikeAThumb(std::optional<float> targetX, glm::vec2 canonScreen,
                                  float pixelsPerUnit, glm::vec2 screen) {
  const float canonX = canonScreen.x;
  auto* input = engine::Input::Current();
  const double now = engine::Time::GameTime();
  if (fingerDown_) LearnGain(canonX);
  const float step = thumb_->Step(
      ThumbSteering::View{now, engine::Time::DeltaTime(), targetX, canonX, pixelsPerUnit, gain_});
  if (step == 0.0f) return;
  if (!fingerDown_) {
    // The thumb comes down on open field just above the cannon, then moves.
    thumb_->GiveBack(step);
    if (now < fingerRestUntil_) return;
    glm::vec2 press(screen.x * 0.5f, canonScreen.y + screen.y * 0.12f);
    auto* ui = engine::Engine::Instance().GetSystem<engine::UISystem>();
    if (ui != nullptr && ui->IsPointerOverUI(press)) press.y += screen.y * 0.1f;
    finger_ = press;
    input->InjectTouch(engine::TouchPhase::Began, finger_);
    fingerDown_ = true;
    lastFingerStep_ = 0.0f;
    lastCanonX_ = canonX;
    return;
  }
  const float nextX = finger_.x + step;
  if (nextX < 4.0f || nextX > screen.x - 4.0f) {
    // Out of room: lift the thumb and put it down again in the middle a moment later.
    thumb_->GiveBack(step);
    ReleaseFinger();
    fingerRestUntil_ = now + 0.15;
    return;
  }
  finger_.x = nextX;
  lastFingerStep_ = step;
  input->InjectTouch(engine::TouchPhase::Moved, finger_);
}

void AutoplayBot::PlayEndPanel() {
  if (engine::Time::RealTime() < nextActionAt_ || FingerBusy()) return;
  Snapshot("end.png", 8);
  if (!current_.result.empty()) {
    current_.moneyAfter = PrefManager::GetMoney();
    current_.coinsEarned = std::max(0, current_.moneyAfter - startMoney_);
    current_.ads = std::exchange(adsPending_, AdsRecord{});
    report_.levels.push_back(current_);
    engine::Console::Log(RunReport::ProgressLine(current_));
    current_.result.clear();
    ++finished_;
    if (Finished()) {
      engine::Console::Log(report_.Summary());
      return;
    }
  }
  // The multiplier under the arrow: claimed once by the policy, then the panel changes the level
  // by itself two seconds after paying.
  DynamicRewardedController* multiplier = nullptr;
  for (auto* controller : World().FindObjectsOfType<DynamicRewardedController>()) {
    if (controller->gameObject().ActiveInHierarchy()) multiplier = controller;
  }
  if (multiplier != nullptr && multiplier->Paid()) {
    LevelRecord& last = report_.levels.back();
    if (!last.multiplier) {
      last.multiplier = multiplier->MultiplierAt(multiplier->lastIndex);
      last.multiplierCoins = multiplier->rewardMoney;
      engine::Console::Log("  multiplier x" + std::to_string(*last.multiplier) + " paid " +
                           std::to_string(last.multiplierCoins));
    }
    return;
  }
  if (multiplier != nullptr && !endPanelDecided_) {
    endPanelDecided_ = true;
    if (TakesRewardedDeal()) {
      Snapshot("multiplier.png", 32);
      if (auto* claim = multiplier->dynamicRWButton.Get()) {
        if (auto* rw = claim->GetComponent<DynamicRWButton>()) rw->Claim();
      }
      nextActionAt_ = engine::Time::RealTime() + kEndPanelPause;
      return;
    }
  }
  const auto wanted = report_.levels.back().result == "win"
                          ? GameEndButtonController::ButtonType::NextButton
                          : GameEndButtonController::ButtonType::RetryButton;
  for (auto* button : World().FindObjectsOfType<GameEndButtonController>()) {
    if (button->type != wanted) continue;
    // The plain button grows in after a second: pressed once it has grown.
    if (button->transform().LocalScale().x < 0.99f) continue;
    if (auto centre = ScreenCentre(button->gameObject())) {
      Tap(*centre);
      nextActionAt_ = engine::Time::RealTime() + kEndPanelPause;
      return;
    }
  }
}

void AutoplayBot::Tap(glm::vec2 screen) {
  auto* input = engine::Input::Current();
  if (input == nullptr) return;
  ReleaseFinger();
  finger_ = screen;
  input->InjectTouch(engine::TouchPhase::Began, finger_);
  tapPending_ = true;
}

void AutoplayBot::ReleaseFinger() {
  if (!fingerDown_) return;
  if (auto* input = engine::Input::Current()) {
    input->InjectTouch(engine::TouchPhase::Ended, finger_);
  }
  fingerDown_ = false;
}
