/*
 * Runs a promotion card from remote values, a downloaded game list and a timed loop. Build
 * assembles the card and connects it; Awake reads the settings and checks the activation counter,
 * as LevelCompleted does later. Once the counter is high enough, StartUp requests the list,
 * OnListAnswer picks the funnel's games from it and DisplayLoop begins. The loop only times the
 * slides: MoveCard animates the card and, when it has left, calls PrepareCard for the next
 * showing. The cancel count, raised by the close button, decides which cooldown the loop waits.
 */
#include "sdk/CrossPromoController.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/save/PrefManager.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/ExternalUrl.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/http/HttpDispatcher.hpp"
#include "platform/http/HttpRequest.hpp"
#include "platform/http/HttpResponse.hpp"
#include "presentation/UiKit.hpp"
#include "sdk/GameList.hpp"
#include "sdk/RemoteManager.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using glm::vec2;

// Above the game's canvas and its panels.
constexpr int kCanvasOrder = 40;
const vec2 kCardSize{320.0f, 625.0f};  // the clip area inside keeps 9:16
const Color kRim{0.10f, 0.12f, 0.20f, 1.0f};
const Color kPlain{0.32f, 0.40f, 0.62f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kClose{0.85f, 0.25f, 0.25f, 1.0f};

// substr clamps its length, so a text shorter than the prefix compares unequal instead of
// throwing.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string CrossPromoController::ListPath(std::string_view url, std::string_view servicesBaseUrl) {
  if (StartsWith(url, "/")) return std::string(url);
  if (url == RemoteManager::DEFAULT_CP_JSON_URL) return std::string(kListPath);
  if (!servicesBaseUrl.empty() && StartsWith(url, servicesBaseUrl)) {
    const std::string_view rest = url.substr(servicesBaseUrl.size());
    if (rest.empty()) return "/";
    // The rest has to begin with a slash, or a longer host name that merely starts with the base
    // would match: with base B, "B/list.json" gives "/list.json", while "Bx/list.json" gives the
    // empty text.
    if (StartsWith(rest, "/")) return std::string(rest);
  }
  return {};
}

void CrossPromoController::Build() {
  GameObject& root = GameObject::Create("CrossPromoController");
  // The object stays inactive until the parts are connected at the end, so that Awake finds the
  // buttons it hooks up and the card it hides. Activating it earlier would leave the buttons
  // without handlers.
  root.SetActive(false);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetSortOrder(kCanvasOrder);

  GameObject& card = UiKit::Element("Card", root.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                    {0.0f, 0.5f}, {kHiddenX, 120.0f}, kCardSize);
  UiKit::Paint(card, kRim, engine::ImageShape::RoundedRectangle, 28.0f).SetRaycastTarget(true);
  auto& cardButton = card.AddComponent<engine::Button>();

  // Stretched over the card but 20 narrower and 92 lower: 320 by 625 leaves 300 by 533, close to
  // 9:16, with room for the header above.
  GameObject& face = UiKit::Element("Video", card.transform(), {0.0f, 0.0f}, {1.0f, 1.0f},
                                    {0.5f, 0.5f}, {0.0f, -36.0f}, {-20.0f, -92.0f});
  engine::Image& video =
      UiKit::Paint(face, kPlain, engine::ImageShape::RoundedRectangle, 20.0f, false);
  // The game's name comes from the list: it shrinks to its box when it is long.
  GameObject& plainName = UiKit::Fill("PlainName", face.transform());
  engine::Text& plainLabel =
      UiKit::Label(plainName, "", 44.0f, engine::TextAlign::Center, true, kWhite);
  plainLabel.SetBestFitSizes(20.0f, 44.0f);
  plainLabel.SetBestFit(true);

  GameObject& header = UiKit::Element("Header", card.transform(), {0.0f, 1.0f}, {1.0f, 1.0f},
                                      {0.5f, 1.0f}, {-30.0f, -8.0f}, {-80.0f, 64.0f});
  engine::Text& headerText =
      UiKit::Label(header, "", 30.0f, engine::TextAlign::Center, true, kWhite);
  headerText.SetBestFitSizes(14.0f, 30.0f);
  headerText.SetBestFit(true);

  GameObject& close = UiKit::Element("CloseButton", card.transform(), {1.0f, 1.0f}, {1.0f, 1.0f},
                                     {0.5f, 0.5f}, {-34.0f, -38.0f}, {56.0f, 56.0f});
  UiKit::Paint(close, kClose, engine::ImageShape::Circle).SetRaycastTarget(true);
  auto& closeButton = close.AddComponent<engine::Button>();
  UiKit::Label(UiKit::Fill("X", close.transform()), "\u2716", 30.0f, engine::TextAlign::Center,
               true, kWhite);

  auto& player = face.AddComponent<CrossPromoVideoPlayer>();
  player.image = &video;
  player.plainLabel = &plainName;

  auto& controller = root.AddComponent<CrossPromoController>();
  controller.videoPlayer = &player;
  controller.gameNameHeader = &headerText;
  controller.crossPromoButton = &cardButton;
  controller.closeButton = &closeButton;
  controller.cardGO = card.GetComponent<engine::RectTransform>();
  controller.plainName_ = plainName.GetComponent<engine::Text>();
  root.SetActive(true);
}

// The counter rises by one on either path. Once the promotion is active the controller is
// bypassed, because CheckActivation would only log its warning.
void CrossPromoController::LevelCompleted() {
  CrossPromoController* controller = Instance();
  if (controller != nullptr && !controller->isActivated) {
    controller->OnActivationCounterChanged();
  } else {
    PrefManager::CPActivationCountIncreased();
  }
}

// The remote switch and the single-instance rule are settled before anything else is touched.
// duplicate_ makes OnDestroy return early, so a rejected copy leaves the surviving instance alone.
void CrossPromoController::Awake() {
  RemoteManager& remote = RemoteManager::Instance();
  if (!remote.CrossPromoIsActive() || (instance.Get() != nullptr && instance.Get() != this)) {
    duplicate_ = true;
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  world().DontDestroyOnLoad(gameObject());

  activationLevel = remote.CrossPromoActivationLevel();
  cancelCountLimit = remote.CrossPromoLongCooldownCancelCount();
  changeShowCount = remote.CrossPromoChangeShowCount();
  jsonURL = remote.CrossPromoJsonURL();
  campaingName = remote.CrossPromoCampaignName();
  funnel_ = remote.CrossPromoGameFunnel();
  shortCooldown_ = remote.CrossPromoCooldown();
  longCooldown_ = remote.CrossPromoLongCooldown();
  // Has to follow the reads above: it needs cancelCountLimit and both cooldowns.
  SetCooldown();

  displayWait = static_cast<float>(remote.CrossPromoDisplayTime());
  if (engine::Button* button = crossPromoButton.Get()) {
    // Taps stay off until PrepareCard has a game to open; the close button below waits until the
    // card has fully slid in.
    button->SetInteractable(false);
    button->OnClick().Add(this, &CrossPromoController::OnCrossPromoClicked);
  }
  if (engine::Button* button = closeButton.Get()) {
    button->SetInteractable(false);
    button->OnClick().Add(this, &CrossPromoController::OnCloseClicked);
  }
  if (engine::RectTransform* card = cardGO.Get()) {
    card->SetAnchoredPosition({kHiddenX, card->AnchoredPosition().y});
    card->gameObject().SetActive(false);
  }
  // Last, because the counter may already have reached the level, in which case the download
  // starts from here.
  CheckActivation();
}

void CrossPromoController::OnDestroy() {
  if (duplicate_) return;
  cardMovementTween.Kill();
  closeButtonTween.Kill();
  if (instance.Get() == this) instance.Reset();
}

// With a limit of 3, cancel counts 0 to 2 give the short cooldown, and 3 or more the long one.
void CrossPromoController::SetCooldown() {
  cooldown = PrefManager::GetCPCancelCount() < cancelCountLimit ? shortCooldown_ : longCooldown_;
}

void CrossPromoController::OnActivationCounterChanged() {
  PrefManager::CPActivationCountIncreased();
  CheckActivation();
}

// With an activationLevel of 3, a counter of 2 returns false and 3 starts the download.
// isActivated stays true even if the download then fails, so later levels do not retry it.
bool CrossPromoController::CheckActivation() {
  if (isActivated) {
    engine::Console::Warning(
        "You probably forgot to unsubscribe CP activation action! Check CrossPromoController "
        "comments!");
    return false;
  }
  isActivated = PrefManager::GetCPActivationCounter() >= activationLevel;
  if (isActivated) StartUp();
  return isActivated;
}

void CrossPromoController::StartUp() {
  platform::ServicesContext& services = platform::ServicesContext::Get();
  const std::string path = ListPath(jsonURL, services.Options().baseUrl);
  if (path.empty()) {
    engine::Console::Error("Connection error");
    return;
  }
  platform::HttpRequest request;
  request.path = path;
  request.timeoutSeconds = services.Options().fetchTimeoutSeconds;
  // The answer can arrive after this object is destroyed; the handle then gives null and the
  // answer is dropped.
  engine::Handle<CrossPromoController> self(this);
  services.Http().Send(std::move(request), [self](const platform::HttpResponse& response) {
    if (CrossPromoController* me = self.Get()) {
      me->OnListAnswer(response.result == platform::HttpResult::Success, response.body);
    }
  });
}

void CrossPromoController::OnListAnswer(bool success, const std::string& body) {
  const std::optional<GameList> list = success ? GameList::Parse(body) : std::nullopt;
  if (!list) {
    engine::Console::Error("Connection error");
    return;
  }
  // The funnel holds indices into the list and sets the order of the games. An index outside the
  // list is skipped and a repeated one adds its game again: {2, 0, 9, 2} on a list of four games
  // gives games 2, 0, 2.
  for (const std::int32_t index : funnel_) {
    if (index >= 0 && static_cast<std::size_t>(index) < list->games.size()) {
      crossPromosToDisplay.push_back(list->games[static_cast<std::size_t>(index)]);
    }
  }
  if (crossPromosToDisplay.empty()) {
    engine::Console::Warning("Cross promotion: the funnel names none of the list's " +
                             std::to_string(list->games.size()) + " games; no card this run");
    return;
  }
  looping_ = true;
  StartRoutine(DisplayLoop());
}

// PrepareCard is called here only for the first showing; later ones are prepared when a slide out
// completes. The cooldown is read as each wait begins, so a change made during a wait counts from
// the next one.
engine::Routine CrossPromoController::DisplayLoop() {
  PrepareCard();
  while (true) {
    co_await engine::WaitForSeconds(static_cast<float>(cooldown));
    MoveCard(true);
    co_await engine::WaitForSeconds(displayWait);
    MoveCard(false);
  }
}

// Keeps the current game or moves to the next, wrapping at the end. With changeShowCount 2 and
// three games, successive calls give index 1, 1, 2, 2, 0, 0. A changeShowCount of 0 moves on in
// the first call only and is tested apart because the remainder would divide by zero.
// crossPromosToDisplay must not be empty, which OnListAnswer ensures before the loop starts.
void CrossPromoController::PrepareCard() {
  const bool stays = changeShowCount == 0 ? showCounter != 0 : showCounter % changeShowCount != 0;
  if (stays) {
    ++showCounter;
  } else {
    showCounter = 1;
    displayingGameIndex = (displayingGameIndex + 1) % static_cast<int>(crossPromosToDisplay.size());
  }
  displayingGameInfo = crossPromosToDisplay[static_cast<std::size_t>(displayingGameIndex)];
  if (engine::Button* button = crossPromoButton.Get()) button->SetInteractable(true);
  if (engine::Text* header = gameNameHeader.Get()) header->SetText(displayingGameInfo.gameName);
  if (engine::Text* plain = plainName_.Get()) plain->SetText(displayingGameInfo.gameName);
  if (CrossPromoVideoPlayer* player = videoPlayer.Get())
    player->SetURL(displayingGameInfo.videoURL);
}

void CrossPromoController::MoveCard(bool bringIn) {
  engine::RectTransform* card = cardGO.Get();
  if (card == nullptr) return;
  // One slide at a time: two running tweens would both write the card's x.
  cardMovementTween.Kill();
  engine::Handle<CrossPromoController> self(this);
  if (bringIn) {
    // Shown before it slides in and hidden only after it has slid out, so both movements are seen.
    card->gameObject().SetActive(true);
  } else if (engine::Button* button = closeButton.Get()) {
    button->SetInteractable(false);
  }
  // The tween's functions hold handles, not pointers, because the card or the controller may be
  // destroyed while the slide runs.
  engine::Handle<engine::RectTransform> rect(card);
  cardMovementTween =
      engine::Tweens::ToFloat(
          [rect] { return rect.Get() != nullptr ? rect.Get()->AnchoredPosition().x : 0.0f; },
          [rect](float x) {
            if (engine::RectTransform* r = rect.Get())
              r->SetAnchoredPosition({x, r->AnchoredPosition().y});
          },
          bringIn ? kShownX : kHiddenX, kSlideSeconds)
          .SetEase(engine::Ease::InOutQuad)
          .SetTarget(*this)
          .OnComplete([self, bringIn] {
            CrossPromoController* me = self.Get();
            if (me == nullptr) return;
            if (bringIn) {
              if (engine::Button* button = me->closeButton.Get()) button->SetInteractable(true);
              return;
            }
            // The game changes only after the card has left the screen, so its name and clip do
            // not switch in view.
            me->PrepareCard();
            if (engine::RectTransform* r = me->cardGO.Get()) r->gameObject().SetActive(false);
          });
}

// campaingName is appended as it stands, so any separator must already be in the link or in the
// name. A game without a link ignores the tap.
void CrossPromoController::OnCrossPromoClicked() {
  if (displayingGameInfo.playStoreLink.empty()) return;
  engine::ExternalUrl::Open(displayingGameInfo.playStoreLink + campaingName);
}

void CrossPromoController::OnCloseClicked() {
  MoveCard(false);
  // Comes before SetCooldown, which reads the cancel count, so this close already counts towards
  // the long cooldown.
  PrefManager::CPCanceled();
  SetCooldown();
  closeButtonTween.Kill();
  engine::Button* button = closeButton.Get();
  if (button == nullptr) return;
  button->SetInteractable(false);
  // Two yoyo loops take the button to 0.9 of its size and back, 0.2 seconds each way.
  closeButtonTween =
      engine::Tweens::Scale(button->gameObject().transform(), kClosePressScale, kSlideSeconds)
          .SetLoops(2, engine::LoopType::Yoyo);
}

// Stays true during a slide out, since the card is deactivated only when that slide completes.
bool CrossPromoController::CardVisible() const {
  const engine::RectTransform* card = cardGO.Get();
  return card != nullptr && card->gameObject().ActiveSelf();
}

float CrossPromoController::CardX() const {
  const engine::RectTransform* card = cardGO.Get();
  return card != nullptr ? card->AnchoredPosition().x : kHiddenX;
}
