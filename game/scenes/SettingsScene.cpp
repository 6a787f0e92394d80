/*
 * Builds the settings pop-up and the pause, quit and delete windows as trees of UI objects, and
 * connects their buttons to the components that act on them. Small helpers make single pieces (a
 * box, a painted shape, a label), larger ones combine them into rows, switches, cards and
 * confirmations, and Build stacks the results under the canvas. Control then runs through the
 * listeners and callbacks attached here: a tap reaches a method of the panel, the pause card or
 * the quit dialog. Nothing is kept here between calls; all state sits in the components.
 */
#include "scenes/SettingsScene.hpp"

#include <string>
#include <string_view>

#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "platform/ads/MediationSdk.hpp"
#include "presentation/BackButtonHandler.hpp"
#include "presentation/PauseCard.hpp"
#include "presentation/QuitDialog.hpp"
#include "presentation/UiKit.hpp"
#include "presentation/UiPalette.hpp"
#include "progression/perks/PerkPanelManager.hpp"
#include "scenes/SceneText.hpp"
#include "sdk/HalvexSettingsPanel.hpp"
#include "sdk/HalvexToggleButton.hpp"
#include "sdk/SettingsPanelButton.hpp"
#include "sdk/TextName.hpp"
#include "sdk/UsageConsent.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using glm::vec2;

// The panel's own colours beside the shared palette.
constexpr Color kDim = UiPalette::kDim;
constexpr Color kRim = UiPalette::kPlateRim;
constexpr Color kCard = UiPalette::kPanel;
constexpr Color kCardLight = UiPalette::kPlateFace;
const Color kRowColor{0.14f, 0.17f, 0.26f, 1.0f};
const Color kBlue{0.26f, 0.55f, 0.95f, 1.0f};
const Color kBlueDark{0.10f, 0.28f, 0.60f, 1.0f};
constexpr Color kGreen = UiPalette::kPlayGreen;
constexpr Color kGreenDark = UiPalette::kPlayGreenDark;
constexpr Color kRed = UiPalette::kRetryRed;
constexpr Color kRedDark = UiPalette::kRetryRedDark;
constexpr Color kGold = UiPalette::kGold;
const Color kOffGrey{0.32f, 0.35f, 0.44f, 1.0f};
const Color kKnob{0.97f, 0.97f, 1.0f, 1.0f};
constexpr Color kWhite = UiPalette::kText;
constexpr Color kSoftText = UiPalette::kSoftText;
const Color kTrack{0.05f, 0.06f, 0.10f, 1.0f};

// When the anchors span the parent, from {0, 0} to {1, 1}, `size` is added to the parent's own
// size, so negative values inset the element: {-12, -12} leaves 6 units free on each side.
GameObject& Element(std::string name, engine::Transform& parent, vec2 anchorMin, vec2 anchorMax,
                    vec2 pivot, vec2 position, vec2 size) {
  return UiKit::Element(std::move(name), parent, anchorMin, anchorMax, pivot, position, size);
}

GameObject& Fill(std::string name, engine::Transform& parent) {
  return UiKit::Fill(std::move(name), parent);
}

GameObject& Centered(std::string name, engine::Transform& parent, vec2 position, vec2 size) {
  return Element(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// Decoration by default: only what must take touches is a raycast target.
engine::Image& Paint(GameObject& object, const Color& color,
                     engine::ImageShape shape = engine::ImageShape::RoundedRectangle,
                     float cornerRadius = 24.0f, bool raycastTarget = false) {
  return UiKit::Paint(object, color, shape, cornerRadius, raycastTarget);
}

// The label starts empty and on a single line. Callers fill it with SetText or
// SceneText::Localize, and those with longer text turn wrapping back on afterwards.
engine::Text& Label(GameObject& object, float size, const Color& color = kWhite,
                    engine::TextAlign align = engine::TextAlign::Center, bool bold = true) {
  engine::Text& label = UiKit::Label(object, "", size, align, bold, color);
  label.SetWrap(false);
  return label;
}

// A named text in a box of its own.
void Words(GameObject& object, TextName name, float size, const Color& color = kWhite,
           engine::TextAlign align = engine::TextAlign::Center, bool bold = true) {
  Label(object, size, color, align, bold);
  SceneText::Localize(object, name);
}

// A raised button with a named caption; the click goes to `handler`.
template <typename T>
GameObject& CaptionButton(std::string name, engine::Transform& parent, vec2 position, vec2 size,
                          const Color& color, const Color& dark, TextName caption, T* target,
                          void (T::*handler)()) {
  // The button is made with an empty caption because the words come from the TextName through
  // Localize. T is deduced from both `target` and `handler`, so the handler must be declared in
  // the target's own class; one inherited from a base class would not compile.
  GameObject& object =
      UiKit::CaptionButton(std::move(name), parent, position, size, color, dark, "");
  SceneText::Localize(object, caption);
  object.GetComponent<engine::Button>()->OnClick().Add(target, handler);
  return object;
}

// A dark card with a rim, centred in `parent`.
GameObject& Card(std::string name, engine::Transform& parent, vec2 size) {
  GameObject& card = Centered(std::move(name), parent, {0, 0}, size);
  // The rim takes touches, so a tap on a bare part of the card stops here. Otherwise it would fall
  // through to the dim behind, which for the settings pop-up is the button that closes it.
  Paint(card, kRim, engine::ImageShape::RoundedRectangle, 56, true);
  // The face is inset by 6 units on each side, and its corner radius is 6 less than the rim's (50
  // against 56), which keeps the visible rim equally wide around the corners.
  GameObject& face =
      Element("Face", card.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
  UiKit::Graded(Paint(face, kCard, engine::ImageShape::RoundedRectangle, 50), kCard, kCardLight);
  return card;
}

// The round icon of a row in both states: lit while on, grey and struck through while off.
void RowIcon(engine::Transform& row, std::string_view glyph, SettingsPanelButton* settings) {
  // The icon's centre is 70 units from the row's left edge, so it covers 22 to 118 and ends before
  // the label, which begins at 140.
  GameObject& icon = Element("Icon", row, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {70, 0}, {96, 96});
  // Capturing by reference is fine because the lambda is called only within this function, while
  // `icon` and `glyph` still exist.
  const auto state = [&](std::string name, const Color& back, const Color& fore, bool struck) {
    GameObject& face = Fill(std::move(name), icon.transform());
    Paint(face, back, engine::ImageShape::Circle);
    Label(Fill("Glyph", face.transform()), 54, fore).SetText(glyph);
    if (struck) {
      GameObject& slash = Centered("Slash", face.transform(), {0, 0}, {96, 9});
      Paint(slash, Color{0.92f, 0.40f, 0.34f, 1.0f}, engine::ImageShape::RoundedRectangle, 4);
      slash.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    }
    return &face;
  };
  GameObject* on = state("On", kGold, Color{0.12f, 0.09f, 0.02f, 1.0f}, false);
  GameObject* off = state("Off", kOffGrey, Color{0.65f, 0.68f, 0.76f, 1.0f}, true);
  if (settings != nullptr) {
    // The visible faces are children with images of their own, so the image on the icon itself is
    // fully transparent and merely gives the settings component something to hold.
    settings->buttonIcon = icon.AddComponent<engine::Image>();
    settings->buttonIcon->SetColor(Color{0, 0, 0, 0});
    // The order matters: the lit face comes first, the struck-through one second.
    settings->iconStates = {on, off};
  }
  // Both faces fill the same box, so one has to be hidden; a new row starts out lit.
  off->SetActive(false);
}

GameObject& Row(std::string name, engine::Transform& popup, float y, TextName label) {
  // Rows are 132 high and Build places them 150 apart, which leaves a gap of 18 between
  // neighbours.
  GameObject& row = Centered(std::move(name), popup, {0, y}, {800, 132});
  Paint(row, kRowColor, engine::ImageShape::RoundedRectangle, 36);
  // The label covers 140 to 440 from the left. The slider begins at 800 - 44 - 270 = 486 and the
  // switch at 800 - 36 - 156 = 608, so a wider label would soon run into the slider.
  GameObject& text =
      Element("Label", row.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {140, 0}, {300, 100});
  Words(text, label, 42, kWhite, engine::TextAlign::Left, true);
  // A long name may take two lines.
  text.GetComponent<engine::Text>()->SetWrap(true);
  // Two lines have to share a box 100 units high, hence the tighter spacing.
  text.GetComponent<engine::Text>()->SetLineSpacing(0.9f);
  return row;
}

// Makes only the switch and its looks. The caller must still connect it: a settings row does so
// through its wake-up event, the usage-data row through SetState and a click listener.
HalvexToggleButton& Switch(engine::Transform& row) {
  GameObject& toggle = Element("Toggle", row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-36, 0}, {156, 80});
  // The back is the part that takes touches for the Button added next; the knob is decoration and
  // lets them pass.
  auto& back = Paint(toggle, kOffGrey, engine::ImageShape::RoundedRectangle, 40, true);
  toggle.AddComponent<engine::Button>().SetPressedScale(0.95f);
  GameObject& knob = Centered("Knob", toggle.transform(), {0, 0}, {64, 64});
  auto& knobImage = Paint(knob, kKnob, engine::ImageShape::Circle);
  auto& component = toggle.AddComponent<HalvexToggleButton>();
  component.toggleBG = &back;
  component.toggleHandle = &knobImage;
  // One entry per state, with the back colour, the knob colour and an offset. An offset of 38 puts
  // the knob's centre 78 - 38 = 40 units from the end of the 156-wide back, which equals the
  // back's corner radius, so the 64-wide knob keeps an even margin of 8 in the rounded end.
  component.toggleData = {
      {ToggleState::Active, kGreen, kKnob, 38.0f},
      {ToggleState::Inactive, kOffGrey, Color{0.80f, 0.82f, 0.88f, 1.0f}, -38.0f}};
  return component;
}

void SettingSwitchRow(std::string name, engine::Transform& popup, float y, TextName label,
                      std::string_view glyph, SettingButtonType type, HalvexSettingsPanel& panel,
                      void (HalvexSettingsPanel::*operation)()) {
  // The row's SettingsPanelButton stands between the panel and the switch: its click event runs
  // `operation` on the panel, and its wake-up event reaches the switch, so the switch needs no
  // knowledge of which setting it shows.
  GameObject& row = Row(std::move(name), popup, y, label);
  auto& settings = row.AddComponent<SettingsPanelButton>();
  settings.buttonType = type;
  RowIcon(row.transform(), glyph, &settings);
  HalvexToggleButton& toggle = Switch(row.transform());
  settings.onButtonClick.Add(&panel, operation);
  settings.OnButtonWakeUp.Add(&toggle, &HalvexToggleButton::OnWakeUp);
}

void SettingSliderRow(std::string name, engine::Transform& popup, float y, TextName label,
                      std::string_view glyph, SettingButtonType type) {
  // Unlike a switch row this one takes no panel and adds no listener; `type` is what tells the
  // row's component which setting it stands for.
  GameObject& row = Row(std::move(name), popup, y, label);
  auto& settings = row.AddComponent<SettingsPanelButton>();
  settings.buttonType = type;
  RowIcon(row.transform(), glyph, &settings);
  GameObject& track =
      Element("Slider", row.transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-44, 0}, {270, 30});
  // The track takes the touches for the slider. Its corner radius of 15 is half its height, which
  // gives it fully round ends.
  Paint(track, kTrack, engine::ImageShape::RoundedRectangle, 15, true);
  auto& slider = track.AddComponent<engine::Slider>();
  GameObject& fill = Fill("Fill", track.transform());
  auto& fillImage = Paint(fill, kBlue, engine::ImageShape::RoundedRectangle, 15);
  UiKit::Graded(fillImage, kBlueDark, kBlue, false);
  GameObject& handle =
      Element("Handle", track.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
  Paint(handle, kKnob, engine::ImageShape::Circle);
  // The slider needs the transforms of both parts, so they are built before it is told about them.
  slider.SetFillRect(fill.GetComponent<engine::RectTransform>());
  slider.SetHandleRect(handle.GetComponent<engine::RectTransform>());
}

// A full-screen dim with a card holding a title, a line and two buttons.
template <typename T>
GameObject& Confirm(std::string name, engine::Transform& parent, TextName title, TextName message,
                    TextName yes, const Color& yesColor, const Color& yesDark, TextName no,
                    T* target, void (T::*onYes)(), void (T::*onNo)(), float height = 640) {
  // The dim takes touches and so shields whatever lies behind the window. It carries no Button, so
  // a tap beside the card answers neither yes nor no.
  GameObject& root = Fill(std::move(name), parent);
  Paint(root, kDim, engine::ImageShape::Rectangle, 0, true);
  GameObject& card = Card("Card", root.transform(), {860, height});
  GameObject& heading =
      Element("Title", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {760, 110});
  Words(heading, title, 70, kGold);
  // The title hangs from the card's top and the buttons are placed from its bottom, so `height`
  // decides the space between message and buttons: height - 530. That is 110 units at the default
  // 640 and 30 at the 560 of the quit window; below 530 they would overlap.
  GameObject& line = Centered("Message", card.transform(), {0, height * 0.5f - 260}, {760, 180});
  Label(line, 40, kSoftText, engine::TextAlign::Center, false).SetWrap(true);
  SceneText::Localize(line, message);
  CaptionButton("Yes", card.transform(), {-200, -height * 0.5f + 110}, {340, 140}, yesColor,
                yesDark, yes, target, onYes);
  CaptionButton("No", card.transform(), {200, -height * 0.5f + 110}, {340, 140}, kBlue, kBlueDark,
                no, target, onNo);
  // The window starts hidden; the component that receives the returned object is the one to show
  // it.
  root.SetActive(false);
  return root;
}

void BuildPauseCard(engine::Transform& canvasRoot) {
  GameObject& root = GameObject::Create("PauseCard", &canvasRoot);
  engine::RectTransform::Ensure(root);
  // The component sits on the root and only the child "Paused" is hidden, so PauseCard stays on an
  // active object while its card is out of sight.
  auto& pause = root.AddComponent<PauseCard>();
  GameObject& dim = Fill("Paused", root.transform());
  Paint(dim, kDim, engine::ImageShape::Rectangle, 0, true);
  GameObject& card = Card("Card", dim.transform(), {640, 440});
  GameObject& heading =
      Element("Title", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {560, 120});
  Words(heading, TextName::PAUSED, 84, kGold);
  CaptionButton("ResumeButton", card.transform(), {0, -90}, {420, 150}, kGreen, kGreenDark,
                TextName::RESUME, &pause, &PauseCard::Resume);
  dim.SetActive(false);
  pause.card = &dim;
}

QuitDialog& BuildQuitDialog(engine::Transform& canvasRoot) {
  GameObject& root = Fill("QuitDialog", canvasRoot);
  // As with the pause card, the dialog component stays on an active root and just the window below
  // it is hidden. The root has no image, so it blocks no touches while the window is closed.
  auto& quit = root.AddComponent<QuitDialog>();
  GameObject& window = Confirm(
      "QuitWindow", root.transform(), TextName::QUIT_TITLE, TextName::QUIT_TEXT, TextName::QUIT_YES,
      kRed, kRedDark, TextName::QUIT_NO, &quit, &QuitDialog::Quit, &QuitDialog::Close, 560);
  quit.window = &window;
  return quit;
}

}  // namespace

// All proportions follow `size`, so gears of different sizes look alike: at 100 the rim's radius
// is 30, the face's 26 and the glyph's size 62. Only the inset of 5 units per side is fixed. The
// panel must already exist, so call Build first.
void SettingsScene::BuildGearButton(engine::Transform& parent, vec2 anchor, vec2 position,
                                    float size, HalvexSettingsPanel& panel) {
  GameObject& gear =
      Element("SettingsButton", parent, anchor, anchor, {0.5f, 0.5f}, position, {size, size});
  Paint(gear, kRim, engine::ImageShape::RoundedRectangle, size * 0.3f, true);
  GameObject& face =
      Element("Face", gear.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
  auto& image = Paint(face, kCardLight, engine::ImageShape::RoundedRectangle, size * 0.26f);
  UiKit::Graded(image, kCardLight, kCard);
  Label(Fill("Glyph", face.transform()), size * 0.62f, kSoftText).SetText("\u2699");
  auto& button = gear.AddComponent<engine::Button>();
  button.SetPressedScale(0.92f);
  button.OnClick().Add(&panel, &HalvexSettingsPanel::OpenPanel);
}

// Creation order is stacking order: the dim, the pop-up and the delete confirmation within the
// panel, then the pause card and the quit window. Moving a block changes what covers what and
// which object receives a touch.
HalvexSettingsPanel& SettingsScene::Build(engine::Transform& canvasRoot) {
  GameObject& root = Fill("SettingsPanel", canvasRoot);
  auto& panel = root.AddComponent<HalvexSettingsPanel>();

  // A full-screen button behind the pop-up: a tap anywhere beside the card closes the panel, just
  // as the cross does.
  GameObject& closeArea = Fill("CloseArea", root.transform());
  Paint(closeArea, kDim, engine::ImageShape::Rectangle, 0, true);
  closeArea.AddComponent<engine::Button>().OnClick().Add(&panel, &HalvexSettingsPanel::ClosePanel);
  closeArea.SetActive(false);
  panel.closeButtonPanel = &closeArea;

  GameObject& popup = Card("Popup", root.transform(), {900, 1330});
  panel.panelTR = &popup;
  engine::Transform& card = popup.transform();
  // The ribbon is centred 20 units below the card's top edge, so 60 of its 160 units rise above
  // the card, and at 960 wide it overhangs the 900-wide card by 30 on each side.
  GameObject& ribbon =
      Element("Ribbon", card, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -20}, {960, 160});
  Paint(ribbon, kBlueDark, engine::ImageShape::RoundedRectangle, 40);
  // The face is 18 units lower in height and shifted up by 6, so the dark back shows 3 units above
  // it and 15 below, like the side of a raised plate.
  GameObject& ribbonFace =
      Element("Face", ribbon.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-12, -18});
  auto& ribbonImage = Paint(ribbonFace, kBlue, engine::ImageShape::RoundedRectangle, 36);
  UiKit::Graded(ribbonImage, kBlueDark, kBlue);
  GameObject& title =
      Element("Title", ribbonFace.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, 0});
  Words(title, TextName::SETTINGS, 70);
  GameObject& close = Element("CloseButton", ribbon.transform(), {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f},
                              {-70, 4}, {100, 100});
  Paint(close, kRedDark, engine::ImageShape::Circle, 50, true);
  Paint(Centered("Face", close.transform(), {0, 3}, {86, 86}), kRed, engine::ImageShape::Circle);
  Label(Fill("Cross", close.transform()), 52).SetText("\u2716");
  auto& closeButton = close.AddComponent<engine::Button>();
  closeButton.SetPressedScale(0.9f);
  closeButton.OnClick().Add(&panel, &HalvexSettingsPanel::ClosePanel);

  // The five rows are centred at 445, 295, 145, -5 and -155. The last ends at -221 and the buttons
  // below begin at -290, so a sixth row at -305 would overlap them unless the card and the buttons
  // move too.
  constexpr float kTop = 445.0f;
  constexpr float kStep = 150.0f;
  SettingSliderRow("SoundFXRow", card, kTop, TextName::SOUND_EFFECTS, "\u266A",
                   SettingButtonType::SoundFX);
  SettingSliderRow("MusicRow", card, kTop - kStep, TextName::MUSIC_ROW, "\u266B",
                   SettingButtonType::Music);
  SettingSwitchRow("VibrationRow", card, kTop - 2 * kStep, TextName::VIBRATION_ROW, "\u2248",
                   SettingButtonType::Vibration, panel, &HalvexSettingsPanel::VibrationButton);
  SettingSwitchRow("PushNotificationRow", card, kTop - 3 * kStep, TextName::PUSH_NOTIFICATIONS,
                   "\u2709", SettingButtonType::PushNotification, panel,
                   &HalvexSettingsPanel::PushNotificationButton);
  {
    // This row is put together by hand because it has no SettingsPanelButton: RowIcon gets null
    // and skips that wiring, and the switch is set and connected directly.
    GameObject& row = Row("ShareUsageDataRow", card, kTop - 4 * kStep, TextName::SHARE_USAGE_DATA);
    RowIcon(row.transform(), "\u2139", nullptr);
    HalvexToggleButton& toggle = Switch(row.transform());
    // A question not yet answered has no value and is shown as off, the same as a refusal.
    toggle.SetState(UsageConsent::Get().value_or(false));
    // The click goes from the switch's own Button straight to the panel, with no row component
    // between them.
    toggle.gameObject().GetComponent<engine::Button>()->OnClick().Add(
        &panel, &HalvexSettingsPanel::ShareUsageDataButton);
  }

  // Two buttons 390 wide at -205 and 205 leave 20 units between them and end at -400 and 400,
  // flush with the 800-wide rows.
  CaptionButton("RateUsButton", card, {-205, -360}, {390, 140}, kGreen, kGreenDark,
                TextName::RATE_US_ROW, &panel, &HalvexSettingsPanel::RateUsButton);
  CaptionButton("RestartButton", card, {205, -360}, {390, 140}, kBlue, kBlueDark,
                TextName::RESTART_LEVEL, &panel, &HalvexSettingsPanel::RestartGame);
  CaptionButton("DeleteDataButton", card, {0, -535}, {560, 120}, kRed, kRedDark,
                TextName::DELETE_MY_DATA, &panel, &HalvexSettingsPanel::DeleteMyDataButton);
  // Only the pop-up is hidden. The panel component lives on the root, which stays active, so a
  // gear's click can still reach it.
  popup.SetActive(false);

  // The confirmation hangs from the root and not from the pop-up, so it covers the whole screen
  // and its visibility does not depend on the pop-up's.
  panel.confirmPanel = &Confirm(
      "DeleteConfirm", root.transform(), TextName::DELETE_CONFIRM_TITLE,
      TextName::DELETE_CONFIRM_TEXT, TextName::DELETE_BUTTON, kRed, kRedDark, TextName::CANCEL,
      &panel, &HalvexSettingsPanel::ConfirmDelete, &HalvexSettingsPanel::CancelDelete);

  BuildPauseCard(canvasRoot);
  QuitDialog& quit = BuildQuitDialog(canvasRoot);
  GameObject& back = GameObject::Create("BackButtonHandler", &canvasRoot);
  auto& handler = back.AddComponent<BackButtonHandler>();
  // The callback is stored in another object and may run much later, so it captures a handle and
  // does nothing if the panel can no longer be reached, where a plain pointer could dangle.
  engine::Handle<HalvexSettingsPanel> settings(&panel);
  handler.openSettings = [settings] {
    if (HalvexSettingsPanel* open = settings.Get()) open->ActivatePanel(true);
  };
  // Asked anew at each call, since the perk panel may open and close after this scene is built. No
  // perk manager counts as no pending choice.
  handler.isChoicePending = [] {
    const PerkPanelManager* perks = ActionManager::PerkPanelManager.Invoke();
    return perks != nullptr && perks->IsOpen();
  };
  // Without an SDK instance no ad can be on screen, so the answer is false.
  handler.isBackTakenAbove = [] {
    const platform::ads::MediationSdk* sdk = platform::ads::MediationSdk::Peek();
    return sdk != nullptr && sdk->FullScreenAdShown();
  };
  handler.quit = &quit;
  return panel;
}
