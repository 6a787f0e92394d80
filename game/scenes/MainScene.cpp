#include "scenes/MainScene.hpp"
#include "scenes/RewardMultiplierPanel.hpp"

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "ads/BannerCanvas.hpp"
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
#include "presentation/UiKit.hpp"
#include "presentation/UiPalette.hpp"
#include "presentation/audio/MusicPlayer.hpp"
#include "progression/screens/CanvasManager.hpp"
#include "progression/screens/GameEndButtonController.hpp"
#include "progression/screens/GameEndPanel.hpp"
#include "progression/screens/MainMenuManager.hpp"
#include "progression/screens/MoneyParticle.hpp"
#include "progression/screens/PlayButton.hpp"
#include "progression/screens/StatusBarFieldsController.hpp"
#include "scenes/CoffeeBreakScene.hpp"
#include "scenes/CombatScene.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/ConfettiShower.hpp"
#include "scenes/DefenceField.hpp"
#include "scenes/EnemyTemplates.hpp"
#include "scenes/FieldCamera.hpp"
#include "scenes/FieldLayout.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/ProgressionScene.hpp"
#include "scenes/SceneText.hpp"
#include "scenes/SdkScene.hpp"
#include "scenes/SettingsScene.hpp"
#include "scenes/StarRating.hpp"
#include "scenes/TokenTemplates.hpp"
#include "sdk/CrossPromoController.hpp"
#include "sdk/HalvexSettingsPanel.hpp"
#include "sdk/TextName.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using glm::vec2;

void BuildCamera() {
  const FieldLayout layout = FieldLayout::Current();
  GameObject& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({layout.cameraPosition.x, layout.cameraPosition.y, -10.0f});
  auto& component = camera.AddComponent<engine::Camera>();
  component.SetOrthographicSize(layout.orthographicSize);
  component.SetBackgroundColor(Color{0.05f, 0.06f, 0.09f, 1.0f});
  camera.AddComponent<FieldCamera>();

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

  GameObject::Create("MusicPlayer").AddComponent<MusicPlayer>();

  GameObject& coins = GameObject::Create("MoneyParticle");
  coins.AddComponent<MoneyParticle>().currencyParticles = {
      {CurrencyType::Gold,
       engine::Engine::Instance().prefabs().Get(GameScenes::kCoinParticleTemplate)}};
}

// The strip behind the read-outs: it covers the top of the field (barrels come out from under
// it) and reaches up past the safe area into any cut-out, with a soft shadow on the field.
void BuildStripBackground(engine::Transform& safe) {
  constexpr float kAbove = 400.0f;
  GameObject& strip =
      UiKit::Element("StatusStrip", safe, {0, 1}, {1, 1}, {0.5f, 0},
                     {0, -FieldLayout::kStripHeight}, {400, FieldLayout::kStripHeight + kAbove});
  auto& back = UiKit::Paint(strip, UiPalette::kStripBottom, engine::ImageShape::Rectangle, 0);
  UiKit::Graded(back, UiPalette::kStripBottom, UiPalette::kStripTop);
  back.SetRaycastTarget(false);
  GameObject& shadow =
      UiKit::Element("Shadow", strip.transform(), {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 46});
  auto& shade = UiKit::Paint(shadow, Color::kClear, engine::ImageShape::Rectangle, 0);
  UiKit::Graded(shade, Color{0.0f, 0.0f, 0.0f, 0.0f}, Color{0.0f, 0.0f, 0.0f, 0.45f});
  shade.SetRaycastTarget(false);
  GameObject& edge =
      UiKit::Element("Edge", strip.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 6});
  UiKit::Paint(edge, UiPalette::kStripEdge, engine::ImageShape::Rectangle, 0)
      .SetRaycastTarget(false);
}

// The top strip: level badge on the left, the barrels still to come in the middle, the compact
// balance with its coin on the right.
GameObject& BuildStatusBar(engine::Transform& safe, CanvasManager& canvas) {
  BuildStripBackground(safe);
  GameObject& bar = UiKit::Element("StatusBar", safe, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 130});
  auto& fields = bar.AddComponent<StatusBarFieldsController>();

  GameObject& badge =
      UiKit::Plate("LevelBadge", bar.transform(), {0, 0.5f}, {0, 0.5f}, {28, -4}, {250, 88});
  GameObject& level = UiKit::Element("LevelText", badge.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                     {0, 0}, {-20, 0});
  canvas.levelText = &UiKit::Label(level, "Lv.1", 54, engine::TextAlign::Center);
  SceneText::FitToBox(level);

  GameObject& money =
      UiKit::Plate("MoneyArea", bar.transform(), {1, 0.5f}, {1, 0.5f}, {-28, -4}, {300, 88});
  canvas.moneyArea = &money;
  GameObject& coin = UiKit::Element("CoinIcon", money.transform(), {0, 0.5f}, {0, 0.5f},
                                    {0.5f, 0.5f}, {46, 0}, {64, 64});
  UiKit::Paint(coin, UiPalette::kCoinRim, engine::ImageShape::Circle).SetRaycastTarget(false);
  GameObject& coinFace =
      UiKit::Element("Face", coin.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-14, -14});
  auto& face = UiKit::Paint(coinFace, UiPalette::kGold, engine::ImageShape::Circle);
  UiKit::Graded(face, UiPalette::kCoinRim, UiPalette::kGoldLight);
  face.SetRaycastTarget(false);
  // The coin turns on its edge now and then, as a coin does.
  auto& flip = coin.AddComponent<TweenController>();
  flip.type = MovementType::Scale;
  flip.scale = {0.15f, 1.0f, 1.0f};
  flip.tweenTime = 0.9f;
  flip.ease = engine::Ease::InOutSine;
  fields.statusBarFields = {{CurrencyType::Gold, &coin}};
  GameObject& amount = UiKit::Element("MoneyText", money.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                      {40, 0}, {-100, 0});
  canvas.moneyText = &UiKit::Label(amount, "$0", 50, engine::TextAlign::Center);

  DefenceField::BuildBarrelCounter(bar.transform());
  return bar;
}

GameObject& BuildMainMenu(engine::Transform& safe) {
  GameObject& menu = UiKit::Fill("MainMenu", safe);
  menu.AddComponent<MainMenuManager>();

  // A dark veil from the top, so the title and the cards stand out from the field.
  GameObject& veil = UiKit::Element("Veil", menu.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                    {0, -0.5f * (FieldLayout::kStripHeight + 200)},
                                    {400, 200 - FieldLayout::kStripHeight});
  auto& dim = UiKit::Paint(veil, Color::kClear);
  // Dense enough that the level waiting behind the menu (rope, posts, walls) does not show
  // through the cards.
  UiKit::Graded(dim, Color{0.02f, 0.03f, 0.06f, 0.88f}, Color{0.02f, 0.03f, 0.06f, 0.94f});
  dim.SetRaycastTarget(false);

  GameObject& title = UiKit::Element("Title", menu.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                     {0, -270}, {1000, 150});
  UiKit::ShadowedLabel(title, "", 124, UiPalette::kGoldLight);
  SceneText::Localize(title, TextName::MENU_TITLE);
  // A slow breath of the title.
  auto& breath = title.AddComponent<TweenController>();
  breath.type = MovementType::Scale;
  breath.scale = {1.04f, 1.04f, 1.0f};
  breath.tweenTime = 1.6f;
  breath.ease = engine::Ease::InOutSine;
  GameObject& subtitle = UiKit::Element("Subtitle", menu.transform(), {0.5f, 1}, {0.5f, 1},
                                        {0.5f, 1}, {0, -400}, {1000, 130});
  UiKit::ShadowedLabel(subtitle, "", 112);
  SceneText::Localize(subtitle, TextName::MENU_SUBTITLE);
  GameObject& tagline = UiKit::Element("Tagline", menu.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                       {0, -530}, {900, 70});
  UiKit::Label(tagline, "", 40, engine::TextAlign::Center, false).SetColor(UiPalette::kSoftText);
  SceneText::Localize(tagline, TextName::MENU_TAGLINE);

  ProgressionScene::BuildUpgradeButtons(menu.transform());
  ProgressionScene::BuildRewardedButton(menu.transform());

  GameObject& play = UiKit::Element("PlayButton", menu.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                    {0, 520}, {580, 200});
  UiKit::Paint(play, UiPalette::kPlayGreenDark, engine::ImageShape::RoundedRectangle, 70);
  play.AddComponent<PlayButton>();
  GameObject& playFace =
      UiKit::Element("Face", play.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 8}, {-16, -24});
  auto& playImage =
      UiKit::Paint(playFace, UiPalette::kPlayGreen, engine::ImageShape::RoundedRectangle, 62);
  UiKit::Graded(playImage, UiPalette::kPlayGreen, UiPalette::kPlayGreenLight);
  playImage.SetRaycastTarget(false);
  GameObject& playCaption = UiKit::Fill("Caption", playFace.transform());
  UiKit::ShadowedLabel(playCaption, "", 100);
  SceneText::Localize(playCaption, TextName::PLAY);
  engine::Tweens::Scale(play.transform(), 1.05f, 0.7f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTime(engine::TimeKind::Real)
      .SetPauseWhileInactive(true);

  GameObject& hint = UiKit::Element("Hint", menu.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                    {0, 410}, {800, 80});
  UiKit::Label(hint, "", 44, engine::TextAlign::Center, false).SetColor(UiPalette::kSoftText);
  SceneText::Localize(hint, TextName::TAP_TO_START);
  return menu;
}

// A full-screen dimmed panel with a card: a coloured ribbon with the title, a line of text, a
// row of stars and one button. The card and the ribbon over its top edge stand centred in the
// room between the status strip and the base's health bar along the floor, both of which stay in
// sight over the dim; that room shrinks with the safe area (a shown banner), and the card fits it
// on every screen the game lays out for.
GameObject& EndPanel(std::string name, engine::Transform& parent, TextName title, TextName message,
                     int stars, std::string buttonName, TextName caption, const Color& color,
                     const Color& dark, GameEndButtonController::ButtonType type,
                     StarRating* rating = nullptr) {
  // The card is taller by the multiplier block, which sits between the message and the button.
  constexpr float kLift = 230.0f;
  constexpr float kRibbonHeight = 170.0f;
  constexpr float kRibbonDrop = 20.0f;  // the ribbon's centre below the card's top edge
  constexpr float kRibbonAbove = 0.5f * kRibbonHeight - kRibbonDrop;
  // The floor's band up to the top of the health bar's shield, above the safe area's bottom. With
  // a phone's banner shown the card fills the room between it and the strip almost exactly.
  constexpr float kBaseBand = 232.0f;
  GameObject& panel = UiKit::Fill(std::move(name), parent);
  UiKit::Paint(panel, UiPalette::kDim);
  GameObject& room = UiKit::Element("Room", panel.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                    {0, 0.5f * (kBaseBand - FieldLayout::kStripHeight)},
                                    {0, -(kBaseBand + FieldLayout::kStripHeight)});
  GameObject& card =
      UiKit::Element("Card", room.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                     {0, -0.5f * kRibbonAbove}, {900, 760 + 2 * kLift});
  UiKit::Paint(card, UiPalette::kPlateRim, engine::ImageShape::RoundedRectangle, 56);
  GameObject& face =
      UiKit::Element("Face", card.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
  UiKit::Graded(UiKit::Paint(face, UiPalette::kPanel, engine::ImageShape::RoundedRectangle, 50),
                UiPalette::kPanel, UiPalette::kPlateFace);

  GameObject& ribbon = UiKit::Element("Ribbon", card.transform(), {0.5f, 1}, {0.5f, 1},
                                      {0.5f, 0.5f}, {0, -kRibbonDrop}, {980, kRibbonHeight});
  UiKit::Paint(ribbon, dark, engine::ImageShape::RoundedRectangle, 40);
  GameObject& ribbonFace =
      UiKit::Element("Face", ribbon.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {-12, -18});
  UiKit::Graded(UiKit::Paint(ribbonFace, color, engine::ImageShape::RoundedRectangle, 36), dark,
                color);
  GameObject& titleText = UiKit::Fill("Title", ribbonFace.transform());
  UiKit::ShadowedLabel(titleText, "", 76);
  SceneText::Localize(titleText, title);

  if (stars > 0) {
    GameObject& row = UiKit::Element("Stars", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {0, 120 + kLift}, {600, 160});
    for (int i = 0; i < 3; ++i) {
      const float x = 190.0f * static_cast<float>(i - 1);
      const float lift = i == 1 ? 24.0f : 0.0f;
      GameObject& star = UiKit::Element("Star" + std::to_string(i), row.transform(), {0.5f, 0.5f},
                                        {0.5f, 0.5f}, {0.5f, 0.5f}, {x, lift}, {180, 180});
      engine::Text& glyph =
          UiKit::Label(star, "\u2605", i == 1 ? 170 : 140, engine::TextAlign::Center);
      glyph.SetColor(i < stars ? UiPalette::kGoldLight : UiPalette::kEmptyStar);
      if (rating != nullptr) rating->stars[static_cast<std::size_t>(i)] = &glyph;
    }
  } else {
    // A broken wall: a red shield with a cross.
    GameObject& badge = UiKit::Element("Badge", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {0, 130 + kLift}, {190, 190});
    UiKit::Paint(badge, dark, engine::ImageShape::Circle);
    GameObject& face =
        UiKit::Element("Face", badge.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-22, -22});
    UiKit::Graded(UiKit::Paint(face, color, engine::ImageShape::Circle), dark, color);
    UiKit::ShadowedLabel(UiKit::Fill("Cross", face.transform()), "\u2716", 100);
  }

  GameObject& line = UiKit::Element("Message", card.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {0.5f, 0.5f}, {0, -20 + kLift}, {800, 80});
  UiKit::Label(line, "", 44, engine::TextAlign::Center, false).SetColor(UiPalette::kSoftText);
  SceneText::Localize(line, message);

  // The plain way on, without the multiplier: it grows in a second after the panel shows.
  GameObject& button = UiKit::CaptionButton(std::move(buttonName), card.transform(),
                                            {0, -220 - kLift + 40}, {440, 130}, color, dark, "");
  SceneText::Localize(button, caption);
  button.AddComponent<GameEndButtonController>().type = type;
  RewardMultiplierPanel::Build(card.transform(), -20 + kLift - 190, button,
                               type == GameEndButtonController::ButtonType::NextButton);
  // Hidden from the start: the multiplier starts its swing each time its panel is shown.
  panel.SetActive(false);
  return panel;
}

void BuildEndPanels(engine::Transform& safe) {
  GameObject& root = UiKit::Fill("GameEndPanel", safe);
  auto& panels = root.AddComponent<GameEndPanel>();
  auto& rating = root.AddComponent<StarRating>();
  rating.lit = UiPalette::kGoldLight;
  rating.dim = UiPalette::kEmptyStar;
  GameObject& win =
      EndPanel("WinPanel", root.transform(), TextName::SUCCESS_TEXT, TextName::WIN_MESSAGE, 3,
               "NextButton", TextName::CONTINUE_TEXT, UiPalette::kPlayGreen,
               UiPalette::kPlayGreenDark, GameEndButtonController::ButtonType::NextButton, &rating);
  GameObject& fail =
      EndPanel("FailPanel", root.transform(), TextName::YOU_FAILED_TEXT, TextName::FAIL_MESSAGE, 0,
               "RetryButton", TextName::RETRY_TEXT, UiPalette::kRetryRed, UiPalette::kRetryRedDark,
               GameEndButtonController::ButtonType::RetryButton);
  panels.panels = {&win, &fail};
}

void BuildConfetti(engine::Transform& canvasRoot, CanvasManager& canvas) {
  GameObject& confetti = UiKit::Fill("Confetti", canvasRoot);
  auto& shower = confetti.AddComponent<ConfettiShower>();
  shower.colors = {UiPalette::kGoldLight, UiPalette::kPlayGreenLight, UiPalette::kRetryRed,
                   Color{0.35f, 0.65f, 1.0f, 1.0f}, Color{0.85f, 0.45f, 1.0f, 1.0f}};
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

  GameObject& safe = UiKit::Fill("SafeArea", root.transform());
  auto& fitter = safe.AddComponent<SafeAreaController>();
  fitter.canvas = &canvasComponent;
  fitter.safeAreaRect = safe.GetComponent<RectTransform>();

  GameObject& statusBar = BuildStatusBar(safe.transform(), canvas);
  CombatScene::BuildInterface(safe.transform(), canon);
  ProgressionScene::BuildExperienceBar(safe.transform());
  GameObject& menu = BuildMainMenu(safe.transform());
  BuildEndPanels(safe.transform());
  ProgressionScene::BuildPerkPanel(root.transform());
  ProgressionScene::BuildPerkOffer(root.transform());
  BuildConfetti(root.transform(), canvas);
  CoffeeBreakScene::BuildPanel(root.transform());
  HalvexSettingsPanel& settings = SettingsScene::Build(root.transform());
  // In the strip between the level badge and the barrel counter, and on the menu at the right of
  // the title: clear of every button the bot presses.
  SettingsScene::BuildGearButton(statusBar.transform(), {0, 0.5f}, {344, -4}, 96, settings);
  SettingsScene::BuildGearButton(menu.transform(), {1, 1}, {-90, -335}, 120, settings);
  SdkScene::BuildInGame(root.transform());

  GameObject& banner =
      UiKit::Element("BannerArea", root.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
  UiKit::Paint(banner, Color{0.0f, 0.0f, 0.0f, 0.35f}).SetRaycastTarget(false);
  banner.SetActive(false);
  canvas.bannerArea = banner.GetComponent<RectTransform>();
}

// The persistent banner area along the bottom edge, on its own canvas scaled as the interface's
// (so its heights are interface units), hidden until a banner shows; the copy of every later
// load removes itself.
void BuildBannerCanvas() {
  GameObject& root = GameObject::Create("BannerCanvas");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetSortOrder(BannerCanvas::kSortOrder);
  const engine::RenderSystem* render = engine::RenderSystem::Current();
  canvas.SetMatchWidthOrHeight(FieldLayout::CanvasMatch(
      render != nullptr ? render->ScreenSize() : FieldLayout::kReferenceScreen));
  GameObject& area = UiKit::Element("BannerArea", root.transform(), {0, 0}, {1, 0}, {0.5f, 0},
                                    {0, 0}, {0, BannerCanvas::kClassicPhoneHeight});
  // Touches on the area belong to the banner, never to the game under it.
  UiKit::Paint(area, UiPalette::kStripBottom, engine::ImageShape::Rectangle, 0)
      .SetRaycastTarget(true);
  area.SetActive(false);
  root.AddComponent<BannerCanvas>().bannerArea = area.GetComponent<RectTransform>();
}

}  // namespace

void MainScene::Build(Halvex::DataManager* dataManager) {
  // A paused attempt (perk panel, advertisement) must not carry its stopped clock into the next.
  engine::Time::SetTimeScale(1.0f);
  DialogStack::Clear();
  BuildCamera();
  BuildServices(dataManager);
  CoffeeBreakScene::BuildServices();
  CrossPromoController::Build();
  BuildBannerCanvas();
  GameObject& canon = CombatScene::BuildWorld();
  BuildInterface(canon);
}
