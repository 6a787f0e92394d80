/*
 * Builds the boot scene with its logo, offline and consent dialogs and toast, and adds a similar
 * offline dialog and toast to the game's canvas. Shared helpers create the visual parts, and the
 * builders then attach the components that run them and fill in their references. The dialogs
 * begin hidden under parents that are not switched off here, so the components on those parents
 * can show them later. The logo is animated by a single function of time that both of its clips
 * use.
 */
#include "scenes/SdkScene.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/UiKit.hpp"
#include "presentation/UiPalette.hpp"
#include "scenes/FieldLayout.hpp"
#include "scenes/SceneText.hpp"
#include "sdk/ConsentDialog.hpp"
#include "sdk/ControllerFirebase.hpp"
#include "sdk/HalvexCore.hpp"
#include "sdk/HalvexNetworkListener.hpp"
#include "sdk/NetworkErrorPanel.hpp"
#include "sdk/SDKLogoAnimationEventHandler.hpp"
#include "sdk/SDKNetworkFailedPanel.hpp"
#include "sdk/SDKToastMessage.hpp"
#include "sdk/TextName.hpp"
#include "sdk/ToastMessage.hpp"
#include "sdk/UsageConsent.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using glm::vec2;

const Color kBackdrop{0.05f, 0.06f, 0.09f, 1.0f};
const Color kGrey{0.40f, 0.44f, 0.54f, 1.0f};
const Color kGreyDark{0.20f, 0.22f, 0.30f, 1.0f};
const Color kToast{0.08f, 0.09f, 0.13f, 0.92f};

// An element centred on `position` from `anchor` of its parent.
GameObject& Element(std::string name, engine::Transform& parent, vec2 anchor, vec2 position,
                    vec2 size) {
  return UiKit::Element(std::move(name), parent, anchor, anchor, {0.5f, 0.5f}, position, size);
}

engine::Text& Label(GameObject& object, std::string_view text, float size,
                    const Color& color = UiPalette::kText, bool bold = true) {
  return UiKit::Label(object, text, size, engine::TextAlign::Center, bold, color);
}

// A button whose caption comes from the language assets.
engine::Button& CaptionButton(std::string name, engine::Transform& parent, vec2 position, vec2 size,
                              const Color& face, const Color& rim, TextName caption) {
  // The caption is created empty because Localize writes to texts that already exist, and it also
  // registers them for the language updater.
  GameObject& button = UiKit::CaptionButton(std::move(name), parent, position, size, face, rim, "");
  SceneText::Localize(button, caption);
  return *button.GetComponent<engine::Button>();
}

GameObject& Canvas(std::string name, int order) {
  GameObject& root = GameObject::Create(std::move(name));
  auto& canvas = root.AddComponent<engine::Canvas>();
  const engine::RenderSystem* render = engine::RenderSystem::Current();
  // The match is worked out once, from the screen size at build time. Without a render system the
  // reference screen takes its place.
  canvas.SetMatchWidthOrHeight(FieldLayout::CanvasMatch(
      render != nullptr ? render->ScreenSize() : FieldLayout::kReferenceScreen));
  canvas.SetSortOrder(order);
  return root;
}

// A dimmed background over the whole canvas (it takes the touches) and a panel with a title, a
// line of text and room for buttons. Both start hidden.
struct Modal {
  GameObject* dim;
  GameObject* panel;
};

// The returned pointers refer to scene objects and own nothing. The caller adds its buttons to the
// panel and stores both objects in its component, which has to switch the two together.
Modal BuildModal(engine::Transform& parent, TextName title, TextName line, vec2 size) {
  GameObject& dim = UiKit::Fill("DimBackground", parent);
  UiKit::Paint(dim, UiPalette::kDim);
  GameObject& panel = Element("Panel", parent, {0.5f, 0.5f}, {0, 0}, size);
  UiKit::Paint(panel, UiPalette::kStripEdge, engine::ImageShape::RoundedRectangle, 56);
  // Stretched over the panel but 12 smaller in each direction, so 6 units of the panel's edge
  // colour show as a rim all round.
  GameObject& face =
      UiKit::Element("Face", panel.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
  UiKit::Paint(face, UiPalette::kPanel, engine::ImageShape::RoundedRectangle, 50, false);
  GameObject& heading =
      Element("Title", panel.transform(), {0.5f, 1.0f}, {0, -110}, {size.x - 80, 110});
  UiKit::ShadowedLabel(heading, "", 62);
  SceneText::Localize(heading, title);
  GameObject& text = Element("Line", panel.transform(), {0.5f, 0.5f}, {0, 40}, {size.x - 120, 200});
  Label(text, "", 44, UiPalette::kSoftText, false);
  SceneText::Localize(text, line);
  // Only these two are switched off, not `parent`, which carries the caller's component.
  dim.SetActive(false);
  panel.SetActive(false);
  return {&dim, &panel};
}

// A rounded pill with a line of text; hidden until a message comes.
GameObject& ToastPill(engine::Transform& parent, engine::Handle<engine::Text>& text) {
  // Besides returning the pill, this fills the caller's `text` handle, so one call supplies both
  // references a toast component needs.
  GameObject& pill = Element("ToastPill", parent, {0.5f, 0.25f}, {0, 0}, {820, 120});
  UiKit::Paint(pill, kToast, engine::ImageShape::RoundedRectangle, 60, false);
  GameObject& line = UiKit::Fill("Text", pill.transform());
  text = &Label(line, "", 44);
  // The line is empty for now; messages written later may shrink from 44 to 19.8 to fit the pill.
  SceneText::FitToBox(line);
  return pill;
}

// The "HALVEX" mark: scales in (0 - 0.5 s, out-back), a shine sweeps across it (0.5 - 1.2 s),
// it holds, then fades out (1.5 - 2.0 s). The clip's closing event ends the boot's wait.
void BuildLogo(engine::Transform& parent) {
  GameObject& logo = Element(SdkScene::kLogo, parent, {0.5f, 0.55f}, {0, 0}, {900, 300});
  auto& group = logo.AddComponent<engine::CanvasGroup>();
  group.SetBlocksRaycasts(false);
  GameObject& mark = UiKit::Fill("Mark", logo.transform());
  Label(mark, "HALVEX", 190, UiPalette::kGold).SetWrap(false);
  GameObject& shine = Element("Shine", logo.transform(), {0.0f, 0.5f}, {-200, 0}, {44, 150});
  UiKit::Paint(shine, Color{1.0f, 1.0f, 1.0f, 0.0f}, engine::ImageShape::Rectangle, 0, false);
  GameObject& studio = Element("Studio", logo.transform(), {0.5f, 0.0f}, {0, -40}, {900, 80});
  Label(studio, "GAMES", 52, UiPalette::kSoftText).SetWrap(false);

  // The clips outlive this function, so they capture handles rather than references. Each use
  // checks its handle, and a destroyed part is simply skipped.
  engine::Handle<RectTransform> markRect(&RectTransform::Ensure(mark));
  engine::Handle<RectTransform> shineRect(&RectTransform::Ensure(shine));
  engine::Handle<engine::Image> shineImage(shine.GetComponent<engine::Image>());
  engine::Handle<engine::CanvasGroup> fade(&group);
  engine::GameObjectHandle markObject(&mark);

  auto& handler = logo.AddComponent<SDKLogoAnimationEventHandler>();
  engine::Handle<SDKLogoAnimationEventHandler> events(&handler);
  auto& animator = logo.AddComponent<engine::Animator>();
  constexpr float length = SdkScene::kLogoSeconds;
  // Sets the whole look from `t` in seconds and keeps no state between calls, so any moment can be
  // posed directly. The studio line is not scaled in and takes part only in the closing fade.
  auto pose = [markObject, shineRect, shineImage, fade](float t) {
    const float scaleIn =
        engine::EaseValue(engine::Ease::OutBack, std::clamp(t / 0.5f, 0.0f, 1.0f));
    if (GameObject* m = markObject.Get()) m->transform().SetLocalScale(glm::vec3(scaleIn));
    // Halfway, at t = 0.85, the sweep is 0.5, which puts the shine at x = 450 with its peak alpha
    // of 0.35. The sine brings the alpha to zero at both ends, so the shine is not seen before or
    // after its pass.
    const float sweep = std::clamp((t - 0.5f) / 0.7f, 0.0f, 1.0f);
    if (RectTransform* s = shineRect.Get()) s->SetAnchoredPosition({-100 + sweep * 1100.0f, 0});
    if (engine::Image* s = shineImage.Get()) {
      s->SetColor(Color{1.0f, 1.0f, 1.0f, 0.35f * std::sin(sweep * 3.14159265f)});
    }
    if (engine::CanvasGroup* g = fade.Get()) {
      // Alpha stays at 1 until 1.5 s, is 0.5 at 1.75 s and reaches 0 at 2 s.
      g->SetAlpha(1.0f - std::clamp((t - 1.5f) / 0.5f, 0.0f, 1.0f));
    }
  };
  // Applies the opening pose at once, so the mark is not left at full size until the animator
  // first runs.
  pose(0.0f);
  animator.AddClip({"Idle", 1.0f, true, {}, {}, [pose](float) { pose(0.0f); }});
  // The clip passes its progress as a fraction, which is scaled back to seconds for `pose`. The
  // event sits at the clip's very end and goes through a handle, so it does nothing if the handler
  // is gone.
  animator.AddClip({"Logo",
                    length,
                    false,
                    {},
                    {{length, "End",
                      [events] {
                        if (auto* h = events.Get()) h->OnLogoAnimationCompleted();
                      }}},
                    [pose](float u) { pose(u * length); }});
  // The looping Idle clip holds the opening pose until the `Start` bool turns true.
  animator.AddBoolTransition("Idle", "Start", true, "Logo");
}

}  // namespace

void SdkScene::BuildBoot() {
  // The game scene's clock may have been stopped by a panel of an earlier run in this process.
  engine::Time::SetTimeScale(1.0f);
  GameObject& camera = GameObject::Create("Main Camera");
  camera.AddComponent<engine::Camera>().SetBackgroundColor(kBackdrop);

  GameObject& core = GameObject::Create("HalvexCore");
  core.AddComponent<HalvexCore>();
  core.AddComponent<ControllerFirebase>();

  GameObject& root = Canvas("BootCanvas", 0);
  BuildLogo(root.transform());

  // A full-size holder that carries the component, while the dim and the panel below it are what
  // gets shown and hidden.
  GameObject& offline = UiKit::Fill(kNetworkFailedPanel, root.transform());
  const Modal offlineModal = BuildModal(offline.transform(), TextName::NO_INTERNET_TITLE,
                                        TextName::NO_INTERNET_RETRY_TEXT, {900, 620});
  auto& failed = offline.AddComponent<SDKNetworkFailedPanel>();
  failed.dimeBG = offlineModal.dim;
  failed.panelGO = offlineModal.panel;
  // The button is 140 high and centred 180 below the panel's middle, so it spans -250 to -110.
  // That clears the text line, which ends at -60, and the panel's lower edge at -310.
  failed.retryConnectionButton =
      &CaptionButton("RetryButton", offlineModal.panel->transform(), {0, -180}, {420, 140},
                     UiPalette::kPlayGreen, UiPalette::kPlayGreenDark, TextName::RETRY_BUTTON);

  GameObject& consent = UiKit::Fill(kConsentDialog, root.transform());
  const Modal consentModal = BuildModal(consent.transform(), TextName::CONSENT_TITLE,
                                        TextName::CONSENT_QUESTION, {940, 680});
  auto& dialog = consent.AddComponent<ConsentDialog>();
  dialog.dimeBG = consentModal.dim;
  dialog.panelGO = consentModal.panel;
  // The two buttons are 340 wide and centred at 200 and -200, which leaves a gap of 60 between
  // them and 100 to either side of the 940-wide panel.
  dialog.allowButton =
      &CaptionButton("AllowButton", consentModal.panel->transform(), {200, -200}, {340, 130},
                     UiPalette::kPlayGreen, UiPalette::kPlayGreenDark, TextName::CONSENT_ALLOW);
  dialog.notNowButton =
      &CaptionButton("NotNowButton", consentModal.panel->transform(), {-200, -200}, {340, 130},
                     kGrey, kGreyDark, TextName::CONSENT_NOT_NOW);

  // Created after both dialogs, so it is the last child of the boot canvas.
  GameObject& toast = UiKit::Fill("SDKToastMessage", root.transform());
  auto& boot = toast.AddComponent<SDKToastMessage>();
  boot.toastMessageGO = &ToastPill(toast.transform(), boot.toastMessageText);
}

// Needs a canvas that already exists, since it creates none of its own. The listener becomes a
// separate object outside that canvas.
void SdkScene::BuildInGame(engine::Transform& canvasRoot) {
  GameObject& listener = GameObject::Create("HalvexNetworkListener");
  listener.AddComponent<HalvexNetworkListener>().listeningWaitTime = 10.0f;

  GameObject& offline = UiKit::Fill(kNetworkErrorPanel, canvasRoot);
  // Shares its title and retry caption with the boot dialog, but the line of text is the waiting
  // one.
  const Modal modal = BuildModal(offline.transform(), TextName::NO_INTERNET_TITLE,
                                 TextName::NO_INTERNET_WAIT_TEXT, {900, 620});
  auto& panel = offline.AddComponent<NetworkErrorPanel>();
  panel.dimeBG = modal.dim;
  panel.panelGO = modal.panel;
  panel.retryConnectionButton =
      &CaptionButton("RetryButton", modal.panel->transform(), {0, -180}, {420, 140},
                     UiPalette::kPlayGreen, UiPalette::kPlayGreenDark, TextName::RETRY_BUTTON);

  GameObject& toast = UiKit::Fill("ToastMessage", canvasRoot);
  auto& game = toast.AddComponent<ToastMessage>();
  game.toastMessageGO = &ToastPill(toast.transform(), game.toastMessageText);
}
