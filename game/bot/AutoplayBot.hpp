#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "bot/BotSkill.hpp"
#include "bot/RunReport.hpp"
#include "bot/ThumbSteering.hpp"
#include "engine/core/EngineSystem.hpp"
#include "engine/core/Handle.hpp"

class CoffeeBreakPanelTutorial;
class CoffeeBreakRWButton;
class EnemySpawner;
class GameManager;
class InterstitialCoffeeBreak;
class PerkData;
class PerkOffer;
enum class PermaUpgradeType : std::int32_t;

// Plays the game through the same input a player uses (touches injected into engine::Input):
// presses play, buys the permanent upgrades it can afford in the menu, keeps the cannon under
// the most urgent barrel, picks perks by a fixed preference, and presses next or retry on the
// end panel. Advertisements are left to the ad network's scripted viewer; during a coffee break it
// presses the rewarded button when one is offered and otherwise waits. Everything it decides comes
// from the scene and the shared random generator on the engine's clock, so a seeded headless run is
// reproducible.
//
// An engine system rather than a scene object, so it survives the reload of every attempt; it
// re-subscribes to the freshly emptied hub whenever a new GameManager appears. It decides in
// Update (after the scene's components) and its touches take effect at the next frame's input.
class AutoplayBot final : public engine::EngineSystem {
 public:
  struct Options {
    int levels = 0;  // stop after this many finished attempts (0: never)
    std::optional<std::uint32_t> seed;
    // When set, PNG screenshots of the menu, a busy moment of play, the perk choice and the end
    // panel are saved here, each the first time it is seen ("menu.png", "play.png", "perks.png",
    // "end.png"). The play shot waits for kBusyField barrels on the field (after the first
    // kCalmSeconds of a level), or for kShotDeadline seconds of play in a level at the latest.
    std::filesystem::path screenshotDir;
    // How well it plays; the perfect bot reads the field every frame and never misses its aim.
    BotSkill skill = BotSkill::Perfect();
  };
  static constexpr int kBusyField = 5;
  static constexpr double kCalmSeconds = 20.0;
  static constexpr double kShotDeadline = 60.0;

  explicit AutoplayBot(const Options& options);
  ~AutoplayBot() override;

  void Update() override;

  // True once `levels` attempts have finished.
  bool Finished() const { return options_.levels > 0 && finished_ >= options_.levels; }
  const RunReport& Report() const { return report_; }

  // Preference order of the perk strategy; lower is better.
  static int PerkPreference(const PerkData& perk);

 private:
  enum class Phase : std::uint8_t { WaitingForScene, Menu, Playing, Ended };

  void AttachTo(GameManager& manager);
  void OnGameStart();
  void OnGameEnd(bool won);
  void OnUpgrade(PerkData* perk, bool fromOffer);
  void OnPermaUpgrade(PermaUpgradeType type);
  void OnEnemyDestroyed();
  // Counts the advertisements the stand-in network shows (its scripted viewer watches them).
  void WatchAds();
  // Presses the coffee break's rewarded button when it is offered; true when the break is up.
  bool PlayCoffeeBreak();

  void PlayMenu();
  void PlayLevel();
  void PlayEndPanel();
  bool ChoosePerk();
  // Answers an open perk offer by the rewarded policy; true while one is open.
  bool AnswerOffer();
  // The rewarded policy's draw: whether to take this rewarded deal (two of three).
  bool TakesRewardedDeal();
  // Steers under the lowest live barrel; returns how many barrels are alive.
  int SteerCannon();
  // The human skills' steering toward `targetX` (screen pixels; none with no barrel in play).
  void SteerLikeAThumb(std::optional<float> targetX, glm::vec2 canonScreen, float pixelsPerUnit,
                       glm::vec2 screen);
  // Learns how far the cannon moves per pixel of finger motion from the last frame's motion.
  void LearnGain(float canonX);

  // Taps: a press this frame and the release on a later frame.
  void Tap(glm::vec2 screen);
  void ReleaseFinger();
  bool FingerBusy() const { return fingerDown_ || tapPending_; }

  // Saves `name` in the screenshot folder the first time it is asked for.
  void Snapshot(const char* name, std::uint8_t bit);

  Options options_;
  RunReport report_;
  std::uint8_t snapshotsTaken_ = 0;
  LevelRecord current_;
  engine::Handle<GameManager> manager_;
  engine::Handle<EnemySpawner> spawner_;  // of the level being played
  engine::Handle<PerkOffer> offer_;       // of the level being played
  // The coffee break of the game scene, looked up once per scene (it is built with the scene):
  // a search of every component each frame was an eighth of a headless level.
  engine::Handle<InterstitialCoffeeBreak> coffee_;
  // The break's tutorial and rewarded button, built once with it (inactive ones included): used
  // while their objects are active, as the world's search for an active one would find them.
  engine::Handle<CoffeeBreakPanelTutorial> coffeeTutorial_;
  engine::Handle<CoffeeBreakRWButton> coffeeRw_;
  bool coffeeLooked_ = false;
  Phase phase_ = Phase::WaitingForScene;
  int finished_ = 0;
  double startGameTime_ = 0.0;
  double fieldSum_ = 0.0;  // live barrels summed over the frames of this attempt
  int fieldFrames_ = 0;
  int startMoney_ = 0;
  double nextActionAt_ = 0.0;  // real time before which the bot waits (menus, panels)
  std::vector<std::string> boughtInMenu_;
  AdsRecord adsPending_;  // since the last finished attempt
  bool adsWatched_ = false;

  bool fingerDown_ = false;  // a drag is held
  bool tapPending_ = false;  // a tap's release is due next frame
  glm::vec2 finger_{0.0f};
  float gain_ = 1.0f;            // cannon pixels per finger pixel, learnt while steering
  float lastFingerStep_ = 0.0f;  // finger motion injected last frame
  float lastCanonX_ = 0.0f;
  std::optional<ThumbSteering> thumb_;  // the human skills only
  // The rewarded policy's own generator (never the game's), seeded from the run's seed.
  std::uint64_t dealState_ = 0;
  int offerDecision_ = -1;
  bool endPanelDecided_ = false;  // the multiplier's draw is made once per end panel
  bool companionAsked_ = false;   // one companion purchase per menu visit        // -1 none yet for
                                  // the open offer, 0 decline, 1 accept
  double fingerRestUntil_ = 0.0;  // game time before which a lifted thumb cannot press
};
