/*
 * Draws a full-screen ad card and a banner strip on one canvas, polling the sdk for what to show.
 * Awake builds the tree once and keeps handles to the parts that change. Refresh, called from
 * Awake and then from Update, copies the sdk's current showing and banner state into those parts.
 * Presses on the card, the close button or Escape go back through PressAd and PressClose, so the
 * sdk alone decides whether an ad ends. The sdk pointer may be null, in which case both parts are
 * hidden and presses do nothing.
 */
#include "platform/ads/HouseAdOverlay.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/DeviceMetrics.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuild.hpp"
#include "platform/ads/StandInMediationSdk.hpp"

namespace platform::ads {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiBuild;
using glm::vec2;

// One house ad. Refresh passes from and to as the card's gradient.
struct Creative {
  const char* title;
  const char* tagline;
  Color from;
  Color to;
};

// kCreativeCount sets the array size, so raise it together with a new entry: a larger count
// without one leaves null strings, and a smaller one does not compile.
constexpr Creative kCreatives[HouseAdOverlay::kCreativeCount] = {
    {"TIDE TOWERS", "Stack the lighthouse before the wave hits!", Color{0.05f, 0.30f, 0.62f, 1.0f},
     Color{0.20f, 0.70f, 0.92f, 1.0f}},
    {"ROCKET ROOST", "Launch the hens. Land them softly.", Color{0.70f, 0.25f, 0.08f, 1.0f},
     Color{1.0f, 0.66f, 0.18f, 1.0f}},
    {"LANTERN KEEP", "Light the maze, keep the shadows out.", Color{0.25f, 0.10f, 0.45f, 1.0f},
     Color{0.62f, 0.38f, 0.95f, 1.0f}},
};

const vec2 kCentre{0.5f, 0.5f};

// Every text of the house creatives is bold.
engine::Text& Label(GameObject& object, const char* text, float size, const Color& color) {
  return UiBuild::Label(object, text, size, color, true);
}

}  // namespace

// Takes negative and oversized indices by wrapping them. With a count of 3, -1 gives -1 % 3 = -1,
// then 2 after the addition, so the last title; the second modulo brings non-negative inputs back
// into range.
const char* HouseAdOverlay::CreativeTitle(int creative) {
  return kCreatives[((creative % kCreativeCount) + kCreativeCount) % kCreativeCount].title;
}

// Refresh follows Build at once, so the new panels take the sdk's state before the first Update.
void HouseAdOverlay::Awake() {
  Build();
  Refresh();
}

// Makes two sibling branches under the canvas, the full-screen ad and the banner strip, so that
// Refresh can switch each without the other. Members are kept only for parts that are changed or
// read later; the badges, the install caption and the cross stay as built here.
void HouseAdOverlay::Build() {
  GameObject& root = gameObject();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetSortOrder(kSortOrder);
  engine::Transform& tr = root.transform();

  GameObject& full = UiBuild::Element("FullScreenAd", tr, {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0});
  full_ = &full;
  auto& backdrop = UiBuild::Paint(full, Color::kWhite, engine::ImageShape::Rectangle, 0, true);
  backdrop.SetGradient(Color{0.01f, 0.01f, 0.03f, 1.0f}, Color{0.08f, 0.08f, 0.14f, 1.0f}, true);

  GameObject& card =
      UiBuild::Element("Card", full.transform(), kCentre, kCentre, kCentre, {0, -20}, {900, 1380});
  card_ = &UiBuild::Paint(card, Color::kWhite, engine::ImageShape::RoundedRectangle, 60, true);
  // The handler reads sdk when pressed, not when built, so it follows a pointer that is assigned
  // after Build or cleared by the sdk's destructor.
  card.AddComponent<engine::Button>().OnClick().Add(this, 1, [this] {
    if (sdk != nullptr) sdk->PressAd();
  });

  GameObject& ball =
      UiBuild::Element("Hero", card.transform(), kCentre, kCentre, kCentre, {0, 60}, {260, 260});
  ball_ = &ball;
  UiBuild::Paint(ball, Color{1.0f, 0.95f, 0.80f, 1.0f}, engine::ImageShape::Circle, 0, false);
  // Stretched over the ball but 40 units smaller, so 260 becomes 220 and a rim of 20 shows all
  // round.
  GameObject& face =
      UiBuild::Element("Face", ball.transform(), {0, 0}, {1, 1}, kCentre, {0, 0}, {-40, -40});
  UiBuild::Paint(face, Color{1.0f, 0.80f, 0.25f, 1.0f}, engine::ImageShape::Circle, 0, false);

  GameObject& title = UiBuild::Element("Title", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                       {0, -120}, {840, 150});
  title_ = &Label(title, "", 96, Color::kWhite);
  GameObject& tagline = UiBuild::Element("Tagline", card.transform(), {0.5f, 1}, {0.5f, 1},
                                         {0.5f, 1}, {0, -280}, {800, 120});
  tagline_ = &Label(tagline, "", 42, Color{0.95f, 0.96f, 1.0f, 1.0f});
  // Label makes its text bold; the tagline is the one text here that turns this off again.
  tagline_->SetBold(false);
  tagline_->SetWrap(true);

  GameObject& install = UiBuild::Element("Install", card.transform(), {0.5f, 0}, {0.5f, 0},
                                         {0.5f, 0}, {0, 110}, {560, 160});
  UiBuild::Paint(install, Color{0.22f, 0.78f, 0.34f, 1.0f}, engine::ImageShape::RoundedRectangle,
                 56, false);
  Label(UiBuild::Element("Caption", install.transform(), {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0}),
        "PLAY FREE", 64, Color::kWhite);

  // Stretched along the card's bottom edge: an offset of 60 and a size of -120 leave 60 units free
  // on both sides, so 780 of the card's 900.
  GameObject& track =
      UiBuild::Element("Progress", card.transform(), {0, 0}, {1, 0}, {0, 0}, {60, 40}, {-120, 14});
  UiBuild::Paint(track, Color{1, 1, 1, 0.25f}, engine::ImageShape::RoundedRectangle, 7, false);
  // Has no size of its own and takes its extent from its anchors, which is why Refresh can draw
  // progress by moving just the right anchor.
  GameObject& fill =
      UiBuild::Element("Fill", track.transform(), {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  progress_ = &UiBuild::Paint(fill, Color::kWhite, engine::ImageShape::Rectangle, 0, false);

  GameObject& badge =
      UiBuild::Element("AdBadge", full.transform(), {0, 1}, {0, 1}, {0, 1}, {40, -60}, {120, 70});
  UiBuild::Paint(badge, Color{1.0f, 0.82f, 0.20f, 1.0f}, engine::ImageShape::RoundedRectangle, 14,
                 false);
  Label(UiBuild::Element("Text", badge.transform(), {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0}), "Ad",
        44, Color{0.1f, 0.08f, 0.02f, 1.0f});

  // Ends 180 units from the right edge. The close button covers 40 to 150 from that edge, so a gap
  // of 30 remains when both are visible.
  GameObject& countdown = UiBuild::Element("Countdown", full.transform(), {1, 1}, {1, 1}, {1, 1},
                                           {-180, -60}, {520, 80});
  countdown_ = &Label(countdown, "", 44, Color{0.9f, 0.92f, 1.0f, 1.0f});
  countdown_->SetAlignment(engine::TextAlign::Right, engine::TextVerticalAlign::Middle);

  GameObject& note = UiBuild::Element("Note", full.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                      {0, 60}, {1000, 90});
  note_ = &Label(note, "", 40, Color{0.85f, 0.88f, 0.96f, 1.0f});

  GameObject& close = UiBuild::Element("CloseButton", full.transform(), {1, 1}, {1, 1}, {1, 1},
                                       {-40, -40}, {110, 110});
  close_ = &close;
  UiBuild::Paint(close, Color{0.95f, 0.95f, 0.98f, 1.0f}, engine::ImageShape::Circle, 0, true);
  Label(UiBuild::Element("Cross", close.transform(), {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0}),
        "\u2716", 56, Color{0.08f, 0.08f, 0.12f, 1.0f});
  close.AddComponent<engine::Button>().OnClick().Add(this, 2, [this] {
    if (sdk != nullptr) sdk->PressClose();
  });

  GameObject& banner =
      UiBuild::Element("BannerStrip", tr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
  banner_ = &banner;
  UiBuild::Paint(banner, Color{0.96f, 0.96f, 0.98f, 1.0f}, engine::ImageShape::Rectangle, 0, true);
  // Spans from 100 units after the left edge to 20 before the right one: a width of -120 insets
  // both sides by 60, and the offset of 40 shifts that right. The badge below covers 20 to 100, so
  // the two meet without overlapping.
  bannerText_ = &Label(
      UiBuild::Element("Text", banner.transform(), {0, 0}, {1, 1}, kCentre, {40, 0}, {-120, 0}),
      "TIDE TOWERS  -  free on your phone", 46, Color{0.1f, 0.2f, 0.4f, 1.0f});
  GameObject& bannerBadge = UiBuild::Element("AdBadge", banner.transform(), {0, 0.5f}, {0, 0.5f},
                                             {0, 0.5f}, {20, 0}, {80, 50});
  UiBuild::Paint(bannerBadge, Color{1.0f, 0.82f, 0.20f, 1.0f}, engine::ImageShape::RoundedRectangle,
                 10, false);
  Label(UiBuild::Element("Text", bannerBadge.transform(), {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0}),
        "Ad", 32, Color{0.1f, 0.08f, 0.02f, 1.0f});
}

// Converts the banner height from dp to canvas units: dp * dpi / 160 gives pixels, and dividing by
// the canvas scale gives units. At 320 dpi one dp is 2 pixels, which a scale factor of 2 turns
// back into 1 unit. A missing canvas or a scale of zero or less counts as 1.
float HouseAdOverlay::BannerStripHeight() const {
  const auto* canvas = GetComponent<engine::Canvas>();
  const float scale =
      canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
  const float dpi = engine::DeviceMetrics::Dpi();
  // Written as a negated comparison so that NaN is caught as well as zero and negative values;
  // isfinite then catches infinity.
  if (!(dpi > 0.0f) || !std::isfinite(dpi)) return kBannerFallbackHeight;
  return kBannerHeightDp * dpi / 160.0f / scale;
}

// Answers from the panel, not from the sdk, so it reflects the last Refresh and is false before
// Build has run.
bool HouseAdOverlay::FullScreenShown() const {
  const GameObject* full = full_.Get();
  return full != nullptr && full->ActiveSelf();
}

void HouseAdOverlay::Update() {
  Refresh();
}

// Escape takes the same path as the close button, so PressClose still refuses it until closing is
// allowed.
void HouseAdOverlay::LateUpdate() {
  if (sdk == nullptr || !sdk->Current() || !engine::Input::GetKeyDown(engine::Key::Escape)) return;
  sdk->PressClose();
}

// Safe to repeat, since it derives the whole view from the sdk's state and the clock. It must stay
// free of calls that close the ad, because shown points into the sdk's own record.
void HouseAdOverlay::Refresh() {
  GameObject* full = full_.Get();
  if (full == nullptr) return;
  const auto* shown = sdk != nullptr && sdk->Current() ? &*sdk->Current() : nullptr;
  if (GameObject* banner = banner_.Get()) {
    const bool visible = sdk != nullptr && sdk->BannerVisible();
    if (banner->ActiveSelf() != visible) banner->SetActive(visible);
    if (visible) {
      const float height = BannerStripHeight();
      auto* rect = banner->GetComponent<engine::RectTransform>();
      // The size is set only when the height differs, for example after a change of dpi or canvas
      // scale. The font follows at 0.4 of the height with a cap of 46: a height of 100 gives 40,
      // while 150 would give 60 and is held at 46.
      if (rect->SizeDelta().y != height) {
        rect->SetSizeDelta({0.0f, height});
        if (auto* text = bannerText_.Get()) text->SetFontSize(std::min(46.0f, 0.4f * height));
      }
    }
  }
  if (full->ActiveSelf() != (shown != nullptr)) full->SetActive(shown != nullptr);
  if (shown == nullptr) {
    // No creative has index -1, so the next ad sets its texts and gradient again.
    shownCreative_ = -1;
    return;
  }
  const double now = engine::Time::RealTime();
  // The sdk stamps startedAt from the same RealTime clock, so the difference is the ad's age in
  // seconds.
  const double elapsed = now - shown->startedAt;
  if (shownCreative_ != shown->creative) {
    shownCreative_ = shown->creative;
    const Creative& creative = kCreatives[shown->creative % kCreativeCount];
    if (auto* title = title_.Get()) title->SetText(creative.title);
    if (auto* tagline = tagline_.Get()) tagline->SetText(creative.tagline);
    if (auto* card = card_.Get()) card->SetGradient(creative.from, creative.to, true);
  }
  // The hero bounces and sways: the creative's animation.
  if (GameObject* ball = ball_.Get()) {
    auto* rect = ball->GetComponent<engine::RectTransform>();
    // Narrowed to float only after the subtraction, so a long-running clock does not cost the
    // animation its precision.
    const float t = static_cast<float>(elapsed);
    // Replaces the position given in Build. The absolute sine turns the wave into bounces between
    // 40 and 200 units, one about every second (pi / 3.1), while x sways 180 units to either side.
    rect->SetAnchoredPosition(
        {180.0f * std::sin(t * 1.7f), 40.0f + 160.0f * std::abs(std::sin(t * 3.1f))});
    // 6.2 is twice 3.1, so the pulse between 0.92 and 1.08 keeps step with the bounces.
    ball->transform().SetLocalScale(glm::vec3(1.0f + 0.08f * std::sin(t * 6.2f)));
  }
  const bool rewarded = shown->format == StandInMediationSdk::Format::Rewarded;
  // A rewarded ad counts towards its reward, even though closing may be allowed earlier; an
  // interstitial counts towards the moment it can be closed.
  const double end = rewarded ? shown->rewardAt : shown->closeAllowedAt;
  const double total =
      rewarded ? shown->rewardAt - shown->startedAt : shown->closeAllowedAt - shown->startedAt;
  if (auto* fill = progress_.Get()) {
    // A zero length shows a full bar instead of dividing by zero. With 6 of 30 seconds gone t is
    // 0.2, and the fill covers a fifth of the track.
    const double t = total > 0.0 ? std::min(1.0, elapsed / total) : 1.0;
    fill->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {static_cast<float>(t), 1.0f});
  }
  // Rounds up, so 4.2 seconds left reads 5 and 0 appears only once the end is reached.
  const int left = static_cast<int>(std::ceil(std::max(0.0, end - now)));
  char text[64];
  if (rewarded) {
    // Follows the sdk's flag, not the clock, so the text changes only when the reward has really
    // been granted.
    if (shown->rewardGranted) {
      std::snprintf(text, sizeof text, "Reward granted");
    } else {
      std::snprintf(text, sizeof text, "Reward in %d s", left);
    }
  } else if (left > 0) {
    std::snprintf(text, sizeof text, "Close in %d s", left);
  } else {
    text[0] = '\0';
  }
  if (auto* countdown = countdown_.Get()) countdown->SetText(text);
  // The same comparison as in PressClose, so the button appears exactly when a press would be
  // accepted.
  const bool canClose = now >= shown->closeAllowedAt;
  if (GameObject* close = close_.Get()) {
    if (close->ActiveSelf() != canClose) close->SetActive(canClose);
  }
  if (auto* note = note_.Get()) {
    const char* line = "";
    if (rewarded && !shown->rewardGranted) {
      line = canClose ? "Closing now forfeits the reward" : "Watch to the end for your reward";
    }
    note->SetText(line);
  }
}

}  // namespace platform::ads
