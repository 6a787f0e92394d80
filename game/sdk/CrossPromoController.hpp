#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "sdk/CrossPromoVideoPlayer.hpp"
#include "sdk/GameInfo.hpp"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// The card that promotes the studio's other games: it slides in from the left edge from time to
// time with the game's name and its clip, opens the game's store page when tapped and slides away
// when closed. Which games, in which order and how often come from the remote values, taken once
// when the controller is created, and from the list downloaded from the services host.
//
// One per run: the first one made survives scene loads, a copy made by a later load removes
// itself, and so does one made while the remote values switch the promotion off. It starts once
// "cp_activation_counter" reaches `cross_promo_activation_level`; every completed level advances
// that counter (LevelCompleted). From then on its loop runs on game time for the rest of the run:
// wait the cooldown, bring the card in, keep it `cross_promo_display_time` seconds, send it away.
// A list that cannot be downloaded or read, or a funnel that names none of its games, ends the
// promotion for the run with one log line.
//
// Main thread only.
class CrossPromoController : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kShownX = 0.0f;
  static constexpr float kHiddenX = -400.0f;
  static constexpr float kClosePressScale = 0.9f;
  static constexpr std::string_view kListPath = "/CrossPromo/CrossPromos.json";

  static CrossPromoController* Instance() { return instance.Get(); }
  static void ResetInstance() { instance.Reset(); }

  // Builds a controller with its own canvas and card (the caller's scene load decides whether it
  // survives; see above).
  static void Build();

  // The game's end-of-level hook: advances "cp_activation_counter" and, while the promotion has
  // not started, lets the controller check whether it starts now.
  static void LevelCompleted();

  // Adds 1 to "cp_activation_counter", then CheckActivation().
  void OnActivationCounterChanged();
  // True when this call has just started the promotion (the list download).
  bool CheckActivation();
  void OnCrossPromoClicked();
  void OnCloseClicked();

  // The path on the services host where the list at `url` is fetched from: a path as it is, and
  // an absolute address's path when the address is the services host's own, or the remote key's
  // built-in default (which names the studio's web host, reached through the services host). An
  // address on any other host gives the empty text: it is not reachable from the game.
  static std::string ListPath(std::string_view url, std::string_view servicesBaseUrl);

  // Read-outs for the game's tests and tools.
  const GameInfo& DisplayingGameInfo() const { return displayingGameInfo; }
  const std::vector<GameInfo>& CrossPromosToDisplay() const { return crossPromosToDisplay; }
  bool IsActivated() const { return isActivated; }
  bool IsLooping() const { return looping_; }
  bool CardVisible() const;
  float CardX() const;
  int Cooldown() const { return cooldown; }

  // The card's parts (set by Build).
  engine::Handle<CrossPromoVideoPlayer> videoPlayer;
  engine::Handle<engine::Text> gameNameHeader;
  engine::Handle<engine::Button> crossPromoButton;
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::RectTransform> cardGO;
  // The game's name on the plain card a clip that cannot play leaves.
  engine::Handle<engine::Text> plainName_;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetCooldown();
  void StartUp();
  void OnListAnswer(bool success, const std::string& body);
  engine::Routine DisplayLoop();
  void PrepareCard();
  void MoveCard(bool bringIn);

  static inline engine::Handle<CrossPromoController> instance;

  GameInfo displayingGameInfo{};
  std::vector<GameInfo> crossPromosToDisplay{};
  std::vector<std::int32_t> funnel_{};
  int displayingGameIndex = 0;
  int cooldown = 0;
  int shortCooldown_ = 0;
  int longCooldown_ = 0;
  int activationLevel = 0;
  int cancelCountLimit = 0;
  int changeShowCount = 0;
  float displayWait = 0.0f;
  std::string jsonURL{};
  int showCounter = 0;
  engine::TweenHandle closeButtonTween{};
  engine::TweenHandle cardMovementTween{};
  std::string campaingName{};
  bool isActivated = false;
  bool looping_ = false;
  bool duplicate_ = false;
};
