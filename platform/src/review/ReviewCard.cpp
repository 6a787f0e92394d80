/*
 * Builds a modal rating card and reports through a single callback how it was closed. Awake makes
 * the object tree, then Open sets the title, the callback and a deadline. A star tap, the Not now
 * button, Escape and the deadline all end in Close, which acts only while outcome_ is Open, so the
 * callback runs at most once per Open. Awake must come before Open, because Open skips the title
 * when title_ points to nothing.
 */
#include "platform/review/ReviewCard.hpp"

#include <glm/vec2.hpp>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"

namespace platform {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiBuild;
using glm::vec2;

const vec2 kCentre{0.5f, 0.5f};
const Color kInk{0.12f, 0.13f, 0.16f, 1.0f};
const Color kMuted{0.40f, 0.42f, 0.47f, 1.0f};
const Color kStarOff{0.80f, 0.81f, 0.84f, 1.0f};
const Color kAccent{0.10f, 0.45f, 0.85f, 1.0f};

}  // namespace

void ReviewCard::Awake() {
  GameObject& root = gameObject();
  root.AddComponent<engine::Canvas>().SetSortOrder(kSortOrder);
  engine::Transform& tr = root.transform();

  // The veil takes every touch that misses the card: the game waits under the dialog.
  GameObject& veil = UiBuild::Element("Veil", tr, {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0});
  UiBuild::Paint(veil, Color{0.0f, 0.0f, 0.0f, 0.45f}, engine::ImageShape::Rectangle, 0, true);

  GameObject& card = UiBuild::Element("Card", tr, kCentre, kCentre, kCentre, {0, 0}, {900, 640});
  UiBuild::Paint(card, Color{0.98f, 0.98f, 0.99f, 1.0f}, engine::ImageShape::RoundedRectangle, 44,
                 true);

  GameObject& title = UiBuild::Element("Title", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                       {0, -60}, {820, 90});
  title_ = &UiBuild::Label(title, "", 56, kInk, true);
  GameObject& line = UiBuild::Element("Subtitle", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                      {0, -160}, {820, 70});
  UiBuild::Label(line, "Tap a star to rate it on the store.", 36, kMuted, false);

  constexpr float kStarSize = 130.0f;
  constexpr float kStarPitch = 150.0f;
  for (int i = 0; i < kStarCount; ++i) {
    // Offsets are taken from the middle of the row, so it stays centred for any count. With five
    // stars, i = 0 gives (0 - 2) * 150 = -300 and i = 4 gives 300; the pitch leaves a gap of 20
    // between squares 130 wide.
    const float x = (static_cast<float>(i) - 0.5f * (kStarCount - 1)) * kStarPitch;
    GameObject& star = UiBuild::Element("Star", card.transform(), kCentre, kCentre, kCentre,
                                        {x, -10}, {kStarSize, kStarSize});
    // Alpha 0 hides the square, so only the glyph shows while the button covers the full star
    // size.
    UiBuild::Paint(star, Color{1, 1, 1, 0}, engine::ImageShape::Rectangle, 0, true);
    // The glyph must stay the star's first child, because TapStar looks for the text to recolour
    // at child 0.
    UiBuild::Label(
        UiBuild::Element("Glyph", star.transform(), {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0}),
        "\u2605", 110, kStarOff, false);
    // Ratings count from 1 while stars_ counts from 0. The handler captures this copy by value, as
    // i changes on every pass.
    const int stars = i + 1;
    star.AddComponent<engine::Button>().OnClick().Add(this, static_cast<std::uintptr_t>(stars),
                                                      [this, stars] { TapStar(stars); });
    stars_[static_cast<std::size_t>(i)] = &star;
  }

  GameObject& rule =
      UiBuild::Element("Rule", card.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 130}, {-80, 3});
  UiBuild::Paint(rule, Color{0.88f, 0.89f, 0.91f, 1.0f}, engine::ImageShape::Rectangle, 0, false);
  GameObject& notNow = UiBuild::Element("NotNow", card.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                        {0, 20}, {420, 100});
  UiBuild::Paint(notNow, Color{1, 1, 1, 0}, engine::ImageShape::RoundedRectangle, 20, true);
  UiBuild::Label(
      UiBuild::Element("Caption", notNow.transform(), {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0}),
      "Not now", 44, kAccent, true);
  notNow.AddComponent<engine::Button>().OnClick().Add(this, 0, [this] { TapNotNow(); });
  notNow_ = &notNow;
}

void ReviewCard::Open(const std::string& appName, double seconds,
                      std::function<void(Outcome, int)> onClosed) {
  if (engine::Text* title = title_.Get()) title->SetText("Enjoying " + appName + "?");
  onClosed_ = std::move(onClosed);
  // The deadline is a point on the RealTime clock: opened at 100 with 30 seconds, the card times
  // out in the first Update at 130 or later. Zero or negative seconds close it in the next Update.
  closesAt_ = engine::Time::RealTime() + seconds;
  outcome_ = Outcome::Open;
}

std::string ReviewCard::Title() const {
  const engine::Text* title = title_.Get();
  return title != nullptr ? title->GetText() : std::string();
}

// Takes a rating from 1 to kStarCount, not an index; a rating outside that range gives null.
engine::GameObject* ReviewCard::StarButton(int stars) const {
  if (stars < 1 || stars > kStarCount) return nullptr;
  return stars_[static_cast<std::size_t>(stars - 1)].Get();
}

void ReviewCard::TapStar(int stars) {
  // The stars up to the tapped one light before the card goes.
  for (int i = 0; i < kStarCount; ++i) {
    GameObject* star = stars_[static_cast<std::size_t>(i)].Get();
    auto* glyph = star != nullptr && star->transform().ChildCount() > 0
                      ? star->transform().GetChild(0).gameObject().GetComponent<engine::Text>()
                      : nullptr;
    if (glyph != nullptr) {
      // For a tap on 3, indices 0 to 2 turn gold and the rest get the off colour.
      glyph->SetColor(i < stars ? Color{1.0f, 0.76f, 0.15f, 1.0f} : kStarOff);
    }
  }
  Close(Outcome::Rated, stars);
}

void ReviewCard::TapNotNow() {
  Close(Outcome::NotNow, 0);
}

void ReviewCard::Update() {
  if (outcome_ == Outcome::Open && engine::Time::RealTime() >= closesAt_) {
    Close(Outcome::TimedOut, 0);
  }
}

void ReviewCard::LateUpdate() {
  if (outcome_ == Outcome::Open && engine::Input::GetKeyDown(engine::Key::Escape)) TapNotNow();
}

void ReviewCard::Close(Outcome outcome, int stars) {
  if (outcome_ != Outcome::Open) return;
  // Set before the callback runs, so a Close reached from inside it returns at the guard above.
  outcome_ = outcome;
  // Moved out first: the callback may destroy this card.
  auto done = std::move(onClosed_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. No member
  // may be used once done has been called.
  onClosed_ = nullptr;
  if (done) done(outcome, stars);
}

}  // namespace platform
