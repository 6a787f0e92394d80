#include "scenes/MainScene.hpp"

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/GameData.hpp"
#include "core/GameDataManager.hpp"
#include "core/MainUpgradeData.hpp"
#include "core/ObjectManager.hpp"
#include "core/PoolManager.hpp"
#include "engine/Camera.hpp"
#include "engine/Color.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/SafeAreaController.hpp"
#include "progression/CanvasManager.hpp"
#include "progression/GameEndButtonController.hpp"
#include "progression/GameEndPanel.hpp"
#include "progression/MainMenuManager.hpp"
#include "progression/MoneyParticle.hpp"
#include "progression/MoneyUIController.hpp"
#include "progression/PlayButton.hpp"
#include "progression/StatusBarFieldsController.hpp"
#include "scenes/CombatScene.hpp"
#include "scenes/CombatTemplates.hpp"
#include "scenes/DefenceField.hpp"
#include "scenes/EnemyTemplates.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/ProgressionScene.hpp"
#include "scenes/TokenTemplates.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using glm::vec2;

const Color kPanelColor{0.10f, 0.12f, 0.18f, 0.92f};
const Color kDimColor{0.0f, 0.0f, 0.0f, 0.6f};
const Color kGold{1.0f, 0.80f, 0.20f, 1.0f};
const Color kPlayGreen{0.30f, 0.75f, 0.35f, 1.0f};
const Color kRetryRed{0.85f, 0.35f, 0.30f, 1.0f};
const Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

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

// A rounded button with a centred caption.
GameObject& CaptionButton(std::string name, engine::Transform& parent, vec2 position, vec2 size,
                          const Color& color, std::string_view caption) {
  GameObject& object =
      Element(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  Paint(object, color, engine::ImageShape::RoundedRectangle, size.y * 0.3f);
  auto& button = object.AddComponent<engine::Button>();
  button.SetPressedScale(0.95f);
  Label(Fill("Caption", object.transform()), caption, size.y * 0.42f);
  return object;
}

void BuildCamera() {
  GameObject& camera = GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& component = camera.AddComponent<engine::Camera>();
  // 19.2 world units high: the 1080 x 1920 reference shows 100 pixels per unit.
  component.SetOrthographicSize(9.6f);
  component.SetBackgroundColor(Color{0.08f, 0.10f, 0.14f, 1.0f});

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

// The top strip: level number on the left, the compact balance with its coin on the right.
void BuildStatusBar(engine::Transform& safe, CanvasManager& canvas) {
  GameObject& bar = Element("StatusBar", safe, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
  auto& fields = bar.AddComponent<StatusBarFieldsController>();

  GameObject& level =
      Element("LevelText", bar.transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {360, 100});
  canvas.levelText = &Label(level, "Lv.1", 64, engine::TextAlign::Left);

  GameObject& money =
      Element("MoneyArea", bar.transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {340, 96});
  Paint(money, kPanelColor, engine::ImageShape::RoundedRectangle, 48);
  canvas.moneyArea = &money;
  GameObject& coin =
      Element("CoinIcon", money.transform(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {52, 0}, {72, 72});
  Paint(coin, kGold, engine::ImageShape::Circle);
  fields.statusBarFields = {{CurrencyType::Gold, &coin}};
  GameObject& amount =
      Element("MoneyText", money.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-120, 0});
  canvas.moneyText = &Label(amount, "$0", 56, engine::TextAlign::Center);

  DefenceField::BuildBarrelCounter(bar.transform());
}

void BuildMainMenu(engine::Transform& safe) {
  GameObject& menu = Fill("MainMenu", safe);
  menu.AddComponent<MainMenuManager>();

  GameObject& title =
      Element("Title", menu.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -330}, {1000, 180});
  Label(title, "BARREL SIEGE", 104).SetWrap(false);

  GameObject& balance =
      Element("Balance", menu.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -540}, {600, 90});
  Label(balance, "$0", 60);
  balance.AddComponent<MoneyUIController>();
  ProgressionScene::BuildUpgradeButtons(menu.transform());

  GameObject& play = Element("PlayButton", menu.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                             {0, 560}, {560, 200});
  Paint(play, kPlayGreen, engine::ImageShape::RoundedRectangle, 60);
  play.AddComponent<PlayButton>();
  Label(Fill("Caption", play.transform()), "PLAY", 96);

  GameObject& hint =
      Element("Hint", menu.transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 440}, {800, 80});
  Label(hint, "Tap to start", 44, engine::TextAlign::Center, false);
}

// A full-screen dimmed panel with a card holding a title and one button.
GameObject& EndPanel(std::string name, engine::Transform& parent, std::string_view title,
                     std::string buttonName, std::string_view caption, const Color& color,
                     GameEndButtonController::ButtonType type) {
  GameObject& panel = Fill(std::move(name), parent);
  Paint(panel, kDimColor);
  GameObject& card = Element("Card", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0, 0}, {880, 600});
  Paint(card, kPanelColor, engine::ImageShape::RoundedRectangle, 48);
  GameObject& heading =
      Element("Title", card.transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -80}, {800, 140});
  Label(heading, title, 80).SetWrap(false);
  GameObject& button =
      CaptionButton(std::move(buttonName), card.transform(), {0, -110}, {520, 180}, color, caption);
  button.AddComponent<GameEndButtonController>().type = type;
  return panel;
}

void BuildEndPanels(engine::Transform& safe) {
  GameObject& root = Fill("GameEndPanel", safe);
  auto& panels = root.AddComponent<GameEndPanel>();
  GameObject& win = EndPanel("WinPanel", root.transform(), "LEVEL COMPLETE!", "NextButton", "NEXT",
                             kPlayGreen, GameEndButtonController::ButtonType::NextButton);
  GameObject& fail = EndPanel("FailPanel", root.transform(), "LEVEL FAILED", "RetryButton", "RETRY",
                              kRetryRed, GameEndButtonController::ButtonType::RetryButton);
  panels.panels = {&win, &fail};
}

void BuildConfetti(engine::Transform& canvasRoot, CanvasManager& canvas) {
  GameObject& confetti = Fill("Confetti", canvasRoot);
  const std::vector<Color> colors = {kGold, kPlayGreen, kRetryRed, Color{0.3f, 0.6f, 1.0f, 1.0f}};
  for (int i = 0; i < 24; ++i) {
    const float x = 0.04f + 0.04f * static_cast<float>(i);
    const float y = 0.62f + 0.3f * static_cast<float>((i * 7) % 10) / 10.0f;
    GameObject& piece = Element("Piece" + std::to_string(i), confetti.transform(), {x, y}, {x, y},
                                {0.5f, 0.5f}, {0, 0}, {22, 34});
    Paint(piece, colors[static_cast<std::size_t>(i) % colors.size()]);
    piece.transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>((i * 37) % 180)});
    piece.GetComponent<engine::Image>()->SetRaycastTarget(false);
  }
  confetti.SetActive(false);
  canvas.confetti = &confetti;
}

void BuildInterface(GameObject& canon) {
  GameObject& root = GameObject::Create("Canvas");
  auto& canvasComponent = root.AddComponent<engine::Canvas>();
  auto& canvas = root.AddComponent<CanvasManager>();
  canvas.confettiOnGameWin = true;

  GameObject& safe = Fill("SafeArea", root.transform());
  auto& fitter = safe.AddComponent<SafeAreaController>();
  fitter.canvas = &canvasComponent;
  fitter.safeAreaRect = safe.GetComponent<RectTransform>();

  BuildStatusBar(safe.transform(), canvas);
  CombatScene::BuildInterface(safe.transform(), canon);
  ProgressionScene::BuildExperienceBar(safe.transform());
  BuildMainMenu(safe.transform());
  BuildEndPanels(safe.transform());
  ProgressionScene::BuildPerkPanel(root.transform());
  BuildConfetti(root.transform(), canvas);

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
  BuildCamera();
  BuildServices(dataManager);
  GameObject& canon = CombatScene::BuildWorld();
  BuildInterface(canon);
}
