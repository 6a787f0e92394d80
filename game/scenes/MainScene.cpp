#include "scenes/MainScene.hpp"

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/flow/ObjectManager.hpp"
#include "core/pools/PoolManager.hpp"
#include "core/save/GameData.hpp"
#include "core/save/GameDataManager.hpp"
#include "core/save/MainUpgradeData.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/DialogStack.hpp"
#include "presentation/SafeAreaController.hpp"
#include "presentation/TweenController.hpp"
#include "progression/screens/CanvasManager.hpp"
#include "progression/screens/GameEndButtonController.hpp"
#include "progression/screens/GameEndPanel.hpp"
#include "progression/screens/MainMenuManager.hpp"
#include "progression/screens/MoneyParticle.hpp"
#include "progression/screens/MoneyUIController.hpp"
#include "progression/screens/PlayButton.hpp"
#include "progression/screens/StatusBarFieldsController.hpp"
#include "scenes/CombatScene.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/ConfettiShower.hpp"
#include "scenes/DefenceField.hpp"
#include "scenes/EnemyTemplates.hpp"
#include "scenes/FieldLayout.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/ProgressionScene.hpp"
#include "scenes/SceneText.hpp"
#include "scenes/SettingsScene.hpp"
#include "scenes/StarRating.hpp"
#include "scenes/TokenTemplates.hpp"
#include "sdk/HalvexSettingsPanel.hpp"
#include "sdk/TextName.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using glm::vec2;

const Color kPanelColor{0.10f, 0.12f, 0.19f, 0.97f};
const Color kPlateFace{0.17f, 0.20f, 0.30f, 1.0f};
const Color kPlateRim{0.04f, 0.05f, 0.08f, 0.95f};
const Color kStripTop{0.06f, 0.07f, 0.12f, 1.0f};
const Color kStripBottom{0.12f, 0.14f, 0.23f, 1.0f};
const Color kStripEdge{0.98f, 0.74f, 0.22f, 1.0f};
const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
const Color kDimColor{0.0f, 0.0f, 0.0f, 0.62f};
const Color kGold{1.0f, 0.80f, 0.20f, 1.0f};
const Color kGoldLight{1.0f, 0.88f, 0.38f, 1.0f};
const Color kCoinRim{0.80f, 0.52f, 0.06f, 1.0f};
const Color kEmptyStar{0.25f, 0.28f, 0.38f, 1.0f};
const Color kPlayGreen{0.30f, 0.78f, 0.36f, 1.0f};
const Color kPlayGreenLight{0.52f, 0.92f, 0.48f, 1.0f};
const Color kPlayGreenDark{0.12f, 0.46f, 0.20f, 1.0f};
const Color kRetryRed{0.90f, 0.36f, 0.30f, 1.0f};
const Color kRetryRedDark{0.55f, 0.14f, 0.14f, 1.0f};
const Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color kSoftText{0.82f, 0.86f, 0.95f, 1.0f};
const Color kTitleShadow{0.02f, 0.02f, 0.05f, 0.75f};

// An interface element under `parent`: anchors, pivot, position and size in canvas units.
GameObject& Element(std::string name, engine::Transform& parent, vec2 anchorMin, vec2 anchorMax,
                    vec2 pivot, vec2 position, vec2 size) {
  GameObject& object = GameObject::Create(std::move(name), &parent);
  RectTransform& rect = RectTransform::Ensure(object);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return object;
}

// An element filling its parent.
GameObject& Fill(std::string name, engine::Transform& parent) {
  return Element(std::move(name), parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

engine::Image& Paint(GameObject& object, const Color& color,
                     engine::ImageShape shape = engine::ImageShape::Rectangle,
                     float cornerRadius = 16.0f) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetShape(shape);
  image.SetCornerRadius(cornerRadius);
  return image;
}

// A two-colour gradient in place of the image's colour (the image's colour multiplies the
// gradient, so it is set to white).
engine::Image& Graded(engine::Image& image, const Color& from, const Color& to,
                      bool vertical = true) {
  image.SetColor(Color::kWhite);
  image.SetGradient(from, to, vertical);
  return image;
}

engine::Text& Label(GameObject& object, std::string_view text, float size,
                    engine::TextAlign align = engine::TextAlign::Center, bool bold = true) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(kTextColor);
  label.SetAlignment(align, engine::TextVerticalAlign::Middle);
  label.SetBold(bold);
  return label;
}

// A text with a dark copy under it, offset down and right: titles that read over any field.
engine::Text& ShadowedLabel(GameObject& object, std::string_view text, float size,
                            const Color& color = kTextColor) {
  GameObject& shadow = Element("Shadow", object.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                               {size * 0.06f, -size * 0.08f}, {0, 0});
  Label(shadow, text, size).SetColor(kTitleShadow);
  shadow.GetComponent<engine::Text>()->SetWrap(false);
  GameObject& face = Fill("Face", object.transform());
  engine::Text& label = Label(face, text, size);
  label.SetColor(color);
  label.SetWrap(false);
  return label;
}

// A raised button: a dark base with a lighter face and a shadowed caption.
GameObject& CaptionButton(std::string name, engine::Transform& parent, vec2 position, vec2 size,
                          const Color& color, const Color& dark, TextName caption) {
  GameObject& object =
      Element(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  Paint(object, dark, engine::ImageShape::RoundedRectangle, size.y * 0.3f);
  auto& button = object.AddComponent<engine::Button>();
  button.SetPressedScale(0.95f);
  GameObject& face =
      Element("Face", object.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 7}, {-14, -22});
  auto& image = Paint(face, color, engine::ImageShape::RoundedRectangle, size.y * 0.27f);
  Graded(image, color,
         Color{color.r * 0.7f + 0.3f, color.g * 0.7f + 0.3f, color.b * 0.7f + 0.3f, 1.0f});
  image.SetRaycastTarget(false);
  GameObject& label = Fill("Caption", face.transform());
  ShadowedLabel(label, "", size.y * 0.42f);
  SceneText::Localize(label, caption);
  return object;
}

void BuildCamera() {
  const FieldLayout layout = FieldLayout::Current();
  GameObject& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({layout.cameraPosition.x, layout.cameraPosition.y, -10.0f});
  auto& component = camera.AddComponent<engine::Camera>();
  component.SetOrthographicSize(layout.orthographicSize);
  component.SetBackgroundColor(Color{0.05f, 0.06f, 0.09f, 1.0f});

  GameObject& objects = GameObject::Create("ObjectManager");
  objects.AddComponent<ObjectManager>().OrthoCamera = &component;
}

void BuildServices(Halvex::DataManager* dataManager) {
  GameObject& pools = GameObject::Create("PoolManager");
  pools.AddComponent<PoolManager>().pools =
      TokenTemplates::Pools(engine::Engine::Instance().prefabs());
  {
    std::vector<Pool>& list = pools.GetComponent<PoolManager>()->pools;
    const std::vector<Pool> combat = CombatTemplates::Pools(engine::Engine::Instance().prefabs());
    list.insert(list.end(), combat.begin(), combat.end());
    const std::vector<Pool> enemies = EnemyTemplates::Pools(engine::Engine::Instance().prefabs());
    list.insert(list.end(), enemies.begin(), enemies.end());
  }

  GameObject& data = GameObject::Create("GameDataManager");
  auto& store = data.AddComponent<GameDataManager>();
  store.dataManager = dataManager;
  store.defaultGameData.permaUpgradeDatas = {{PermaUpgradeType::Damage, 0},
                                             {PermaUpgradeType::BaseHealth, 0},
                                             {PermaUpgradeType::CoinIncome, 0}};
  ProgressionScene::BuildServices(store);

  GameObject& coins = GameObject::Create("MoneyParticle");
  coins.AddComponent<MoneyParticle>().currencyParticles = {
      {CurrencyType::Gold,
       engine::Engine::Instance().prefabs().Get(GameScenes::kCoinParticleTemplate)}};
}

// A rounded plate with a dark rim: the shared look of the strip's read-outs.
GameObject& Plate(std::string name, engine::Transform& parent, vec2 anchor, vec2 pivot,
                  vec2 position, vec2 size) {
  GameObject& plate = Element(std::move(name), parent, anchor, anchor, pivot, position, size);
  Paint(plate, kPlateRim, engine::ImageShape::RoundedRectangle, size.y * 0.5f)
      .SetRaycastTarget(false);
  GameObject& face =
      Element("Face", plate.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
  auto& image = Paint(face, kPlateFace, engine::ImageShape::RoundedRectangle, size.y * 0.5f - 4);
  Graded(image, kPlateFace, kPanelColor);
  image.SetRaycastTarget(false);
  return plate;
}

// The strip behind the read-outs: it covers the top of the field (barrels come out from under
// it) and reaches up past the safe area into any cut-out, with a soft shadow on the field.
void BuildStripBackground(engine::Transform& safe) {
  constexpr float kAbove = 400.0f;
  GameObject& strip =
      Element("StatusStrip", safe, {0, 1}, {1, 1}, {0.5f, 0}, {0, -FieldLayout::kStripHeight},
              {400, FieldLayout::kStripHeight + kAbove});
  auto& back = Paint(strip, kStripBottom, engine::ImageShape::Rectangle, 0);
  Graded(back, kStripBottom, kStripTop);
  back.SetRaycastTarget(false);
  GameObject& shadow =
      Element("Shadow", strip.transform(), {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 46});
  auto& shade = Paint(shadow, kClear, engine::ImageShape::Rectangle, 0);
  Graded(shade, Color{0.0f, 0.0f, 0.0f, 0.0f}, Color{0.0f, 0.0f, 0.0f, 0.45f});
  shade.SetRaycastTarget(false);
  GameObject& edge = Element("Edge", strip.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 6});
  Paint(edge, kStripEdge, engine::ImageShape::Rectangle, 0).SetRaycastTarget(false);
}

// The top strip: level badge on the left, the barrels still to come in the middle, the compact
// balance with its coin on the right.
GameObject& BuildStatusBar(engine::Transform& safe, CanvasManager& canvas) {
  BuildStripBackground(safe);
  GameObject& bar = Element("StatusBar", safe, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 130});
  auto& fields = bar.AddComponent<StatusBarFieldsController>();

  GameObject& badge =
      Plate("LevelBadge", bar.transform(), {0, 0.5f}, {0, 0.5f}, {28, -4}, {250, 88});
  GameObject& level =
      Element("LevelText", badge.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
  canvas.levelText = &Label(level, "Lv.1", 54, engine::TextAlign::Center);
  SceneText::FitToBox(level);

  GameObject& money =
      Plate("MoneyArea", bar.transform(), {1, 0.5f}, {1, 0.5f}, {-28, -4}, {300, 88});
  canvas.moneyArea = &money;
  GameObject& coin =
      Element("CoinIcon", money.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {46, 0}, {64, 64});
  Paint(coin, kCoinRim, engine::ImageShape::Circle).SetRaycastTarget(false);
  GameObject& coinFace =
      Element("Face", coin.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-14, -14});
  auto& face = Paint(coinFace, kGold, engine::ImageShape::Circle);
  Graded(face, kCoinRim, kGoldLight);
  face.SetRaycastTarget(false);
  // The coin turns on its edge now and then, as a coin does.
  auto& flip = coin.AddComponent<TweenController>();
  flip.type = MovementType::Scale;
  flip.scale = {0.15f, 1.0f, 1.0f};
  flip.tweenTime = 0.9f;
  flip.ease = engine::Ease::InOutSine;
  fields.statusBarFields = {{CurrencyType::Gold, &coin}};
  GameObject& amount =
      Element("MoneyText", money.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-100, 0});
  canvas.moneyText = &Label(amount, "$0", 50, engine::TextAlign::Center);

  DefenceField::BuildBarrelCounter(bar.transform());
  return bar;
}

GameObject& BuildMainMenu(engine::Transform& safe) {
  GameObject& menu = Fill("MainMenu", safe);
  menu.AddComponent<MainMenuManager>();

  // A dark veil from the top, so the title and the cards stand out from the field.
  GameObject& veil = Element("Veil", menu.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                             {0, -0.5f * (FieldLayout::kStripHeight + 200)},
                             {400, 200 - FieldLayout::kStripHeight});
  auto& dim = Paint(veil, kClear);
  Graded(dim, Color{0.02f, 0.03f, 0.06f, 0.25f}, Color{0.02f, 0.03f, 0.06f, 0.70f});
  dim.SetRaycastTarget(false);

  GameObject& title =
      Element("Title", menu.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -270}, {1000, 150});
  ShadowedLabel(title, "", 124, kGoldLight);
  SceneText::Localize(title, TextName::MENU_TITLE);
  // A slow breath of the title.
  auto& breath = title.AddComponent<TweenController>();
  breath.type = MovementType::Scale;
  breath.scale = {1.04f, 1.04f, 1.0f};
  breath.tweenTime = 1.6f;
  breath.ease = engine::Ease::InOutSine;
  GameObject& subtitle = Element("Subtitle", menu.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                 {0, -400}, {1000, 130});
  ShadowedLabel(subtitle, "", 112);
  SceneText::Localize(subtitle, TextName::MENU_SUBTITLE);
  GameObject& tagline =
      Element("Tagline", menu.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -530}, {900, 70});
  Label(tagline, "", 40, engine::TextAlign::Center, false).SetColor(kSoftText);
  SceneText::Localize(tagline, TextName::MENU_TAGLINE);

  GameObject& balance =
      Plate("BalancePlate", menu.transform(), {0.5f, 1}, {0.5f, 0.5f}, {0, -650}, {360, 90});
  GameObject& balanceText = Fill("Balance", balance.transform());
  Label(balanceText, "$0", 54).SetColor(kGoldLight);
  balanceText.AddComponent<MoneyUIController>();
  ProgressionScene::BuildUpgradeButtons(menu.transform());

  GameObject& play = Element("PlayButton", menu.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                             {0, 520}, {580, 200});
  Paint(play, kPlayGreenDark, engine::ImageShape::RoundedRectangle, 70);
  play.AddComponent<PlayButton>();
  GameObject& playFace =
      Element("Face", play.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 8}, {-16, -24});
  auto& playImage = Paint(playFace, kPlayGreen, engine::ImageShape::RoundedRectangle, 62);
  Graded(playImage, kPlayGreen, kPlayGreenLight);
  playImage.SetRaycastTarget(false);
  GameObject& playCaption = Fill("Caption", playFace.transform());
  ShadowedLabel(playCaption, "", 100);
  SceneText::Localize(playCaption, TextName::PLAY);
  engine::Tweens::Scale(play.transform(), 1.05f, 0.7f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTime(engine::TimeKind::Real)
      .SetPauseWhileInactive(true);

  GameObject& hint =
      Element("Hint", menu.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 410}, {800, 80});
  Label(hint, "", 44, engine::TextAlign::Center, false).SetColor(kSoftText);
  SceneText::Localize(hint, TextName::TAP_TO_START);
  return menu;
}

// A full-screen dimmed panel with a card: a coloured ribbon with the title, a line of text, a
// row of stars and one button.
GameObject& EndPanel(std::string name, engine::Transform& parent, TextName title, TextName message,
                     int stars, std::string buttonName, TextName caption, const Color& color,
                     const Color& dark, GameEndButtonController::ButtonType type,
                     StarRating* rating = nullptr) {
  GameObject& panel = Fill(std::move(name), parent);
  Paint(panel, kDimColor);
  GameObject& card = Element("Card", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0, 0}, {900, 760});
  Paint(card, kPlateRim, engine::ImageShape::RoundedRectangle, 56);
  GameObject& face =
      Element("Face", card.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
  Graded(Paint(face, kPanelColor, engine::ImageShape::RoundedRectangle, 50), kPanelColor,
         kPlateFace);

  GameObject& ribbon =
      Element("Ribbon", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -20}, {980, 170});
  Paint(ribbon, dark, engine::ImageShape::RoundedRectangle, 40);
  GameObject& ribbonFace =
      Element("Face", ribbon.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-12, -18});
  Graded(Paint(ribbonFace, color, engine::ImageShape::RoundedRectangle, 36), dark, color);
  GameObject& titleText = Fill("Title", ribbonFace.transform());
  ShadowedLabel(titleText, "", 76);
  SceneText::Localize(titleText, title);

  if (stars > 0) {
    GameObject& row = Element("Stars", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                              {0, 120}, {600, 160});
    for (int i = 0; i < 3; ++i) {
      const float x = 190.0f * static_cast<float>(i - 1);
      const float lift = i == 1 ? 24.0f : 0.0f;
      GameObject& star = Element("Star" + std::to_string(i), row.transform(), {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0.5f, 0.5f}, {x, lift}, {180, 180});
      engine::Text& glyph = Label(star, "\u2605", i == 1 ? 170 : 140, engine::TextAlign::Center);
      glyph.SetColor(i < stars ? kGoldLight : kEmptyStar);
      if (rating != nullptr) rating->stars[static_cast<std::size_t>(i)] = &glyph;
    }
  } else {
    // A broken wall: a red shield with a cross.
    GameObject& badge = Element("Badge", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0, 130}, {190, 190});
    Paint(badge, dark, engine::ImageShape::Circle);
    GameObject& face =
        Element("Face", badge.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-22, -22});
    Graded(Paint(face, color, engine::ImageShape::Circle), dark, color);
    ShadowedLabel(Fill("Cross", face.transform()), "\u2716", 100);
  }

  GameObject& line = Element("Message", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0, -20}, {800, 80});
  Label(line, "", 44, engine::TextAlign::Center, false).SetColor(kSoftText);
  SceneText::Localize(line, message);

  GameObject& button = CaptionButton(std::move(buttonName), card.transform(), {0, -220}, {540, 170},
                                     color, dark, caption);
  button.AddComponent<GameEndButtonController>().type = type;
  engine::Tweens::Scale(button.transform(), 1.06f, 0.6f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTime(engine::TimeKind::Real)
      .SetPauseWhileInactive(true);
  return panel;
}

void BuildEndPanels(engine::Transform& safe) {
  GameObject& root = Fill("GameEndPanel", safe);
  auto& panels = root.AddComponent<GameEndPanel>();
  auto& rating = root.AddComponent<StarRating>();
  rating.lit = kGoldLight;
  rating.dim = kEmptyStar;
  GameObject& win =
      EndPanel("WinPanel", root.transform(), TextName::SUCCESS_TEXT, TextName::WIN_MESSAGE, 3,
               "NextButton", TextName::CONTINUE_TEXT, kPlayGreen, kPlayGreenDark,
               GameEndButtonController::ButtonType::NextButton, &rating);
  GameObject& fail =
      EndPanel("FailPanel", root.transform(), TextName::YOU_FAILED_TEXT, TextName::FAIL_MESSAGE, 0,
               "RetryButton", TextName::RETRY_TEXT, kRetryRed, kRetryRedDark,
               GameEndButtonController::ButtonType::RetryButton);
  panels.panels = {&win, &fail};
}

void BuildConfetti(engine::Transform& canvasRoot, CanvasManager& canvas) {
  GameObject& confetti = Fill("Confetti", canvasRoot);
  auto& shower = confetti.AddComponent<ConfettiShower>();
  shower.colors = {kGoldLight, kPlayGreenLight, kRetryRed, Color{0.35f, 0.65f, 1.0f, 1.0f},
                   Color{0.85f, 0.45f, 1.0f, 1.0f}};
  confetti.SetActive(false);
  canvas.confetti = &confetti;
}

void BuildInterface(GameObject& canon) {
  GameObject& root = GameObject::Create("Canvas");
  auto& canvasComponent = root.AddComponent<engine::Canvas>();
  const engine::RenderSystem* render = engine::RenderSystem::Current();
  canvasComponent.SetMatchWidthOrHeight(FieldLayout::CanvasMatch(
      render != nullptr ? render->ScreenSize() : FieldLayout::kReferenceScreen));
  auto& canvas = root.AddComponent<CanvasManager>();
  canvas.confettiOnGameWin = true;

  GameObject& safe = Fill("SafeArea", root.transform());
  auto& fitter = safe.AddComponent<SafeAreaController>();
  fitter.canvas = &canvasComponent;
  fitter.safeAreaRect = safe.GetComponent<RectTransform>();

  GameObject& statusBar = BuildStatusBar(safe.transform(), canvas);
  CombatScene::BuildInterface(safe.transform(), canon);
  ProgressionScene::BuildExperienceBar(safe.transform());
  GameObject& menu = BuildMainMenu(safe.transform());
  BuildEndPanels(safe.transform());
  ProgressionScene::BuildPerkPanel(root.transform());
  BuildConfetti(root.transform(), canvas);
  HalvexSettingsPanel& settings = SettingsScene::Build(root.transform());
  // In the strip between the level badge and the barrel counter, and on the menu at the right of
  // the title: clear of every button the bot presses.
  SettingsScene::BuildGearButton(statusBar.transform(), {0, 0.5f}, {344, -4}, 96, settings);
  SettingsScene::BuildGearButton(menu.transform(), {1, 1}, {-90, -335}, 120, settings);

  GameObject& banner =
      Element("BannerArea", root.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
  Paint(banner, Color{0.0f, 0.0f, 0.0f, 0.35f}).SetRaycastTarget(false);
  banner.SetActive(false);
  canvas.bannerArea = banner.GetComponent<RectTransform>();
}

}  // namespace

void MainScene::Build(Halvex::DataManager* dataManager) {
  // A paused attempt (perk panel, advertisement) must not carry its stopped clock into the next.
  engine::Time::SetTimeScale(1.0f);
  DialogStack::Clear();
  BuildCamera();
  BuildServices(dataManager);
  GameObject& canon = CombatScene::BuildWorld();
  BuildInterface(canon);
}
